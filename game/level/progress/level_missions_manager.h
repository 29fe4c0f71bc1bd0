// Judges a level's three missions while it is played: completing it, completing it within the
// time limit, and the challenge (collect the level's star, or stay within a few uses of some
// tools). Missions achieved in an earlier play, as stored, count as achieved whatever happens now.
// One per level object, created once the level has filled the toolbox.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/weak_ref.h"
#include "game/level/progress/level_missions.h"
#include "game/tools/level_tool_data.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelMissionStarCollectible;
class Toolbox;

class LevelMissionsManager {
 public:
  // The three flags are the stored ones. Without missions only the completion counts. The star
  // is looked for under levelObject (logged as missing, naming the object, for a star challenge);
  // the toolbox's tools and uses now are taken as the level's starting allowance. The toolbox
  // must outlive the manager; the missions are copied.
  LevelMissionsManager(engine::GameObject& levelObject, const game::LevelMissions* levelMissions,
                       const Toolbox& toolbox, bool levelAlreadyCompleted, bool timeMissionCompleted,
                       bool challengeMissionCompleted);

  // The level calls this every rendered frame with the frame's game time, while the level has
  // started and is not completed; the timer stands still while levelPaused.
  void Tick(bool levelPaused, float deltaTime);
  void OnLevelCompleted() { _levelCompleted = true; }
  // The time and challenge missions count as met from now on.
  void MeetAllMissions() {
    _timeMissionCompleted = true;
    _challengeMissionCompleted = true;
  }

  float Timer() const { return _timer; }
  // Null when the level has no missions.
  const game::LevelMissions* LevelMissions() const { return _levelMissions ? &*_levelMissions : nullptr; }
  bool LevelCompleted() const { return _levelCompleted; }
  // The stored flags.
  bool TimeMissionCompleted() const { return _timeMissionCompleted; }
  bool ChallengeMissionCompleted() const { return _challengeMissionCompleted; }

  bool TimeMissionStatus() const;
  // True once the timer has passed the limit in this play (never when achieved before).
  bool TimeMissionFailed() const;
  bool ChallengeMissionStatus() const;
  bool StarOnMapChallengeCompleted() const;
  // Whether every listed tool is still within its allowance; false for an empty list.
  bool ToolsUsageChallengeCompleted() const;
  // Net uses spent so far (a tool picked up again gives its use back); 0 for a tool the level
  // did not start with.
  int GetUsesForTool(ToolType toolType) const;

  std::string GetLevelCompletedCheckBoxText() const;
  std::string GetTimeMissionCheckBoxText() const;
  // "[STAR_COLLECTED]", or "[<TOOL NAME>] used/allowed" for the first listed tool; empty when
  // there are no missions or a tools challenge lists no tool.
  std::string GetChallengeMissionCheckBoxText() const;

 private:
  const LevelToolData* FirstChallengeTool() const;

  float _timer = 0.0F;
  std::optional<game::LevelMissions> _levelMissions;
  engine::WeakRef<LevelMissionStarCollectible> _collectible;
  std::vector<LevelToolData> _initialTools;
  const Toolbox* _toolbox;
  bool _levelCompleted;
  bool _timeMissionCompleted;
  bool _challengeMissionCompleted;
};

}  // namespace game
