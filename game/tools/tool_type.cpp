/*
 * Converts tool types to names and back by searching two parallel arrays.
 */
#include "game/tools/tool_type.h"

namespace game {
namespace {

// Entry i names AllToolTypes[i], so both lists must keep the same order. Too many names fail to
// compile, but missing ones become empty strings.
constexpr std::array<std::string_view, AllToolTypes.size()> Names{"Bomb", "Mine",  "Portal", "Attractor", "Sand",
                                                                  "Acid", "Water", "Lava",   "Eraser"};

}  // namespace

std::string ToolTypeName(ToolType type) {
  for (size_t i = 0; i < AllToolTypes.size(); ++i)
    if (AllToolTypes[i] == type) return std::string(Names[i]);
  return std::to_string(static_cast<int32_t>(type));
}

std::optional<ToolType> ToolTypeFromName(std::string_view name) {
  for (size_t i = 0; i < Names.size(); ++i)
    if (Names[i] == name) return AllToolTypes[i];
  return std::nullopt;
}

}  // namespace game
