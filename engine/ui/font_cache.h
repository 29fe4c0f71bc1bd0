// The fonts interface text uses, each file and pixel size opened once, and the choice between the
// game font and its fallback. The game font has no Cyrillic (among others) and SDL2_ttf does no
// fallback inside a string, so a whole string is set in the fallback whenever the game font lacks
// any one of its characters. Main thread only.
#pragma once

#include <string>

#include "engine/platform/graphics.h"

namespace engine::ui {

struct FontCache {
  // The fallback's letters run larger than the game font's at the same size; texts set in it are
  // made this much smaller so that both languages of a screen look alike.
  static constexpr float FallbackScale = 0.9F;

  // An invalid font (already logged) when the file cannot be opened.
  static const Font& Get(const std::string& path, int pixelSize);
  // The game font's path when it has a glyph for every character of the text, else the fallback's.
  static std::string ChooseFontPath(const std::string& utf8, bool bold);
  static bool IsFallback(const std::string& path);
  static void Clear();
};

}  // namespace engine::ui
