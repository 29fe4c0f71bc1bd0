/*
 * Checks that a target remembers its body's velocity from before the latest physics step, and that
 * it reads its look direction from the scale of its graphics child.
 */
#include "game/level/objects/target_object.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace game {
namespace {

TEST(TargetObjectTest, KeepsTheVelocityOfTheLastPhysicsStep) {
  engine::testing::PhysicsScene physics;
  engine::GameObject& cat = physics.Ball({0.0F, 5.0F});
  auto& target = cat.AddComponent<TargetObject>();
  EXPECT_EQ(target.Rigidbody2D(), cat.GetComponent<engine::Rigidbody2D>());
  physics.Frames(3);
  // Read before the step that follows: one fixed step's gravity behind the body.
  engine::Vector2 now = target.Rigidbody2D()->Velocity();
  EXPECT_LT(target.LastVelocity().y, 0.0F);
  // Falling makes the body's y velocity more negative with each step, so adding one step of
  // gravity back gives the value before it.
  EXPECT_NEAR(target.LastVelocity().y, now.y + 9.81F * engine::Time::FixedDeltaTime, 1e-3);
}

TEST(TargetObjectTest, LooksTheWayItsGraphicsAreScaled) {
  engine::GameObject cat("Cat");
  auto& target = cat.AddComponent<TargetObject>();
  EXPECT_FLOAT_EQ(target.GetLookDirection(), 1.0F) << "no graphics: the default way";
  engine::GameObject& graphics = cat.CreateChild("Graphics");
  // A mirrored child under another name must not turn the cat; only the one named Graphics counts.
  cat.CreateChild("Other").transform().SetLocalScale({-1.0F, 1.0F});
  EXPECT_FLOAT_EQ(target.GetLookDirection(), 1.0F);
  graphics.transform().SetLocalScale({-1.0F, 1.0F});
  EXPECT_FLOAT_EQ(target.GetLookDirection(), -1.0F);
}

}  // namespace
}  // namespace game
