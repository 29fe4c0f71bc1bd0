/*
 * Runs a grain world and a rigid body in lockstep and checks where a crate ends up once sand
 * covers it. The fixture builds the floor and lets the crate settle; each test then records its
 * position, drops the same block of sand, advances frames and compares. The cases differ in
 * whether the body is simulated while the sand falls and whether sand is dug away afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../sand/sand_test_world.h"
#include "tests/game/game_frame.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/sand_view/sand_colliders_generator.h"

namespace game {
namespace {

// A 160 x 120 cell world over (0, 0)-(8, 6) with a pinned floor up to y = 1, and a 0.6 crate
// resting on it at x = 4: sand lands round and through it, since grains do not see bodies.
struct SandBuryingTest : ::testing::Test {
  testing::TestWorld sand{160, 120};
  engine::Scene scene;
  // Built from the scene, so the scene has to stay declared above it.
  engine::PhysicsWorld physics{scene};
  engine::Container container;
  engine::GameObject* crate = nullptr;
  engine::Rigidbody2D* body = nullptr;

  void SetUp() override {
    container.BindInstance(sand.world);
    for (int x = 0; x < 160; ++x)
      for (int y = 0; y < 20; ++y) sand.Put(x, y, GrainType::Pinned);
    auto object = std::make_unique<engine::GameObject>("Crate");
    // Half of 0.6 below 1.35 puts the underside at 1.05, one 0.05 cell above the floor, so the
    // crate has to settle before a test records its start.
    object->transform().SetPosition({4.0F, 1.35F});
    object->AddComponent<engine::BoxCollider2D>().SetSize({0.6F, 0.6F});
    body = &object->AddComponent<engine::Rigidbody2D>();
    object->AddComponent<SandCollidersGenerator>();
    crate = &container.Instantiate(std::move(object), scene);
    Frames(20);  // settles on the floor
  }
  void Frames(int n) { testing::RunLockstepFrames(scene, physics, sand.world, n); }
  void DropBlock() {
    // In world units the block spans x = 2 to 6 and y = 2 to 4: it starts above the crate's top,
    // near 1.6, and reaches well past both its sides.
    for (int x = 40; x < 120; ++x)
      for (int y = 40; y < 80; ++y) sand.Put(x, y);
  }
  engine::Vector2 Position() const { return crate->transform().Position(); }
};

TEST_F(SandBuryingTest, ACrateBuriedWhileFrozenStaysWhereItLiesOnceReleased) {
  engine::Vector2 start = Position();
  body->SetSimulated(false);
  DropBlock();
  Frames(120);
  body->SetSimulated(true);
  Frames(150);
  EXPECT_NEAR(Position().x, start.x, 0.05F);
  EXPECT_NEAR(Position().y, start.y, 0.05F);
  EXPECT_LT(std::fabs(crate->transform().Rotation()), 3.0F);
}

TEST_F(SandBuryingTest, SandDroppedOnARestingCrateBuriesIt) {
  engine::Vector2 start = Position();
  DropBlock();
  Frames(270);
  EXPECT_NEAR(Position().x, start.x, 0.05F);
  EXPECT_NEAR(Position().y, start.y, 0.05F) << "neither thrown out nor sunk through the floor";
}

TEST_F(SandBuryingTest, DiggingABuriedCrateOutDownToItsMiddleLetsTheSandUnderItLiftIt) {
  engine::Vector2 start = Position();
  DropBlock();
  Frames(120);
  {
    std::lock_guard lock(SandWorldPro::syncLock);
    // Rows 20 to 24 stay, so sand is left up to y = 1.25 while the resting crate spans about 1.0
    // to 1.6. The lock covers the digging only and is released before the frames run.
    for (int x = 60; x < 100; ++x)
      for (int y = 20; y < 120; ++y)
        if (Cell* cell = sand.world.GetCell(x, y); cell->Taken() && y >= 25) cell->RemoveGrain();
  }
  Frames(90);
  EXPECT_GT(Position().y, start.y + 0.1F) << "the sand left inside its lower part lifts it";
  EXPECT_NEAR(Position().x, start.x, 0.3F);
}

}  // namespace
}  // namespace game
