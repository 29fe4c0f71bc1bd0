// The landscape looks a level can take.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class LevelTheme : int32_t { Meadow = 0, Mountains = 1, Desert = 2, Lake = 3, Forest = 4, Jungle = 5, Beach = 6 };

inline constexpr int LevelThemeCount = 7;

std::string_view LevelThemeName(LevelTheme theme);
std::optional<LevelTheme> LevelThemeFromName(std::string_view name);

}  // namespace game
