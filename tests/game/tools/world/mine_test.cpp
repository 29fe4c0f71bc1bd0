/*
 * Checks a mine from its placement to its blast: when its body is switched on, how it settles on
 * sand, what sets it off, and which way it throws the target. MineTest ticks the sand and lets the
 * mine fall onto a stone floor, while MineLaunchTest hangs it without gravity over a block of sand
 * that stays put, so that hits and craters can be measured. In both, a frame runs after spawning
 * and the mine is then placed with OnToolUseSuccess. The tests tell that a mine went off by its
 * object becoming inactive, and Restore arms it again.
 */
#include "game/tools/world/mine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/rigidbody2d.h"
#include "tests/game/tools/world/world_tools_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::WorldToolsScene;

TEST(MineLaunchDirectionTest, SidewaysMotionDecidesAndOnlyNoSidewaysMotionAtAllLeavesItToTheLook) {
  struct Case {
    const char* name;
    float velocityX;
    float look;
    float direction;
  };
  // The smallest positive float. Three of them, though not equal to zero, must still count as
  // standing still, while -1e-20, which is vastly larger, must count as moving; a plain comparison
  // with zero would fail the first of these.
  const float tiny = std::numeric_limits<float>::denorm_min();
  const Case cases[] = {
      {"still, facing right", 0.0F, 1.0F, 1.0F},
      {"still, facing left", 0.0F, -1.0F, -1.0F},
      {"negative zero counts as still", -0.0F, -1.0F, -1.0F},
      {"a few smallest floats count as still", -3.0F * tiny, 1.0F, 1.0F},
      {"moving left while facing right", -0.001F, 1.0F, -1.0F},
      {"moving right while facing left", 0.001F, -1.0F, 1.0F},
      {"barely moving left", -1e-20F, 1.0F, -1.0F},
      {"fast, either look", 3.0F, -1.0F, 1.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The falling speed is the same in all cases, so only the sideways speed and the look can
    // change the answer.
    EXPECT_EQ(Mine::LaunchDirection({c.velocityX, -2.0F}, c.look), c.direction);
  }
}

struct MineTest : WorldToolsScene {
  Mine* mine = nullptr;
  engine::Rigidbody2D* body = nullptr;

  // A mine placed over a stone floor one unit deep, left to settle on it.
  void SetUp() override {
    WorldToolsScene::SetUp();
    // The world has 20 cells to a unit (160 cells over 8 units), so 20 rows put the surface at y
    // 1.0.
    Floor(20);
    // The sand has to tick in this fixture for the floor to carry the mine.
    tickSand = true;
    mine = &Spawn<Mine>(WorldToolTemplates::MineTemplate, {4.0F, 1.6F});
    body = mine->gameObject().GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    Frame();
    // Until this call the mine's body is not simulated, so the second of frames after it is the
    // time it has to fall and settle.
    mine->OnToolUseSuccess();
    Frames(30);
  }
  // The lower edge of the box collider, which is what rests on the floor. The tests allow 0.06
  // around the surface, a little more than one cell of 0.05.
  float MineBottom() const { return mine->gameObject().GetComponent<engine::BoxCollider2D>()->Bounds().y; }
};

TEST_F(MineTest, OncePlacedItFallsAndRestsOnTheSand) {
  EXPECT_TRUE(body->Simulated());
  EXPECT_NEAR(MineBottom(), 1.0F, 0.06F) << "on the floor's surface";
  EXPECT_NEAR(body->Velocity().y, 0.0F, 0.05F);
}

TEST_F(MineTest, DraggedItHangsStillAndPlacedAgainItFalls) {
  mine->OnToolPickUp();
  mine->transform().SetPosition({6.0F, 3.0F});
  Frames(10);
  EXPECT_FALSE(body->Simulated());
  // An exact comparison is right here: with the body switched off, neither gravity nor the floor
  // may move the mine at all.
  EXPECT_EQ(mine->transform().Position(), (engine::Vector2{6.0F, 3.0F}));
  mine->OnToolUseSuccess();
  Frames(30);
  EXPECT_NEAR(mine->transform().Position().x, 6.0F, 0.01F);
  EXPECT_NEAR(MineBottom(), 1.0F, 0.06F);
}

// A mine on the ground, whatever the ground's surface looks like where it lies, goes off under a
// target dropped on it: the sand edges that hold the mine must not catch the target above it.
TEST(MineOnGroundTest, ATargetDroppedOnAMineLyingOnTheGroundSetsItOff) {
  struct Case {
    const char* name;
    int tuftEvery;    // columns between one- and two-cell tufts on the floor; 0 for none
    float placedAtY;  // the mine's position when placed (the floor's surface is at 1.0)
  };
  const Case cases[] = {
      {"flat stone", 0, 1.6F},
      {"tufts of grass under it", 3, 1.6F},
      {"placed a little into the ground", 0, 0.95F},
      {"placed into tufted ground", 2, 1.0F},
      {"placed among the tufts", 3, 1.18F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case. The empty TestBody makes the fixture a concrete type, and since
    // GoogleTest does not run this object itself, SetUp and TearDown are called by hand.
    struct Scene : WorldToolsScene {
      void TestBody() override {}
    } scene;
    scene.SetUp();
    scene.Floor(20);
    // Tufts alternate between one and two cells: with one every 3 columns, column 0 gets one cell,
    // column 3 two and column 6 one again, so the mine lies on uneven ground.
    if (c.tuftEvery > 0)
      for (int x = 0; x < WorldToolsScene::Width; x += c.tuftEvery)
        for (int y = 20; y < 20 + 1 + (x / c.tuftEvery) % 2; ++y) scene.sand.Put(x, y, GrainType::Static);
    scene.tickSand = true;
    auto& mine = scene.Spawn<Mine>(WorldToolTemplates::MineTemplate, {4.0F, c.placedAtY});
    scene.Frame();
    mine.OnToolUseSuccess();
    scene.Frames(30);
    engine::GameObject& target = scene.Target({4.0F, 3.0F});
    // Targets are made to float; this one has to fall onto the mine.
    target.GetComponent<engine::Rigidbody2D>()->SetGravityScale(1.0F);
    // Stops at the blast or after 60 frames, two seconds, so a mine that never goes off fails the
    // check below and does not hang the test.
    for (int i = 0; i < 60 && mine.gameObject().ActiveSelf(); ++i) scene.Frame();
    EXPECT_FALSE(mine.gameObject().ActiveSelf()) << "the target came to rest at y "
                                                 << target.transform().Position().y << " over the mine at "
                                                 << mine.transform().Position().y;
    scene.TearDown();
  }
}

TEST(MineAloneTest, ANewMineIsHeldStillUntilPlacedOrTheLevelsDelayIsOver) {
  engine::testing::PhysicsScene physics;
  // Both mines are built by hand, without the template, and differ only in the flag for starting
  // by themselves.
  auto make = [&](bool simulateAtStart) -> engine::Rigidbody2D& {
    engine::GameObject& object = physics.scene.CreateObject("Mine");
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    object.AddComponent<engine::CircleCollider2D>();
    object.AddComponent<Mine>().SetSimulateAtStart(simulateAtStart);
    return body;
  };
  engine::Rigidbody2D& tool = make(false);
  engine::Rigidbody2D& levels = make(true);
  EXPECT_FALSE(tool.Simulated());
  EXPECT_FALSE(levels.Simulated());
  physics.Frames(2);  // 0.067 s
  EXPECT_FALSE(levels.Simulated());
  // Five frames make 0.167 s in all, past the 0.1 s delay.
  physics.Frames(3);
  EXPECT_TRUE(levels.Simulated()) << "0.1 s after it woke";
  EXPECT_FALSE(tool.Simulated()) << "a tool's mine waits for its placement";
  physics.scene.Clear();
}

struct MineLaunchTest : WorldToolsScene {
  Mine* mine = nullptr;

  // A mine hanging in the air (its body switched on, without gravity) with sand under it.
  void SetUp() override {
    WorldToolsScene::SetUp();
    // Cells 60 to 99 and rows 0 to 35 fill x 3 to 5 up to y 1.8, just below the mine at y 2.
    Block(60, 0, 100, 36);
    mine = &Spawn<Mine>(WorldToolTemplates::MineTemplate, {4.0F, 2.0F});
    Frame();
    // Gravity goes off before the placement switches the body on, otherwise the mine would start
    // to fall.
    mine->gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0F);
    mine->OnToolUseSuccess();
    Frame();
  }
  engine::Rigidbody2D& BodyOf(engine::GameObject& object) { return *object.GetComponent<engine::Rigidbody2D>(); }
};

TEST_F(MineLaunchTest, TheTargetIsThrownUpAndTheWayItMovedOrFaces) {
  struct Case {
    const char* name;
    float startX;
    float velocityX;
    float look;
    float direction;
  };
  const Case cases[] = {
      {"standing still, facing right", 4.0F, 0.0F, 1.0F, 1.0F},
      {"standing still, facing left", 4.0F, 0.0F, -1.0F, -1.0F},
      {"coming from the right, moving left", 5.0F, -3.0F, 1.0F, -1.0F},
      {"coming from the left, moving right", 3.0F, 3.0F, -1.0F, 1.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left the mine inactive after its blast; switching the object on arms it
    // again.
    mine->gameObject().SetActive(true);
    engine::GameObject& target = Target({c.startX, 2.6F}, c.look);
    // A target without sideways speed is sent down onto the mine, so its x speed is zero when it
    // is caught. The others come in level from one unit away and, at 3 units a second, need about
    // ten of the 30 frames.
    BodyOf(target).SetVelocity({c.velocityX, c.velocityX == 0.0F ? -2.0F : 0.0F});
    for (int i = 0; i < 30 && mine->gameObject().ActiveSelf(); ++i) Frame();
    ASSERT_FALSE(mine->gameObject().ActiveSelf()) << "the mine went off";
    engine::Vector2 launch = BodyOf(target).Velocity();
    // The launch replaces the speed the target came with: entering at 3 or -3 adds nothing to the
    // sideways value.
    EXPECT_FLOAT_EQ(launch.x, WorldToolTemplates::MineHorizontalForce * c.direction);
    EXPECT_FLOAT_EQ(launch.y, WorldToolTemplates::MineVerticalForce);
    // The thrown target goes, and a frame passes, before the next case puts in its own.
    physics.scene.Destroy(target);
    Frame();
  }
}

TEST_F(MineLaunchTest, GoingOffItBlowsAScorchedHoleAndTheBigCatIsShockedFromTheOtherSide) {
  int grains = GrainsIn(60, 0, 100, 36);
  engine::GameObject& target = Target({4.3F, 2.7F});
  BodyOf(target).SetVelocity({0.0F, -2.0F});
  Frames(10);
  ASSERT_FALSE(mine->gameObject().ActiveSelf());
  EXPECT_LT(GrainsIn(60, 0, 100, 36), grains - 50) << "the sand under the mine was blasted";
  // A grain counts as scorched when its red is more than 0.1 below that of plain sand; emptied
  // cells give null and are passed over.
  bool scorched = false;
  for (int x = 60; x < 100; ++x)
    for (int y = 0; y < 36; ++y)
      if (Grain* g = sand.At(x, y); g != nullptr && g->Color().r < testing::Sand.r - 0.1F) scorched = true;
  EXPECT_TRUE(scorched);
  EXPECT_EQ(SoundsPlaying(), 1);
  // The target is right of the middle of the world, so the big cat looks in from the left.
  EXPECT_THAT(bigCat.calls, ElementsAre(testing::RecordingBigCat::Call{CatFace::FaceType::Shocked, -1, false}));
  engine::GameObject* blast = physics.scene.FindRoot("Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->transform().LocalScale().x, mine->ExplosionRadius());
}

TEST_F(MineLaunchTest, OtherBodiesAndATaggedBodyThatIsNoTargetLeaveItArmed) {
  engine::GameObject& crate = physics.Ball({4.0F, 2.6F}, 0.25F, "Crate");
  crate.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0F);
  // It carries the target's tag but no TargetObject, so the tag alone must not set the mine off.
  // The crate has neither.
  engine::GameObject& impostor = physics.Ball({4.2F, 2.6F}, 0.2F, "Impostor");
  impostor.SetTag(Tags::GoalTarget);
  impostor.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0F);
  Frames(5);
  EXPECT_TRUE(mine->gameObject().ActiveSelf());
  EXPECT_FALSE(mine->Triggered());
  EXPECT_THAT(bigCat.calls, IsEmpty());
}

TEST_F(MineLaunchTest, AnUndoBetweenTheCatchAndTheLaunchCallsItOff) {
  engine::GameObject& target = Target({4.0F, 2.4F});
  // Only physics is stepped, not a whole Frame, which stops the test between the catch and the
  // launch.
  physics.Steps(1);
  ASSERT_TRUE(mine->Triggered());
  // The undo of the start stops and puts back the mine (and the target) before the next step.
  engine::Rigidbody2D& mineBody = BodyOf(mine->gameObject());
  mineBody.SetSimulated(false);
  mine->Restore();
  // The target is switched off as well, so that the mine cannot catch it again during the next
  // frame.
  BodyOf(target).SetSimulated(false);
  Frame();
  EXPECT_FALSE(mine->Triggered());
  EXPECT_TRUE(mine->gameObject().ActiveSelf());
  EXPECT_EQ(BodyOf(target).Velocity(), (engine::Vector2{})) << "no launch kept for the next start";
  EXPECT_THAT(bigCat.calls, IsEmpty());
  // Switched on again a frame later, it catches the target once more.
  BodyOf(target).SetSimulated(true);
  Frames(3);
  EXPECT_FALSE(mine->gameObject().ActiveSelf());
}

TEST_F(MineLaunchTest, RestoredAfterGoingOffItCanGoOffAgain) {
  engine::GameObject& first = Target({4.0F, 2.4F});
  Frames(3);
  ASSERT_FALSE(mine->gameObject().ActiveSelf());
  // With the first target gone, only the second one can cause the second blast.
  physics.scene.Destroy(first);
  Frame();
  mine->Restore();
  Frames(2);
  // Restore alone is enough: the mine's body is simulated again within two frames, without another
  // placement.
  EXPECT_TRUE(BodyOf(mine->gameObject()).Simulated());
  Target({4.0F, 2.4F});
  Frames(3);
  EXPECT_FALSE(mine->gameObject().ActiveSelf());
  EXPECT_EQ(bigCat.calls.size(), 2U);
}

}  // namespace
}  // namespace game
