/*
 * Checks how level results are stored, reported and turned into locked, unlocked or completed
 * states. CompleteLevel writes integer keys to the settings and, when given an analytics manager,
 * reports events to a file. The queries work from the stored keys on each call, so tests can also
 * write settings directly and see the effect at once. Completion and each of the two missions are
 * worth one star, and a level opens once the total reaches its id.
 */
#include "game/level/progress/progress_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "game/services/analytics_manager.h"
#include "tests/game/level/progress/progress_test_support.h"

namespace game {
namespace {

using progress_testing::ReadLines;
using progress_testing::TempFolder;
using progress_testing::TestLevels;
using ::testing::ElementsAre;

constexpr WorldType World = WorldType::World1;

// The settings, level list and analytics are handed to the progress manager, so they are declared
// before it and outlive it. Analytics writes its file into the same temporary folder, where the
// tests read it back.
struct ProgressManagerTest : ::testing::Test {
  TempFolder folder{"sandcat_progress"};
  std::unique_ptr<engine::Settings> settings = std::make_unique<engine::Settings>(folder.path.string());
  TestLevels levels{8};
  AnalyticsManager analytics{std::make_unique<LocalAnalyticsService>(folder.File(AnalyticsManager::FileName))};
  ProgressManager progress{*settings, levels, &analytics};

  void SetUp() override { analytics.Initialize(); }
  // Every completion with all three missions, or with the given ones.
  void Complete(int32_t level, bool time = true, bool challenge = true, float seconds = 10.0F) {
    progress.CompleteLevel(World, level, time, challenge, seconds);
  }
  // One state for each level id in order, so a test can compare the whole list at once.
  std::vector<LevelProgress> AllProgress() const {
    std::vector<LevelProgress> all;
    for (int id = 0; id < levels.Count(); ++id) all.push_back(progress.GetProgress(World, id));
    return all;
  }
};

// The world number in a key counts from 0, so World1 gives "0". Completed is stored as 2 and an
// achieved mission as 1; the default of -1 tells a missing key from a stored 0.
TEST_F(ProgressManagerTest, KeysCarryTheWorldNumberAndTheLevelId) {
  EXPECT_EQ(ProgressManager::GetLevelProgressSaveKey(World, 4), "0_4");
  EXPECT_EQ(ProgressManager::GetLevelTimeMissionSaveKey(World, 4), "0_4_time");
  EXPECT_EQ(ProgressManager::GetLevelChallengeMissionSaveKey(World, 4), "0_4_challenge");
  Complete(4, false, true);
  EXPECT_EQ(settings->GetInt("0_4", -1), 2);
  EXPECT_FALSE(settings->HasKey("0_4_time")) << "a mission not achieved writes nothing";
  EXPECT_EQ(settings->GetInt("0_4_challenge", -1), 1);
}

TEST_F(ProgressManagerTest, AFreshPlayerHasOnlyTheFirstLevelOpen) {
  EXPECT_EQ(progress.GetProgress(World, 0), LevelProgress::Unlocked);
  EXPECT_EQ(progress.GetProgress(World, 1), LevelProgress::Locked);
  EXPECT_EQ(progress.GetTotalStarsEarned(), 0);
  // Eight levels with three stars each.
  EXPECT_EQ(progress.GetTotalStars(), 24);
  EXPECT_FALSE(progress.AllLevelsCompleted());
  EXPECT_FALSE(progress.LastLevelCompleted());
  EXPECT_TRUE(progress.WorldUnlocked(World));
}

// Three stars meet the requirements of levels 1, 2 and 3, while level 4 needs one more. Several
// levels can open at once, and completing the level just before is not required.
TEST_F(ProgressManagerTest, ThreeStarsOnTheFirstLevelOpenTheNextThree) {
  Complete(0);
  EXPECT_EQ(progress.GetStarsEarnedForLevel(World, 0), 3);
  EXPECT_THAT(AllProgress(), ElementsAre(LevelProgress::Completed, LevelProgress::Unlocked, LevelProgress::Unlocked,
                                         LevelProgress::Unlocked, LevelProgress::Locked, LevelProgress::Locked,
                                         LevelProgress::Locked, LevelProgress::Locked));
  EXPECT_TRUE(progress.LevelUnlocked(World, 3));
  EXPECT_FALSE(progress.LevelUnlocked(World, 4));
}

// Results only add up: completion and time give 2 stars, a replay without missions changes
// nothing, and a later one that achieves just the challenge brings the third.
TEST_F(ProgressManagerTest, AWorseReplayKeepsTheStarsAndABetterOneAddsThem) {
  Complete(2, true, false);
  ASSERT_EQ(progress.GetStarsEarnedForLevel(World, 2), 2);
  Complete(2, false, false);
  EXPECT_EQ(progress.GetStarsEarnedForLevel(World, 2), 2);
  EXPECT_EQ(settings->GetInt("0_2_time"), 1) << "never lowered";
  Complete(2, false, true);
  EXPECT_EQ(progress.GetStarsEarnedForLevel(World, 2), 3);
}

// Three stars and two stars make 5, which is enough for level 5 but not for level 6.
TEST_F(ProgressManagerTest, LevelFiveOpensAtExactlyFiveStarsUnlessCompletedBefore) {
  Complete(0);
  Complete(1, true, false);
  ASSERT_EQ(progress.GetTotalStarsEarned(), 5);
  EXPECT_EQ(progress.GetProgress(World, 5), LevelProgress::Unlocked);
  EXPECT_EQ(progress.GetProgress(World, 6), LevelProgress::Locked);

  // Taking a star away by hand locks level 5 again, because the unlocked state is worked out from
  // the total and was not stored when it opened.
  settings->SetInt("0_1_time", 0);
  ASSERT_EQ(progress.GetTotalStarsEarned(), 4);
  EXPECT_EQ(progress.GetProgress(World, 5), LevelProgress::Locked);
  settings->SetInt("0_5", 2);
  EXPECT_EQ(progress.GetProgress(World, 5), LevelProgress::Completed) << "a stored completion wins";
}

TEST_F(ProgressManagerTest, OddStoredValuesReadAsTheNearestState) {
  // A stored 1 opens level 3 on its own, although the total here is far below the three stars it
  // would need.
  settings->SetInt("0_3", 1);
  settings->SetInt("0_4", 7);
  settings->SetInt("0_4_time", 2);
  EXPECT_EQ(progress.GetProgress(World, 3), LevelProgress::Unlocked);
  EXPECT_EQ(progress.GetProgressRaw(World, 4), 2) << "no state lies beyond completed";
  EXPECT_EQ(progress.GetProgress(World, 4), LevelProgress::Completed);
  EXPECT_EQ(progress.GetStarsEarnedForLevel(World, 4), 1) << "completed, and no mission achieved";
  EXPECT_FALSE(progress.TimeMissionCompleted(World, 4)) << "only 1 means achieved";
}

// The flag changes what GetProgress returns, and a completed level still reads as completed.
// LevelUnlocked keeps counting stars: the single star from level 3 is enough for level 1 but not
// for level 2.
TEST_F(ProgressManagerTest, DebugUnlockOpensEveryLevelButNotTheStarRule) {
  Complete(3, false, false);
  progress.SetDebugUnlockAllLevels(true);
  EXPECT_THAT(AllProgress(), ElementsAre(LevelProgress::Unlocked, LevelProgress::Unlocked, LevelProgress::Unlocked,
                                         LevelProgress::Completed, LevelProgress::Unlocked, LevelProgress::Unlocked,
                                         LevelProgress::Unlocked, LevelProgress::Unlocked));
  EXPECT_TRUE(progress.LevelUnlocked(World, 1));
  EXPECT_FALSE(progress.LevelUnlocked(World, 2));
}

TEST_F(ProgressManagerTest, TotalsOverTheWholeList) {
  // Stops before the last level, so neither completion check may pass yet.
  for (int32_t id = 0; id < 7; ++id) Complete(id);
  EXPECT_EQ(progress.GetLevelsCompletedCount(), 7);
  EXPECT_FALSE(progress.AllLevelsCompleted());
  EXPECT_FALSE(progress.LastLevelCompleted());
  // Seven full levels give 21 stars and this adds 2, so completion is reached at 23 of 24 while
  // one star is still missing.
  Complete(7, true, false);
  EXPECT_TRUE(progress.AllLevelsCompleted());
  EXPECT_TRUE(progress.LastLevelCompleted());
  EXPECT_EQ(progress.GetTotalStarsEarned(), 23);
  EXPECT_FALSE(progress.AllStarsEarned());
  Complete(7);
  EXPECT_TRUE(progress.AllStarsEarned());
}

// With no levels, the checks over all levels and stars hold because nothing is left to do, but
// there is no last level that could have been completed.
TEST_F(ProgressManagerTest, AnEmptyListAndHolesInTheList) {
  TestLevels none(0);
  ProgressManager empty(*settings, none, nullptr);
  EXPECT_EQ(empty.GetTotalStars(), 0);
  EXPECT_TRUE(empty.AllLevelsCompleted());
  EXPECT_TRUE(empty.AllStarsEarned());
  EXPECT_FALSE(empty.LastLevelCompleted());

  // A hole is no level: nothing to earn there, nothing to wait for.
  TestLevels holed(3);
  holed.entries[1].reset();
  holed.entries[2].reset();
  // Uses the same settings as the fixture's manager, so the completion made through that one below
  // is visible here. With entries 1 and 2 empty, level 0 is also the last level.
  ProgressManager withHoles(*settings, holed, nullptr);
  EXPECT_EQ(withHoles.GetTotalStars(), 3);
  Complete(0);
  EXPECT_TRUE(withHoles.AllLevelsCompleted());
  EXPECT_TRUE(withHoles.LastLevelCompleted());
  EXPECT_TRUE(withHoles.AllStarsEarned());
}

// The local Descriptor has nothing in common with the game's types except its LevelId, which is
// all that the second overload needs.
TEST_F(ProgressManagerTest, StarsRequiredAreTheLevelId) {
  struct Descriptor {
    int32_t LevelId;
  };
  EXPECT_EQ(ProgressManager::GetStarsRequirementForLevel(6), 6);
  EXPECT_EQ(ProgressManager::GetStarsRequirementForLevel(Descriptor{9}), 9);
}

// Each completion writes LevelComplete and then TotalStarsEarned. The total already includes the
// level just finished: 2 after the first, 2 + 2 = 4 after the second. Mission results are reported
// as the strings "true" and "false", and the time as a whole number.
TEST_F(ProgressManagerTest, ACompletionIsReportedInOrderThenStored) {
  Complete(1, false, true, 59.99F);
  Complete(4, true, false, 0.4F);
  EXPECT_THAT(
      ReadLines(folder.File(AnalyticsManager::FileName)),
      ElementsAre(
          R"({"event":"LevelComplete","parameters":[{"name":"LevelId","value":1},)"
          R"({"name":"TimeMissionCompleted","value":"false"},{"name":"ChallengeMissionCompleted","value":"true"},)"
          R"({"name":"TimeTaken","value":59}]})",
          R"({"event":"TotalStarsEarned","parameters":[{"name":"Stars","value":2}]})",
          R"({"event":"LevelComplete","parameters":[{"name":"LevelId","value":4},)"
          R"({"name":"TimeMissionCompleted","value":"true"},{"name":"ChallengeMissionCompleted","value":"false"},)"
          R"({"name":"TimeTaken","value":0}]})",
          R"({"event":"TotalStarsEarned","parameters":[{"name":"Stars","value":4}]})"));
  // Written to storage: a new store over the same folder sees it.
  engine::Settings reloaded(folder.path.string());
  EXPECT_EQ(reloaded.GetInt("0_4"), 2);
  EXPECT_EQ(reloaded.GetInt("0_1_challenge"), 1);
}

// Fractions are cut off, so 59.99 becomes 59. Negative times and NaN become 0, and a time too
// large for a 32-bit integer is held at its maximum.
TEST_F(ProgressManagerTest, TimeTakenIsWholeSecondsRoundedDown) {
  struct Case {
    float seconds;
    int expected;
  };
  for (Case c : {Case{59.99F, 59}, Case{60.0F, 60}, Case{0.0F, 0}, Case{-3.5F, 0}, Case{1e12F, 2147483647},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    SCOPED_TRACE(c.seconds);
    // The file is removed for each case so that exactly two lines are expected, the completion and
    // the star total.
    std::filesystem::remove(folder.File(AnalyticsManager::FileName));
    Complete(0, false, false, c.seconds);
    std::vector<std::string> lines = ReadLines(folder.File(AnalyticsManager::FileName));
    ASSERT_EQ(lines.size(), 2U);
    // Index 3 is TimeTaken, after the level id and the two mission results, so this depends on the
    // order of the reported parameters.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["parameters"][3]["value"], c.expected);
  }
}

// The managers made by the container use the fixture's settings, so the result lands in the same
// store and the events in the same folder. Two lines from one completion show that analytics was
// really passed in and not left null.
TEST_F(ProgressManagerTest, TheContainerWiresSettingsLevelsAndAnalytics) {
  engine::Container container;
  container.BindInstance(*settings);
  container.BindInstance<LevelEntries>(levels);
  container.BindSingle<AnalyticsManager>();
  container.BindSingle<ProgressManager>();
  container.Initialize();
  container.Resolve<ProgressManager>().CompleteLevel(World, 0, true, true, 1.0F);
  EXPECT_EQ(settings->GetInt("0_0"), 2);
  EXPECT_EQ(ReadLines(folder.File(AnalyticsManager::FileName)).size(), 2U);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// 99 is above the highest state and reads as completed, while -7 reads as locked, and each is
// reported as an error. Level 1 is read three times and still logged once, so repeated queries do
// not flood the log.
TEST(ProgressManagerStoredTest, OutOfRangeStoredStatesReadAsTheNearestOneAndAreLoggedOnce) {
  progress_testing::TempFolder folder{"sandcat_progress_range"};
  engine::Settings settings(folder.path.string());
  progress_testing::TestLevels levels{4};
  ProgressManager progress(settings, levels, nullptr);
  settings.SetInt(ProgressManager::GetLevelProgressSaveKey(WorldType::World1, 1), 99);
  settings.SetInt(ProgressManager::GetLevelProgressSaveKey(WorldType::World1, 2), -7);
  std::vector<std::string> errors;
  // The listener holds a reference to the local errors list, so it has to be removed before that
  // goes out of scope. Removal comes ahead of the ASSERT below, which would leave the test early
  // on failure.
  int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  EXPECT_EQ(progress.GetProgress(WorldType::World1, 1), LevelProgress::Completed);
  EXPECT_EQ(progress.GetProgress(WorldType::World1, 1), LevelProgress::Completed);
  EXPECT_EQ(progress.GetStarsEarnedForLevel(WorldType::World1, 1), 1) << "completed, with no missions stored";
  EXPECT_EQ(progress.GetProgress(WorldType::World1, 2), LevelProgress::Locked) << "-7 is not stored progress at all";
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(errors.size(), 2U) << "each key said once";
  EXPECT_NE(errors[0].find("\"0_1\" is 99"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"0_2\" is -7"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace game
