// Experience from stars: every star earned (a "task") is worth ExperiencePerTask, and the
// thresholds of the experience table divide the total into levels, from 1 up to MaxLevel.
// Nothing is stored; every answer is worked out from the stored stars when asked.
#pragma once

#include "engine/di/injectable.h"

namespace game {

class LevelEntries;
class PlayerExperienceSettings;
class ProgressManager;

class PlayerExperienceTracker : public engine::Injectable {
 public:
  // For the container, which then calls Inject.
  PlayerExperienceTracker() = default;
  // Wired by hand; all must outlive the tracker.
  PlayerExperienceTracker(const PlayerExperienceSettings& playerExperienceSettings, const LevelEntries& levelsList,
                          const ProgressManager& progressManager);

  // Resolves PlayerExperienceSettings, LevelEntries (the levels list) and ProgressManager.
  void Inject(engine::Container& container) override;

  int GetTotalTasksCompleted() const;
  // Stops at the largest 32-bit value.
  int GetTotalExpEarned() const;
  int GetCurrentLevel() const;
  // The experience gathered inside the current level.
  int GetCurrentExp() const;
  // The experience from level to level + 1; 0 at the top level, which has no next threshold.
  // A level below 1 is a programming error (std::out_of_range).
  int GetExpRequiredAtLevel(int level) const;

 private:
  const PlayerExperienceSettings* _playerExperienceSettings = nullptr;
  const LevelEntries* _levelsList = nullptr;
  const ProgressManager* _progressManager = nullptr;
};

}  // namespace game
