/*
 * Sorts tool types by number range and builds the upper-case key for a tool's name.
 */
#include "game/tools/tool_utilities.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace game {

std::string Utilities::GetToolNameInDescription(ToolType toolType) {
  std::string name = ToolTypeName(toolType);
  auto value = static_cast<int32_t>(toolType);
  // Bomb, Mine and Portal (0 to 2) take a plural: Mine becomes "Mines", then "MINES", while
  // Attractor (3) stays "ATTRACTOR".
  if (value >= 0 && value <= 2) name += 's';
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

bool Utilities::IsSandTool(ToolType toolType) {
  auto value = static_cast<int32_t>(toolType);
  return value >= 128 && value <= 255;
}

bool Utilities::PlacesObject(ToolType toolType) { return static_cast<int32_t>(toolType) < 128; }

}  // namespace game
