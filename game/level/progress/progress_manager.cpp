/*
 * Turns three stored integers per level into progress states, stars and totals, and writes them
 * back when a level is completed. Reads start at the save-key builders and go through
 * GetProgressRaw or StoredFlag. GetStarsEarnedForLevel combines those, and GetTotalStarsEarned
 * sums it over Levels(), which feeds the unlock rule in turn. Totals are recounted on each call,
 * not cached, so a write to the settings shows in the next query. The settings and the levels list
 * must be set, by constructor or Inject, before progress is queried.
 */
#include "game/level/progress/progress_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "game/services/analytics_manager.h"

namespace game {
namespace {

int32_t WorldNumber(WorldType world) { return static_cast<int32_t>(world); }

// Whole seconds, rounded down; a timer that is not a sensible number reports as 0.
int32_t WholeSeconds(float seconds) {
  // NaN and infinity are turned away first, because converting them to an integer is undefined
  // behaviour.
  if (!std::isfinite(seconds) || seconds <= 0.0F) return 0;
  double whole = std::floor(static_cast<double>(seconds));
  // Compared as double, which holds the int32 maximum exactly; a float would round it up to
  // 2147483648. So 59.9 gives 59, and 3e9 gives 2147483647.
  if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(whole);
}

}  // namespace

// A null analytics pointer is swapped for the silent instance, so CompleteLevel can report without
// a null check.
ProgressManager::ProgressManager(engine::Settings& settings, const LevelEntries& levelsList,
                                 GameAnalytics* analyticsManager)
    : _settings(&settings),
      _levelsList(&levelsList),
      _analyticsManager(analyticsManager != nullptr ? analyticsManager : &GameAnalytics::Silent()) {}

// A default-constructed manager has null settings and list pointers until this runs. The resolved
// objects are held by plain pointer, not owned.
void ProgressManager::Inject(engine::Container& container) {
  _settings = &container.Resolve<engine::Settings>();
  _levelsList = &container.Resolve<LevelEntries>();
  _analyticsManager = &container.Resolve<AnalyticsManager>();
}

// World1 (number 0) and level 3 give "0_3"; the mission keys add a suffix to the same stem,
// "0_3_time" and "0_3_challenge". Changing a format orphans progress already saved under the old
// keys.
std::string ProgressManager::GetLevelProgressSaveKey(WorldType world, int32_t levelId) {
  return fmt::format("{0}_{1}", WorldNumber(world), levelId);
}

std::string ProgressManager::GetLevelTimeMissionSaveKey(WorldType world, int32_t levelId) {
  return fmt::format("{0}_{1}_time", WorldNumber(world), levelId);
}

std::string ProgressManager::GetLevelChallengeMissionSaveKey(WorldType world, int32_t levelId) {
  return fmt::format("{0}_{1}_challenge", WorldNumber(world), levelId);
}

int32_t ProgressManager::GetProgressRaw(WorldType world, int32_t levelId) const {
  std::string key = GetLevelProgressSaveKey(world, levelId);
  int32_t stored = _settings->GetInt(key, 0);
  // A hand-edited or damaged value reads as the nearest state the game knows, said once.
  int32_t valid = std::clamp(stored, static_cast<int32_t>(LevelProgress::Locked), CompletedValue);
  // The insert runs only for a value that was clamped, and succeeds once per key, so repeated
  // queries do not flood the log. A stored 7 reads as 2, while the setting itself stays untouched.
  if (valid != stored && _reportedOutOfRange.insert(key).second)
    engine::Log::Error("Stored progress \"{}\" is {}, which no level state has; it is read as {}", key, stored, valid);
  return valid;
}

LevelProgress ProgressManager::GetProgress(WorldType world, int32_t levelId) const {
  int32_t stored = GetProgressRaw(world, levelId);
  // A stored state wins over the star rule, so a completed level stays completed whatever the star
  // total is.
  if (stored != 0) return static_cast<LevelProgress>(stored);
  // The star count comes last because it walks the whole list. With two levels at three stars
  // each, 6 >= 4 opens level 4. GetTotalStarsEarned reads raw values; if it used GetProgress, the
  // two would call each other without end.
  if (levelId == 0 || _debugUnlockAllLevels || GetTotalStarsEarned() >= levelId) return LevelProgress::Unlocked;
  return LevelProgress::Locked;
}

bool ProgressManager::StoredFlag(const std::string& key) const {
  // Only exactly 1 counts as achieved; an absent key or another number reads as not achieved.
  return _settings->GetInt(key, 0) == MissionAchievedValue;
}

bool ProgressManager::TimeMissionCompleted(WorldType world, int32_t levelId) const {
  return StoredFlag(GetLevelTimeMissionSaveKey(world, levelId));
}

bool ProgressManager::ChallengeMissionCompleted(WorldType world, int32_t levelId) const {
  return StoredFlag(GetLevelChallengeMissionSaveKey(world, levelId));
}

// Stars are pooled over all worlds, so the world makes no difference here. Stored progress is not
// consulted either.
bool ProgressManager::LevelUnlocked(WorldType /*world*/, int32_t levelId) const {
  return levelId == 0 || GetTotalStarsEarned() >= levelId;
}

void ProgressManager::CompleteLevel(WorldType world, int32_t level, bool timeMissionCompleted,
                                    bool challengeMissionCompleted, float timeTaken) {
  // Stored before the events go out, since a level not marked completed would add no stars to the
  // total reported below.
  _settings->SetInt(GetLevelProgressSaveKey(world, level), CompletedValue);
  std::string timeKey = GetLevelTimeMissionSaveKey(world, level);
  // Mission flags are only ever set here: replaying a level without the time mission leaves an
  // earlier 1 in place.
  if (timeMissionCompleted && !StoredFlag(timeKey)) _settings->SetInt(timeKey, MissionAchievedValue);
  std::string challengeKey = GetLevelChallengeMissionSaveKey(world, level);
  if (challengeMissionCompleted && !StoredFlag(challengeKey)) _settings->SetInt(challengeKey, MissionAchievedValue);

  _analyticsManager->Event("LevelComplete", {{"LevelId", level},
                                             {"TimeMissionCompleted", timeMissionCompleted},
                                             {"ChallengeMissionCompleted", challengeMissionCompleted},
                                             {"TimeTaken", WholeSeconds(timeTaken)}});
  _analyticsManager->Event("TotalStarsEarned", {{"Stars", static_cast<int32_t>(GetTotalStarsEarned())}});
  // Saved once, after up to three changed values.
  _settings->Save();
}

int ProgressManager::GetStarsEarnedForLevel(WorldType world, int32_t levelId) const {
  // Mission flags count only on a completed level. Completed with just the time mission gives 1 +
  // 0 + 1 = 2.
  if (GetProgressRaw(world, levelId) != CompletedValue) return 0;
  return 1 + (ChallengeMissionCompleted(world, levelId) ? 1 : 0) + (TimeMissionCompleted(world, levelId) ? 1 : 0);
}

// Copies the filled entries in list order, so the last element is the last real level even when
// the list ends in a hole.
std::vector<LevelEntry> ProgressManager::Levels() const {
  std::vector<LevelEntry> levels;
  int count = _levelsList->Count();
  // A negative count would become a huge size once cast, so it reserves nothing.
  levels.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i)
    if (std::optional<LevelEntry> entry = _levelsList->Entry(i)) levels.push_back(*entry);
  return levels;
}

int ProgressManager::GetTotalStarsEarned() const {
  int total = 0;
  for (const LevelEntry& level : Levels()) total += GetStarsEarnedForLevel(level.WorldType, level.LevelId);
  return total;
}

// Five entries with one of them empty make 4 * 3 = 12 possible stars.
int ProgressManager::GetTotalStars() const { return StarsPerLevel * static_cast<int>(Levels().size()); }

// A list without levels answers true, as 0 >= 0.
bool ProgressManager::AllStarsEarned() const { return GetTotalStarsEarned() >= GetTotalStars(); }

// The same as GetProgress answering Completed, without counting every level's stars for a level
// that is not.
bool ProgressManager::IsCompleted(const LevelEntry& level) const {
  return GetProgressRaw(level.WorldType, level.LevelId) == static_cast<int32_t>(LevelProgress::Completed);
}

bool ProgressManager::AllLevelsCompleted() const {
  for (const LevelEntry& level : Levels())
    if (!IsCompleted(level)) return false;
  return true;
}

int ProgressManager::GetLevelsCompletedCount() const {
  int count = 0;
  for (const LevelEntry& level : Levels())
    if (IsCompleted(level)) ++count;
  return count;
}

bool ProgressManager::LastLevelCompleted() const {
  std::vector<LevelEntry> levels = Levels();
  // The empty check must come first: back() on an empty vector is undefined.
  return !levels.empty() && IsCompleted(levels.back());
}

}  // namespace game
