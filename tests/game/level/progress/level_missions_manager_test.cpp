/*
 * Checks how a level's completion, time and challenge missions are judged, using a real scene,
 * physics world and toolbox instead of mocks. The fixture stocks the toolbox first, because a
 * manager measures tool uses from the counts it finds when it is built. A test then builds a
 * manager over its own missions object, passes time through Tick, spends or returns tools or lets
 * a cat touch the star, and reads the statuses around OnLevelCompleted. Missions go in by pointer,
 * with null standing for a level that has none.
 */
#include "game/level/progress/level_missions_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/objects/level_mission_star_collectible.h"
#include "game/level/objects/tags.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/undo/undo_manager.h"
#include "tests/game/level/progress/progress_test_support.h"

namespace game {
namespace {

using progress_testing::LogLines;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the type is set on each entry; the tests depend on counts and texts, so the other ToolData
// fields keep their defaults.
ToolsDataList Catalogue() {
  ToolsDataList list;
  for (ToolType type : {ToolType::Bomb, ToolType::Mine, ToolType::Portal, ToolType::Sand, ToolType::Eraser}) {
    auto data = std::make_unique<ToolData>();
    data->ToolType = type;
    list.ToolDatas.push_back(std::move(data));
  }
  return list;
}

// The challenge type stays at its default, which the tests below rely on being the star challenge:
// a level built from this with no star logs an error and still shows "[STAR_COLLECTED]".
LevelMissions TimeOnly(float seconds) {
  LevelMissions missions;
  missions.TimeRequired = seconds;
  return missions;
}

// The order of the limits matters to callers, because the check box text shows the first one. The
// 60 seconds play no part, as the tests using this never tick the timer.
LevelMissions ToolsChallenge(std::vector<LevelToolData> limits) {
  LevelMissions missions;
  missions.TimeRequired = 60.0F;
  missions.ChallengeType = MissionChallengeType::ToolsUsage;
  missions.ChallengeToolsUsage = MissionChallengeToolsUsageData{std::move(limits)};
  return missions;
}

// Physics layers are static state shared by the tests in this process, so they are reset on both
// sides of each one. The constructor body runs after the members below are built, and the
// destructor body runs before they are destroyed.
struct LevelMissionsManagerTest : ::testing::Test {
  LevelMissionsManagerTest() { engine::PhysicsLayers::Reset(); }
  ~LevelMissionsManagerTest() override { engine::PhysicsLayers::Reset(); }

  // Members are built in this order and destroyed in reverse. The scene must therefore precede the
  // world and the level made from it, and the catalogue and undo manager must precede the toolbox.
  engine::Scene scene;
  engine::PhysicsWorld world{scene};
  engine::GameObject& level = scene.CreateObject("Level_03");
  ToolsDataList catalogue = Catalogue();
  UndoManager undo;
  Toolbox toolbox{catalogue, undo};

  void SetUp() override {
    // This is the starting allowance that later uses are subtracted from. Portal is left out on
    // purpose, so it has no starting count, while the sand also brings one eraser.
    toolbox.InitializeTools({{ToolType::Bomb, 2}, {ToolType::Mine, 1}, {ToolType::Sand, 300}});
    toolbox.SetToolsEnabled(true);
  }

  // The three flags are achievements stored by earlier plays; the defaults describe a player who
  // has none yet.
  LevelMissionsManager Make(const LevelMissions* missions, bool completed = false, bool time = false,
                            bool challenge = false) {
    return LevelMissionsManager(level, missions, toolbox, completed, time, challenge);
  }

  // Call this before Make: the manager looks for the star while it is being built and logs an
  // error if the level has none.
  LevelMissionStarCollectible& AddStar(engine::Vector2 position) {
    engine::GameObject& object = level.CreateChild("Star");
    object.transform().SetLocalPosition(position);
    return LevelMissionStarCollectible::Build(object);
  }

  // The cat, resting in place, touching whatever is at the position after one physics step.
  void CatTouches(engine::Vector2 position) {
    engine::GameObject& cat = level.CreateChild("Cat");
    cat.SetTag(Tags::GoalTarget);
    cat.transform().SetLocalPosition(position);
    cat.AddComponent<engine::CircleCollider2D>().SetRadius(0.3F);
    // Without gravity the cat stays where it was put during the step, so the contact happens at
    // the given position.
    cat.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0F);
    // One fixed step is enough for the contact to be handled, so callers can check the star as
    // soon as this returns.
    world.Step(engine::Time::FixedDeltaTime);
  }
};

// The limit itself still counts: 10.0 seconds against 10 passes and 10.01 fails. Failure shows
// while the level is still being played, but success has to wait for OnLevelCompleted.
TEST_F(LevelMissionsManagerTest, TheTimeMissionAllowsExactlyTheLimit) {
  struct Case {
    float played;
    bool achieved;
  };
  LevelMissions missions = TimeOnly(10.0F);
  for (Case c : {Case{10.0F, true}, Case{10.01F, false}, Case{0.0F, true}}) {
    SCOPED_TRACE(c.played);
    // A new manager for each case starts its timer at zero, so one Tick stands for the whole time
    // played.
    LevelMissionsManager manager = Make(&missions);
    manager.Tick(false, c.played);
    EXPECT_FALSE(manager.TimeMissionStatus()) << "only once completed";
    EXPECT_EQ(manager.TimeMissionFailed(), !c.achieved) << "known as soon as the limit has passed";
    manager.OnLevelCompleted();
    EXPECT_EQ(manager.TimeMissionStatus(), c.achieved);
  }
}

TEST_F(LevelMissionsManagerTest, ThePausedTimerStandsStill) {
  LevelMissions missions = TimeOnly(1.0F);
  LevelMissionsManager manager = Make(&missions);
  // The first argument of Tick means paused. Even frames are paused, so 15 of the 30 frames count
  // and the timer reaches 15/30 = 0.5 seconds, give or take float rounding.
  for (int frame = 0; frame < 30; ++frame) manager.Tick(frame % 2 == 0, 1.0F / 30.0F);
  EXPECT_NEAR(manager.Timer(), 0.5F, 1e-5F);
}

// 100 seconds against a limit of 5 would fail the time mission, yet the stored flag wins and also
// keeps TimeMissionFailed false. The star check on its own stays false, so the challenge status
// here comes purely from the stored flag.
TEST_F(LevelMissionsManagerTest, StoredAchievementsStandWhateverHappensNow) {
  LevelMissions missions = TimeOnly(5.0F);  // a star challenge, with no star in the level
  LogLines log;
  LevelMissionsManager manager = Make(&missions, true, true, true);
  manager.Tick(false, 100.0F);
  EXPECT_TRUE(manager.LevelCompleted());
  EXPECT_TRUE(manager.TimeMissionStatus());
  EXPECT_FALSE(manager.TimeMissionFailed());
  EXPECT_TRUE(manager.ChallengeMissionStatus());
  EXPECT_FALSE(manager.StarOnMapChallengeCompleted());
  EXPECT_EQ(manager.GetChallengeMissionCheckBoxText(), "[STAR_COLLECTED]");
}

TEST_F(LevelMissionsManagerTest, AStarChallengeWithoutAStarIsLoggedAndUnattainable) {
  LevelMissions missions = TimeOnly(5.0F);
  LogLines log;
  LevelMissionsManager manager = Make(&missions);
  EXPECT_THAT(log.lines, ElementsAre("error: LevelMissionStartCollectible not found on level Level_03"));
  manager.OnLevelCompleted();
  EXPECT_FALSE(manager.ChallengeMissionStatus());

  // An inactive star does not count as the level's star.
  log.lines.clear();
  AddStar({0.0F, 0.0F}).gameObject().SetActive(false);
  // The manager is a temporary, because only what its construction logs is of interest.
  Make(&missions);
  EXPECT_EQ(log.lines.size(), 1U);

  // A tools challenge needs no star, and a level without missions looks for none.
  log.lines.clear();
  LevelMissions tools = ToolsChallenge({{ToolType::Bomb, 1}});
  Make(&tools);
  // With null missions, ticking and completing still work, each status stays false and the
  // challenge text is empty.
  LevelMissionsManager none = Make(nullptr);
  EXPECT_THAT(log.lines, IsEmpty());
  none.Tick(false, 1.0F);
  none.OnLevelCompleted();
  EXPECT_FALSE(none.TimeMissionStatus());
  EXPECT_FALSE(none.TimeMissionFailed());
  EXPECT_FALSE(none.ChallengeMissionStatus());
  EXPECT_EQ(none.LevelMissions(), nullptr);
  EXPECT_EQ(none.GetChallengeMissionCheckBoxText(), "");
}

// The challenge status is read from the star at each call and not latched: false at first, true
// once collected, false again after Restore. OnLevelCompleted is never called here, unlike for the
// time mission, which needs it.
TEST_F(LevelMissionsManagerTest, TheStarChallengeFollowsTheStar) {
  LevelMissions missions = TimeOnly(5.0F);
  LevelMissionStarCollectible& star = AddStar({2.0F, 1.0F});
  LevelMissionsManager manager = Make(&missions);
  EXPECT_FALSE(manager.ChallengeMissionStatus());
  // Star and cat are both children of the level, so equal local positions make them overlap.
  CatTouches({2.0F, 1.0F});
  ASSERT_TRUE(star.Collected());
  EXPECT_TRUE(manager.StarOnMapChallengeCompleted());
  EXPECT_TRUE(manager.ChallengeMissionStatus()) << "collected counts even before completion";
  // Undoing the start of the simulation brings the star back.
  star.Restore();
  EXPECT_FALSE(manager.ChallengeMissionStatus());
}

// Uses are the starting count minus the current one. Placing the only mine gives 1 - 0 = 1, which
// is over its limit of 0, and returning it gives 1 - 1 = 0 again.
TEST_F(LevelMissionsManagerTest, ToolUsesAreNetAgainstTheStartingAllowance) {
  LevelMissions missions = ToolsChallenge({{ToolType::Mine, 0}, {ToolType::Bomb, 1}});
  LevelMissionsManager manager = Make(&missions);
  EXPECT_TRUE(manager.ToolsUsageChallengeCompleted());
  EXPECT_EQ(manager.GetChallengeMissionCheckBoxText(), "[MINES] 0/0");

  toolbox.SubstractToolUseCount(ToolType::Mine, 1);  // a mine placed
  EXPECT_EQ(manager.GetUsesForTool(ToolType::Mine), 1);
  EXPECT_FALSE(manager.ToolsUsageChallengeCompleted());
  EXPECT_EQ(manager.GetChallengeMissionCheckBoxText(), "[MINES] 1/0");

  toolbox.AddToolUseCount(ToolType::Mine, 1);  // and picked up again
  EXPECT_TRUE(manager.ToolsUsageChallengeCompleted());

  // Every listed tool takes part, not only the one the text shows.
  toolbox.SubstractToolUseCount(ToolType::Bomb, 1);
  // One of two bombs spent equals the limit of 1 and passes. The second one makes 2 uses and fails
  // the challenge, although the text still shows the mines at 0/0.
  EXPECT_TRUE(manager.ToolsUsageChallengeCompleted());
  toolbox.SubstractToolUseCount(ToolType::Bomb, 1);
  EXPECT_FALSE(manager.ToolsUsageChallengeCompleted());
  EXPECT_EQ(manager.GetChallengeMissionCheckBoxText(), "[MINES] 0/0");
  manager.OnLevelCompleted();
  EXPECT_FALSE(manager.ChallengeMissionStatus());
}

TEST_F(LevelMissionsManagerTest, ToolsTheLevelDidNotStartWithCountNothing) {
  LevelMissions missions = ToolsChallenge({{ToolType::Portal, 0}});
  LevelMissionsManager manager = Make(&missions);
  EXPECT_EQ(manager.GetUsesForTool(ToolType::Portal), 0);
  EXPECT_EQ(manager.GetUsesForTool(ToolType::Eraser), 0) << "the eraser came with the sand: 1 at the start";
  // Stocking portals after the manager was built gives them no starting count, so spending two of
  // the three is not seen as use and the limit of 0 holds.
  toolbox.InitializeTools({{ToolType::Portal, 3}});
  toolbox.SubstractToolUseCount(ToolType::Portal, 2);
  EXPECT_EQ(manager.GetUsesForTool(ToolType::Portal), 0) << "added after the start";
  EXPECT_TRUE(manager.ToolsUsageChallengeCompleted());
  manager.OnLevelCompleted();
  EXPECT_TRUE(manager.ChallengeMissionStatus());

  // 300 at the start minus 180 left is 120, which also shows that the second InitializeTools left
  // the sand count alone.
  toolbox.SubstractToolUseCount(ToolType::Sand, 120);
  EXPECT_EQ(manager.GetUsesForTool(ToolType::Sand), 120);
}

// Both forms of "no tools" are tried, usage data that is absent and usage data with an empty list.
// Neither may pass merely because no limit was broken.
TEST_F(LevelMissionsManagerTest, AToolsChallengeWithoutToolsIsUnattainable) {
  for (std::optional<MissionChallengeToolsUsageData> usage :
       {std::optional<MissionChallengeToolsUsageData>{}, std::optional(MissionChallengeToolsUsageData{})}) {
    LevelMissions missions = ToolsChallenge({});
    missions.ChallengeToolsUsage = usage;
    LevelMissionsManager manager = Make(&missions);
    manager.OnLevelCompleted();
    EXPECT_FALSE(manager.ToolsUsageChallengeCompleted());
    EXPECT_FALSE(manager.ChallengeMissionStatus());
    EXPECT_EQ(manager.GetChallengeMissionCheckBoxText(), "");
  }
}

// The text is the tool's label, then net uses over allowed uses, as in 37 of 150 sand.
TEST_F(LevelMissionsManagerTest, CheckBoxTexts) {
  struct Case {
    ToolType tool;
    int32_t allowed;
    int32_t spent;
    const char* expected;
  };
  for (Case c : {Case{ToolType::Bomb, 2, 1, "[BOMBS] 1/2"}, Case{ToolType::Sand, 150, 37, "[SAND] 37/150"},
                 Case{ToolType::Eraser, 1, 0, "[ERASER] 0/1"}}) {
    SCOPED_TRACE(c.expected);
    LevelMissions missions = ToolsChallenge({{c.tool, c.allowed}});
    LevelMissionsManager manager = Make(&missions);
    if (c.spent > 0) toolbox.SubstractToolUseCount(c.tool, c.spent);
    EXPECT_EQ(manager.GetChallengeMissionCheckBoxText(), c.expected);
    EXPECT_EQ(manager.GetLevelCompletedCheckBoxText(), "[LEVEL_COMPLETED]");
    EXPECT_EQ(manager.GetTimeMissionCheckBoxText(), "[TIME_BEAT]");
    // What was spent goes back, so the next case's manager starts from the allowance set in SetUp.
    if (c.spent > 0) toolbox.AddToolUseCount(c.tool, c.spent);
  }
  AddStar({0.0F, 0.0F});
  LevelMissions star = TimeOnly(3.0F);
  EXPECT_EQ(Make(&star).GetChallengeMissionCheckBoxText(), "[STAR_COLLECTED]");
}

}  // namespace
}  // namespace game
