/*
 * Each query recomputes its answer along one chain: stars summed over the listed levels, times the
 * worth of a star, then split by the thresholds into a level and the experience left inside it.
 * Nothing is cached, so a change in stored stars shows in the next call, and each call walks the
 * whole levels list again. The three pointers must be set, by constructor or Inject, before the
 * first query.
 */
#include "game/level/progress/player_experience_tracker.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/di/container.h"
#include "game/level/progress/level_entries.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level/progress/progress_manager.h"

namespace game {

PlayerExperienceTracker::PlayerExperienceTracker(const PlayerExperienceSettings& playerExperienceSettings,
                                                 const LevelEntries& levelsList, const ProgressManager& progressManager)
    : _playerExperienceSettings(&playerExperienceSettings),
      _levelsList(&levelsList),
      _progressManager(&progressManager) {}

void PlayerExperienceTracker::Inject(engine::Container& container) {
  _playerExperienceSettings = &container.Resolve<PlayerExperienceSettings>();
  _levelsList = &container.Resolve<LevelEntries>();
  _progressManager = &container.Resolve<ProgressManager>();
}

int PlayerExperienceTracker::GetTotalTasksCompleted() const {
  int tasks = 0;
  // Holes in the list give no entry and add no stars.
  for (int i = 0; i < _levelsList->Count(); ++i)
    if (std::optional<LevelEntry> level = _levelsList->Entry(i))
      tasks += _progressManager->GetStarsEarnedForLevel(level->WorldType, level->LevelId);
  return tasks;
}

int PlayerExperienceTracker::GetTotalExpEarned() const {
  // Widened before multiplying, so a large product is capped below instead of overflowing int.
  int64_t total = int64_t{GetTotalTasksCompleted()} * _playerExperienceSettings->ExperiencePerTask();
  return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

int PlayerExperienceTracker::GetCurrentLevel() const {
  int level = 1;
  int64_t remaining = GetTotalExpEarned();
  // A threshold out of reach is passed over and the later ones are still tried.
  for (int32_t threshold : _playerExperienceSettings->ExperienceList()) {
    // With thresholds 1000, 1500, 2000 and a total of 2600, 1600 remains after the first and 100
    // after the second, which gives level 3. In a list that never decreases, a threshold out of
    // reach means the later ones are too.
    if (remaining < threshold) continue;
    ++level;
    remaining -= threshold;
  }
  // Passing all three thresholds, at 4500, would count to 4; the cap keeps it at 3, the length of
  // the list.
  return std::min(level, _playerExperienceSettings->MaxLevel());
}

int PlayerExperienceTracker::GetCurrentExp() const {
  const std::vector<int32_t>& list = _playerExperienceSettings->ExperienceList();
  int64_t exp = GetTotalExpEarned();
  int passed = GetCurrentLevel() - 1;
  // Takes off the thresholds below the current level: 2600 at level 3 leaves 100. The last
  // threshold is never taken off, so at the top level the value keeps growing: 4500 gives 2000. An
  // empty list gives level 0, the loop does not run and the whole total is returned.
  for (int i = 0; i < passed; ++i) exp -= list[static_cast<size_t>(i)];
  return static_cast<int>(exp);
}

int PlayerExperienceTracker::GetExpRequiredAtLevel(int level) const {
  if (level < 1) throw std::out_of_range("Experience level " + std::to_string(level) + " is below 1");
  // Also keeps the index below in range: with three thresholds, levels 1 and 2 read entries 0 and
  // 1, and level 3 returns 0.
  if (level >= _playerExperienceSettings->MaxLevel()) return 0;
  return _playerExperienceSettings->ExperienceList()[static_cast<size_t>(level - 1)];
}

}  // namespace game
