// The only keeper of the player's level progress. Per level it stores three integers in the
// stored settings, under keys made of the world's number and the level id:
//
//   "{0}_{1}"            2 once the level was completed (other non-zero values are kept as read)
//   "{0}_{1}_time"       1 once the time mission was achieved
//   "{0}_{1}_challenge"  1 once the challenge was achieved
//
// Everything else (locked or unlocked, stars, totals) is derived from them, and no stored value
// is ever lowered. Level n (from 0) opens once n stars have been earned over all levels.
//
// A hole in the levels list (an entry left empty) is no level: it adds no stars, earned or
// possible, and the "all" and "last" questions pass over it.
#pragma once

#include <concepts>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/di/injectable.h"
#include "game/level/progress/level_entries.h"
#include "game/level/progress/level_progress.h"
#include "game/level/progress/world_type.h"
#include "game/services/game_analytics.h"

namespace engine {
class Settings;
}  // namespace engine

namespace game {

class ProgressManager : public engine::Injectable {
 public:
  static constexpr int32_t CompletedValue = 2;
  static constexpr int32_t MissionAchievedValue = 1;
  static constexpr int StarsPerLevel = 3;

  // For the container, which then calls Inject.
  ProgressManager() = default;
  // Wired by hand; all must outlive the manager. Without analytics, completions are not reported.
  // Null analytics report nothing.
  ProgressManager(engine::Settings& settings, const LevelEntries& levelsList, GameAnalytics* analyticsManager);

  // Resolves engine::Settings, LevelEntries (the levels list) and AnalyticsManager.
  void Inject(engine::Container& container) override;

  // Every never-completed level reads as Unlocked; LevelUnlocked still applies the star rule.
  bool DebugUnlockAllLevels() const { return _debugUnlockAllLevels; }
  void SetDebugUnlockAllLevels(bool unlock) { _debugUnlockAllLevels = unlock; }

  static std::string GetLevelProgressSaveKey(WorldType world, int32_t levelId);
  static std::string GetLevelTimeMissionSaveKey(WorldType world, int32_t levelId);
  static std::string GetLevelChallengeMissionSaveKey(WorldType world, int32_t levelId);

  // The stored integer, 0 when absent.
  int32_t GetProgressRaw(WorldType world, int32_t levelId) const;
  LevelProgress GetProgress(WorldType world, int32_t levelId) const;
  bool TimeMissionCompleted(WorldType world, int32_t levelId) const;
  bool ChallengeMissionCompleted(WorldType world, int32_t levelId) const;
  bool LevelUnlocked(WorldType world, int32_t levelId) const;
  bool WorldUnlocked(WorldType /*world*/) const { return true; }

  // Stores the result (raising, never lowering), reports "LevelComplete" and "TotalStarsEarned",
  // then writes the settings to storage. The mission flags include achievements stored before.
  void CompleteLevel(WorldType world, int32_t level, bool timeMissionCompleted, bool challengeMissionCompleted,
                     float timeTaken);

  // 0 to 3: one for completing, one per achieved mission; 0 while not completed.
  int GetStarsEarnedForLevel(WorldType world, int32_t levelId) const;
  int GetTotalStarsEarned() const;
  int GetTotalStars() const;
  bool AllStarsEarned() const;
  // True for a list without levels.
  bool AllLevelsCompleted() const;
  int GetLevelsCompletedCount() const;
  // False for a list without levels.
  bool LastLevelCompleted() const;

  static int32_t GetStarsRequirementForLevel(int32_t levelId) { return levelId; }
  // For a level descriptor: its LevelId.
  template <typename Level>
  requires requires(const Level& level) {
    { level.LevelId } -> std::convertible_to<int32_t>;
  }
  static int32_t GetStarsRequirementForLevel(const Level& level) {
    return GetStarsRequirementForLevel(static_cast<int32_t>(level.LevelId));
  }

 private:
  std::vector<LevelEntry> Levels() const;
  bool StoredFlag(const std::string& key) const;
  bool IsCompleted(const LevelEntry& level) const;

  engine::Settings* _settings = nullptr;
  const LevelEntries* _levelsList = nullptr;
  GameAnalytics* _analyticsManager = &GameAnalytics::Silent();
  bool _debugUnlockAllLevels = false;
  mutable std::set<std::string> _reportedOutOfRange;
};

}  // namespace game
