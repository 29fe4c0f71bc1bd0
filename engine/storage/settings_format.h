// The settings file's JSON shape (described in settings.h): reading it back with every problem
// named, and writing it.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using SettingValue = std::variant<int, float, std::string>;
using SettingValues = std::map<std::string, SettingValue>;

// The file as a whole cannot be used; what() says why, e.g. "parse error at byte 12".
class SettingsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ParsedSettings {
  SettingValues values;
  // One line per entry that was dropped: the key and what was wrong with it.
  std::vector<std::string> rejected;
};

// Throws SettingsFormatError when the text is not JSON or not shaped like a settings file.
ParsedSettings ParseSettings(const std::string& text);
// What can still be read from a damaged file that ParseSettings refused: every entry shaped as the
// game writes them ("key": {"type": ..., "value": ...}) wherever it stands, whatever is broken
// around it. Never throws; a key found twice keeps its last value, as a parse would.
ParsedSettings SalvageSettings(const std::string& text);
// Invalid UTF-8 in keys or strings is written as U+FFFD rather than failing the save.
std::string FormatSettings(const SettingValues& values);

}  // namespace engine
