// The kinds of tool. Values below 128 place an object in the scene, 128 up to 255 pour grains,
// 256 is the eraser; content and stored settings use the names, so they are spelled exactly so.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class ToolType : int32_t {
  Bomb = 0,
  Mine = 1,
  Portal = 2,
  Attractor = 3,
  Sand = 128,
  Acid = 129,
  Water = 130,
  Lava = 131,
  Eraser = 256,
};

inline constexpr std::array<ToolType, 9> AllToolTypes{ToolType::Bomb,      ToolType::Mine, ToolType::Portal,
                                                      ToolType::Attractor, ToolType::Sand, ToolType::Acid,
                                                      ToolType::Water,     ToolType::Lava, ToolType::Eraser};

// The value's name ("Bomb", "Sand", ...); a value outside the enumeration gives its number, so a
// key built from it ("Tutorial_{0}") never collides with a real tool's.
std::string ToolTypeName(ToolType type);
// The tool of that exact name, or none.
std::optional<ToolType> ToolTypeFromName(std::string_view name);

}  // namespace game
