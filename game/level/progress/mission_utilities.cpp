#include "game/level/progress/mission_utilities.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Far beyond any level's limit, and small enough that the millisecond count stays exact.
constexpr double MaxDurationSeconds = 1e12;

std::string FormatDuration(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0F) return "00:00:00";
  // To the millisecond first, so a limit stored a hair under a whole second keeps that second.
  double clamped = std::min(static_cast<double>(seconds), MaxDurationSeconds);
  long long total = std::llround(clamped * 1000.0) / 1000;
  return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

}  // namespace

std::string Utilities::GetMissionDescriptionText(const LevelMissions& missions, int32_t itemType) {
  if (itemType == 0) return "[BEAT_LEVEL]";
  if (itemType == 1) return "[BEAT_IN_UNDER] " + FormatDuration(missions.TimeRequired);
  switch (missions.ChallengeType) {
    case MissionChallengeType::ToolsUsage:
      return "[BEAT_LIMITED_TOOLS]";
    case MissionChallengeType::StarOnMap:
      return "[GET_STAR]";
  }
  return "";
}

}  // namespace game
