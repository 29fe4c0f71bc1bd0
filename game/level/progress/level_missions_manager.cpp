/*
 * Every verdict here is worked out when asked, from state gathered in two ways: the constructor
 * copies the mission data and notes the toolbox's starting uses, and during play Tick adds to the
 * timer while the toolbox and the star change on their own. Nothing is latched, so a tools
 * challenge that holds now can be lost by the next use and regained when a tool comes back. The
 * flags handed in at construction are tested before the live values and settle the answer when
 * set.
 */
#include "game/level/progress/level_missions_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level/objects/level_mission_star_collectible.h"
#include "game/tools/tool_utilities.h"
#include "game/tools/toolbox.h"

namespace game {
namespace {

std::string UpperCase(std::string text) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

LevelMissionsManager::LevelMissionsManager(engine::GameObject& levelObject, const game::LevelMissions* levelMissions,
                                           const Toolbox& toolbox, bool levelAlreadyCompleted,
                                           bool timeMissionCompleted, bool challengeMissionCompleted)
    : _toolbox(&toolbox),
      _levelCompleted(levelAlreadyCompleted),
      _timeMissionCompleted(timeMissionCompleted),
      _challengeMissionCompleted(challengeMissionCompleted) {
  // With null the optional stays empty, so the time and challenge statuses stay false unless their
  // stored flags are set.
  if (levelMissions != nullptr) {
    _levelMissions = *levelMissions;
    _collectible = engine::WeakRef(levelObject.GetComponentInChildren<LevelMissionStarCollectible>());
    if (!_collectible && levelMissions->ChallengeType == MissionChallengeType::StarOnMap)
      engine::Log::Error("LevelMissionStartCollectible not found on level {0}", levelObject.Name());
  }
  // Must run before the player spends anything: GetUsesForTool measures usage as the difference
  // from this snapshot.
  for (const Tool& tool : toolbox.Tools()) _initialTools.push_back(LevelToolData{tool.ToolType(), tool.Uses()});
}

void LevelMissionsManager::Tick(bool levelPaused, float deltaTime) {
  if (!levelPaused) _timer += deltaTime;
}

bool LevelMissionsManager::TimeMissionStatus() const {
  if (_timeMissionCompleted) return true;
  // The limit itself still counts: with 60 seconds allowed, a timer of exactly 60 meets the
  // mission, and TimeMissionFailed, which tests for strictly more, stays false.
  return _levelMissions && _timer <= _levelMissions->TimeRequired && _levelCompleted;
}

bool LevelMissionsManager::TimeMissionFailed() const {
  if (_timeMissionCompleted) return false;
  return _levelMissions && _timer > _levelMissions->TimeRequired;
}

bool LevelMissionsManager::ChallengeMissionStatus() const {
  if (_challengeMissionCompleted) return true;
  if (!_levelMissions) return false;
  switch (_levelMissions->ChallengeType) {
    case MissionChallengeType::StarOnMap:
      return _collectible && StarOnMapChallengeCompleted();
    case MissionChallengeType::ToolsUsage:
      return ToolsUsageChallengeCompleted();
  }
  return false;
}

bool LevelMissionsManager::StarOnMapChallengeCompleted() const {
  // The reference is weak, so a star object that no longer exists reads as null, and then as not
  // collected.
  LevelMissionStarCollectible* star = _collectible.Get();
  return star != nullptr && star->Collected();
}

bool LevelMissionsManager::ToolsUsageChallengeCompleted() const {
  if (!_levelMissions || !_levelMissions->ChallengeToolsUsage) return false;
  const std::vector<LevelToolData>& limits = _levelMissions->ChallengeToolsUsage->ToolsUsage;
  if (limits.empty()) return false;
  // With 2 uses allowed and 5 at the start, 3 left means 2 used and 2 < 2 is false, so the
  // challenge holds; 2 left means 3 used and it fails. One exceeded tool is enough to fail.
  return std::none_of(limits.begin(), limits.end(),
                      [this](const LevelToolData& limit) { return limit.Uses < GetUsesForTool(limit.ToolType); });
}

int LevelMissionsManager::GetUsesForTool(ToolType toolType) const {
  auto initial = std::find_if(_initialTools.begin(), _initialTools.end(),
                              [toolType](const LevelToolData& t) { return t.ToolType == toolType; });
  const std::vector<Tool>& tools = _toolbox->Tools();
  auto current =
      std::find_if(tools.begin(), tools.end(), [toolType](const Tool& t) { return t.ToolType() == toolType; });
  // A tool missing from either list counts as unused, so a limit on it of 0 or more is kept.
  if (initial == _initialTools.end() || current == tools.end()) return 0;
  return initial->Uses - current->Uses();
}

std::string LevelMissionsManager::GetLevelCompletedCheckBoxText() const { return "[LEVEL_COMPLETED]"; }

std::string LevelMissionsManager::GetTimeMissionCheckBoxText() const { return "[TIME_BEAT]"; }

// The pointer leads into the manager's own copy of the missions, so it must not outlive the
// manager.
const LevelToolData* LevelMissionsManager::FirstChallengeTool() const {
  if (!_levelMissions || !_levelMissions->ChallengeToolsUsage) return nullptr;
  const std::vector<LevelToolData>& limits = _levelMissions->ChallengeToolsUsage->ToolsUsage;
  return limits.empty() ? nullptr : &limits.front();
}

std::string LevelMissionsManager::GetChallengeMissionCheckBoxText() const {
  if (!_levelMissions) return "";
  switch (_levelMissions->ChallengeType) {
    case MissionChallengeType::StarOnMap:
      return "[STAR_COLLECTED]";
    case MissionChallengeType::ToolsUsage:
      if (const LevelToolData* tool = FirstChallengeTool())
        return fmt::format("[{0}] {1}/{2}", UpperCase(Utilities::GetToolNameInDescription(tool->ToolType)),
                           GetUsesForTool(tool->ToolType), tool->Uses);
      return "";
  }
  return "";
}

}  // namespace game
