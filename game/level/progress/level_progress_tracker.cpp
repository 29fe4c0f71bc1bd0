/*
 * Takes two snapshots of the same values, one before play and one after completion, and leaves the
 * comparison to the reader. Experience comes from the experience tracker, which derives it from
 * stored stars, so the end snapshot shows a gain only once the completion has been stored. The
 * tracker pointer must be set, by constructor or Inject, before either snapshot.
 */
#include "game/level/progress/level_progress_tracker.h"

#include "engine/di/container.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/player_experience_tracker.h"

namespace game {
namespace {

int CountTrue(bool a, bool b, bool c) { return (a ? 1 : 0) + (b ? 1 : 0) + (c ? 1 : 0); }

}  // namespace

LevelProgressTracker::LevelProgressTracker(const PlayerExperienceTracker& playerExperienceTracker)
    : _playerExperienceTracker(&playerExperienceTracker) {}

void LevelProgressTracker::Inject(engine::Container& container) {
  _playerExperienceTracker = &container.Resolve<PlayerExperienceTracker>();
}

void LevelProgressTracker::SetLevelStartValues(const LevelMissionsManager& levelMissionsManager) {
  _experienceStart = _playerExperienceTracker->GetCurrentExp();
  _totalExperienceStart = _playerExperienceTracker->GetTotalExpEarned();
  _levelStart = _playerExperienceTracker->GetCurrentLevel();
  _levelCompletedStart = levelMissionsManager.LevelCompleted();
  // Reads the stored flags, not the statuses, so that nothing achieved in this play leaks into the
  // starting values.
  _timeMissionCompletedStart = levelMissionsManager.TimeMissionCompleted();
  _challengeMissionCompletedStart = levelMissionsManager.ChallengeMissionCompleted();
}

void LevelProgressTracker::SetLevelEndValues(const LevelMissionsManager& levelMissionsManager) {
  _experienceEnd = _playerExperienceTracker->GetCurrentExp();
  _totalExperienceEnd = _playerExperienceTracker->GetTotalExpEarned();
  _levelEnd = _playerExperienceTracker->GetCurrentLevel();
  _levelCompletedEnd = levelMissionsManager.LevelCompleted();
  // The statuses combine the stored flags with this play's result. A level entered with only
  // completion stored and finished within the time limit, challenge unmet, goes from 1 star to 2.
  _timeMissionCompletedEnd = levelMissionsManager.TimeMissionStatus();
  _challengeMissionCompletedEnd = levelMissionsManager.ChallengeMissionStatus();
}

int LevelProgressTracker::StarsStart() const {
  return CountTrue(_levelCompletedStart, _timeMissionCompletedStart, _challengeMissionCompletedStart);
}

int LevelProgressTracker::StarsEnd() const {
  return CountTrue(_levelCompletedEnd, _timeMissionCompletedEnd, _challengeMissionCompletedEnd);
}

}  // namespace game
