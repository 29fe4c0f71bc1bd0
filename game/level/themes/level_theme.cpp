/*
 * Converts between LevelTheme values and their names by position in one table, so both directions
 * agree.
 */
#include "game/level/themes/level_theme.h"

#include <array>

namespace game {
namespace {

// Order must follow the enum's numbers, because the index is the theme.
constexpr std::array<std::string_view, LevelThemeCount> Names{"Meadow", "Mountains", "Desert", "Lake",
                                                              "Forest", "Jungle",    "Beach"};

}  // namespace

std::string_view LevelThemeName(LevelTheme theme) {
  // A negative value wraps to a huge index and so reads as "Unknown".
  auto index = static_cast<size_t>(theme);
  return index < Names.size() ? Names[index] : std::string_view("Unknown");
}

std::optional<LevelTheme> LevelThemeFromName(std::string_view name) {
  for (size_t i = 0; i < Names.size(); ++i)
    if (Names[i] == name) return static_cast<LevelTheme>(i);
  return std::nullopt;
}

}  // namespace game
