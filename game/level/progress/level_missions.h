// A level's mission definitions: the time limit and the challenge, as authored in the level list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/tools/level_tool_data.h"

namespace game {

enum class MissionChallengeType : int32_t { StarOnMap = 0, ToolsUsage = 1 };

struct MissionChallengeToolsUsageData {
  // The most uses allowed of each listed tool; texts show only the first entry.
  std::vector<LevelToolData> ToolsUsage;

  bool operator==(const MissionChallengeToolsUsageData&) const = default;
};

struct LevelMissions {
  // Seconds; the time mission is met when the level is completed with the timer at most this.
  float TimeRequired = 0.0F;
  MissionChallengeType ChallengeType = MissionChallengeType::StarOnMap;
  // Read when ChallengeType is ToolsUsage.
  std::optional<MissionChallengeToolsUsageData> ChallengeToolsUsage;

  bool operator==(const LevelMissions&) const = default;
};

}  // namespace game
