// The helpers about tool types, kept beside the type in the namespace of the other shared helpers
// (game/ui_helpers/utilities.h).
#pragma once

#include <string>

#include "game/tools/tool_type.h"

namespace game::Utilities {

// The localisation key of a tool's name as texts use it: BOMBS, MINES, PORTALS, ATTRACTOR, SAND...
std::string GetToolNameInDescription(ToolType toolType);
// The sand tools, which pour grains, are the values 128 to 255.
bool IsSandTool(ToolType toolType);
// The values below 128 place an object in the scene.
bool PlacesObject(ToolType toolType);

}  // namespace game::Utilities
