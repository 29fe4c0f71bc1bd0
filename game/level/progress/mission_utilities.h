// The helper that words a level's missions, kept beside the mission records in the namespace of
// the other shared helpers (game/ui_helpers/utilities.h).
#pragma once

#include <cstdint>
#include <string>

#include "game/level/progress/level_missions.h"

namespace game::Utilities {

// The description template of one mission row. itemType is the row's kind as the mission items
// number it: 0 level completed, 1 time, anything else the challenge. The time limit shows as
// "hh:mm:ss" of whole seconds; hours go past 24 rather than wrap, and a negative or non-finite
// limit reads as zero.
std::string GetMissionDescriptionText(const LevelMissions& missions, int32_t itemType);

}  // namespace game::Utilities
