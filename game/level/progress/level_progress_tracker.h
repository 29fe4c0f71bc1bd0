// The player's mission and experience values at the start and at the end of one level, so the
// level-completed popup can show what this play added. Shared by the game screen and overwritten
// by every level start and completion; the end values mean something only after a completion.
#pragma once

#include "engine/di/injectable.h"

namespace game {

class LevelMissionsManager;
class PlayerExperienceTracker;

class LevelProgressTracker : public engine::Injectable {
 public:
  // For the container, which then calls Inject.
  LevelProgressTracker() = default;
  // The tracker must outlive this object.
  explicit LevelProgressTracker(const PlayerExperienceTracker& playerExperienceTracker);

  // Resolves PlayerExperienceTracker.
  void Inject(engine::Container& container) override;

  // When the level starts: experience now, and the mission flags stored before this play.
  void SetLevelStartValues(const LevelMissionsManager& levelMissionsManager);
  // After the completion was stored: experience now includes this level's new stars.
  void SetLevelEndValues(const LevelMissionsManager& levelMissionsManager);

  int ExperienceStart() const { return _experienceStart; }
  int ExperienceEnd() const { return _experienceEnd; }
  int TotalExperienceStart() const { return _totalExperienceStart; }
  int TotalExperienceEnd() const { return _totalExperienceEnd; }
  int LevelStart() const { return _levelStart; }
  int LevelEnd() const { return _levelEnd; }
  bool LevelCompletedStart() const { return _levelCompletedStart; }
  bool LevelCompletedEnd() const { return _levelCompletedEnd; }
  bool TimeMissionCompletedStart() const { return _timeMissionCompletedStart; }
  bool TimeMissionCompletedEnd() const { return _timeMissionCompletedEnd; }
  bool ChallengeMissionCompletedStart() const { return _challengeMissionCompletedStart; }
  bool ChallengeMissionCompletedEnd() const { return _challengeMissionCompletedEnd; }
  // 0 to 3: one per true flag.
  int StarsStart() const;
  int StarsEnd() const;

 private:
  const PlayerExperienceTracker* _playerExperienceTracker = nullptr;
  int _experienceStart = 0;
  int _experienceEnd = 0;
  int _totalExperienceStart = 0;
  int _totalExperienceEnd = 0;
  int _levelStart = 0;
  int _levelEnd = 0;
  bool _levelCompletedStart = false;
  bool _levelCompletedEnd = false;
  bool _timeMissionCompletedStart = false;
  bool _timeMissionCompletedEnd = false;
  bool _challengeMissionCompletedStart = false;
  bool _challengeMissionCompletedEnd = false;
};

}  // namespace game
