/*
 * Checks the before and after values recorded around one play of a level: stars, missions,
 * experience and player level. The services are bound in a container and work over the same
 * settings, so what the progress manager stores is what the experience figures are computed from.
 * Start builds the missions manager from stored progress and records the start values; the test
 * then plays, and Complete finishes the level, stores the result and records the end values.
 */
#include "game/level/progress/level_progress_tracker.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level/progress/player_experience_tracker.h"
#include "game/level/progress/progress_manager.h"
#include "game/services/analytics_manager.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/undo/undo_manager.h"
#include "tests/game/level/progress/progress_test_support.h"

namespace game {
namespace {

using progress_testing::TempFolder;
using progress_testing::TestLevels;

constexpr WorldType World = WorldType::World1;

// The services as the composition root binds them, and one level played through.
struct LevelProgressTrackerTest : ::testing::Test {
  // The folder comes before the settings that are opened on its path, and so also outlives them.
  TempFolder folder{"sandcat_level_progress"};
  engine::Settings settings{folder.path.string()};
  TestLevels levels{4};
  ToolsDataList catalogue;
  engine::Container container;
  engine::GameObject level{"Level_00"};

  void SetUp() override {
    auto bomb = std::make_unique<ToolData>();
    bomb->ToolType = ToolType::Bomb;
    catalogue.ToolDatas.push_back(std::move(bomb));
    container.BindInstance(settings);
    // Bound under LevelEntries and not under the test's own type, so that services asking for
    // LevelEntries receive this list.
    container.BindInstance<LevelEntries>(levels);
    container.BindInstance(catalogue);
    // Thresholds for player levels 1 to 3. Each star is worth 500 by default, so two stars fill
    // the first one.
    container.BindValue(PlayerExperienceSettings({1000, 2000, 3000}));
    container.BindSingle<UndoManager>();
    container.BindSingle<Toolbox>();
    container.BindSingle<AnalyticsManager>();
    container.BindSingle<ProgressManager>();
    container.BindSingle<PlayerExperienceTracker>();
    container.BindSingle<LevelProgressTracker>();
    // The bindings have to be in place before this call. The toolbox is stocked after it and
    // before Start, since the missions manager takes its starting counts from it.
    container.Initialize();
    Resolve<Toolbox>().InitializeTools({{ToolType::Bomb, 2}});
  }

  template <typename T>
  T& Resolve() {
    return container.Resolve<T>();
  }

  // Stored results for level 0 become the manager's flags, so a replay begins with what was
  // already earned. The missions are passed by address and must outlive the returned manager.
  LevelMissionsManager Start(const LevelMissions& missions) {
    ProgressManager& progress = Resolve<ProgressManager>();
    LevelMissionsManager manager(level, &missions, Resolve<Toolbox>(),
                                 progress.GetProgress(World, 0) == LevelProgress::Completed,
                                 progress.TimeMissionCompleted(World, 0), progress.ChallengeMissionCompleted(World, 0));
    Resolve<LevelProgressTracker>().SetLevelStartValues(manager);
    return manager;
  }

  // The order matters: the statuses are final only after OnLevelCompleted, and the end values must
  // be taken once CompleteLevel has stored the new stars.
  void Complete(LevelMissionsManager& manager) {
    manager.OnLevelCompleted();
    Resolve<ProgressManager>().CompleteLevel(World, 0, manager.TimeMissionStatus(), manager.ChallengeMissionStatus(),
                                             manager.Timer());
    Resolve<LevelProgressTracker>().SetLevelEndValues(manager);
  }
};

// One bomb of the two in the toolbox may be used, within 30 seconds.
LevelMissions BombsChallenge() {
  LevelMissions missions;
  missions.TimeRequired = 30.0F;
  missions.ChallengeType = MissionChallengeType::ToolsUsage;
  missions.ChallengeToolsUsage = MissionChallengeToolsUsageData{{{ToolType::Bomb, 1}}};
  return missions;
}

// One stored star is worth 500, which is level 1 with 500 in hand. Earning both missions makes 3
// stars and 1500 in total; 1000 of that pays for level 1 and leaves 500 on level 2.
TEST_F(LevelProgressTrackerTest, AReplayAddsTheNewStarsAndTheirExperience) {
  // A stored 2 means completed. It must be written before Start, which reads the progress.
  settings.SetInt("0_0", 2);  // completed before, missions missed
  LevelMissions missions = BombsChallenge();
  LevelMissionsManager manager = Start(missions);
  const LevelProgressTracker& t = Resolve<LevelProgressTracker>();
  EXPECT_EQ(t.StarsStart(), 1);
  EXPECT_TRUE(t.LevelCompletedStart());
  EXPECT_FALSE(t.TimeMissionCompletedStart());
  EXPECT_FALSE(t.ChallengeMissionCompletedStart());
  EXPECT_EQ(t.TotalExperienceStart(), 500);
  EXPECT_EQ(t.LevelStart(), 1);
  EXPECT_EQ(t.ExperienceStart(), 500);

  Resolve<Toolbox>().SubstractToolUseCount(ToolType::Bomb, 1);
  manager.Tick(false, 29.5F);
  Complete(manager);
  EXPECT_EQ(t.StarsEnd(), 3);
  EXPECT_TRUE(t.TimeMissionCompletedEnd());
  EXPECT_TRUE(t.ChallengeMissionCompletedEnd());
  EXPECT_EQ(t.TotalExperienceEnd() - t.TotalExperienceStart(), 1000);
  EXPECT_EQ(t.LevelEnd(), 2);
  EXPECT_EQ(t.ExperienceEnd(), 500);
}

TEST_F(LevelProgressTrackerTest, AFirstSlowCompletionEarnsOneStar) {
  LevelMissions missions = BombsChallenge();
  LevelMissionsManager manager = Start(missions);
  const LevelProgressTracker& t = Resolve<LevelProgressTracker>();
  EXPECT_EQ(t.StarsStart(), 0);
  // Two bombs exceed the limit of one and 31 seconds exceed 30, so only the completion earns a
  // star, worth 500.
  Resolve<Toolbox>().SubstractToolUseCount(ToolType::Bomb, 2);
  manager.Tick(false, 31.0F);
  Complete(manager);
  EXPECT_TRUE(t.LevelCompletedEnd());
  EXPECT_FALSE(t.TimeMissionCompletedEnd());
  EXPECT_FALSE(t.ChallengeMissionCompletedEnd());
  EXPECT_EQ(t.StarsEnd(), 1);
  EXPECT_EQ(t.TotalExperienceEnd(), 500);
}

}  // namespace
}  // namespace game
