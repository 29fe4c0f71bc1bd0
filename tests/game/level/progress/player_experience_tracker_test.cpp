/*
 * Checks how stored stars turn into total experience, player level and experience within that
 * level. EarnStars completes levels through the progress manager, and the tracker computes its
 * figures from that progress and the experience table. A tracker built before the stars are earned
 * still sees them, so one tracker can serve several cases.
 */
#include "game/level/progress/player_experience_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/storage/settings.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level/progress/progress_manager.h"
#include "tests/game/level/progress/progress_test_support.h"

namespace game {
namespace {

using progress_testing::TempFolder;
using progress_testing::TestLevels;

struct PlayerExperienceTrackerTest : ::testing::Test {
  TempFolder folder{"sandcat_experience_tracker"};
  engine::Settings settings{folder.path.string()};
  TestLevels levels{10};
  ProgressManager progress{settings, levels, nullptr};

  // Whole levels of three stars first, then what is left on the next level.
  void EarnStars(int stars) {
    // For 5 stars, level 0 gets three and level 1 gets two: completion and time, but no challenge.
    // The ten levels hold at most 30 stars.
    for (int32_t id = 0; stars > 0; ++id, stars -= 3)
      progress.CompleteLevel(WorldType::World1, id, stars >= 2, stars >= 3, 1.0F);
  }
};

// Each threshold passed is subtracted. Five stars give 2500, which less 1000 leaves 1500 of the
// 2000 needed on level 2. Twelve give 6000, and 1000 and 2000 come off; the last 3000 is never
// taken, so experience keeps growing on the top level.
TEST_F(PlayerExperienceTrackerTest, LevelsAndExperienceFollowTheStars) {
  PlayerExperienceSettings table({1000, 2000, 3000});
  PlayerExperienceTracker tracker(table, levels, progress);
  struct Case {
    int stars;
    int level;
    int exp;
    int required;
  };
  for (Case c : {Case{0, 1, 0, 1000}, Case{1, 1, 500, 1000}, Case{2, 2, 0, 2000}, Case{5, 2, 1500, 2000},
                 // The top level is the list's length, and it has no next threshold.
                 Case{6, 3, 0, 0}, Case{12, 3, 3000, 0}, Case{30, 3, 12000, 0}}) {
    SCOPED_TRACE(c.stars);
    // Clears the previous case's stars, which would otherwise add to this one's.
    settings.DeleteAll();
    EarnStars(c.stars);
    ASSERT_EQ(tracker.GetTotalTasksCompleted(), c.stars);
    EXPECT_EQ(tracker.GetTotalExpEarned(), c.stars * 500);
    EXPECT_EQ(tracker.GetCurrentLevel(), c.level);
    EXPECT_EQ(tracker.GetCurrentExp(), c.exp);
    EXPECT_EQ(tracker.GetExpRequiredAtLevel(c.level), c.required);
  }
  // Player levels count from 1, so 0 is out of range and not a level without a threshold.
  EXPECT_THROW(tracker.GetExpRequiredAtLevel(0), std::out_of_range);
}

TEST_F(PlayerExperienceTrackerTest, AThresholdOutOfReachIsPassedOver) {
  // The constructor takes a falling list, which Load refuses. At 250 a star, 8 stars make 2000,
  // and the two thresholds taken lift the level from 1 to 3.
  PlayerExperienceSettings table({1000, 5000, 500, 800}, 250);
  PlayerExperienceTracker tracker(table, levels, progress);
  EarnStars(8);  // 2000: 1000 taken, 5000 passed over, 500 taken, 800 not reached
  EXPECT_EQ(tracker.GetTotalExpEarned(), 2000);
  EXPECT_EQ(tracker.GetCurrentLevel(), 3);
}

TEST_F(PlayerExperienceTrackerTest, HolesInTheListEarnNothing) {
  PlayerExperienceSettings table({1000, 2000, 3000});
  levels.entries[0].reset();
  PlayerExperienceTracker tracker(table, levels, progress);
  // Six stars fill levels 0 and 1, but entry 0 is empty, so just the three on level 1 count.
  EarnStars(6);
  EXPECT_EQ(tracker.GetTotalTasksCompleted(), 3) << "level 0's stars are not in the list";
}

TEST_F(PlayerExperienceTrackerTest, TheTotalStopsAtTheLargestWholeNumber) {
  PlayerExperienceSettings table({1000}, 2000000000);
  PlayerExperienceTracker tracker(table, levels, progress);
  EarnStars(3);
  // Three times 2000000000 is 6000000000, which is held at the 32-bit maximum instead of wrapping
  // round to a wrong value.
  EXPECT_EQ(tracker.GetTotalExpEarned(), 2147483647);
  EXPECT_EQ(tracker.GetCurrentLevel(), 1);
}

}  // namespace
}  // namespace game
