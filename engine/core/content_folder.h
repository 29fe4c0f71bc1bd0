// Where the authored content (levels, strings, themes, the map, the tool catalogue) is read
// from: the game's own content folder unless the command line names another (--content DIR),
// for tests with broken or special files and for people who make levels. Art and sounds are
// built from the sources, so they always come from the build.
#pragma once

#include <string>

namespace engine {

const std::string& ContentFolder();
// Set once at start, before anything reads content.
void SetContentFolder(std::string folder);

}  // namespace engine
