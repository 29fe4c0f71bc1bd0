/*
 * Checks that a simulated object holds the rigidbody it was given still from the first frame,
 * releases it on StartSimulation and freezes it again on StopSimulation. Freezing also zeroes the
 * velocities, so no earlier motion returns on release. With no body, or one since destroyed, the
 * calls do nothing.
 */
#include "game/level/objects/simulated_world_object.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace game {
namespace {

TEST(SimulatedWorldObjectTest, FrozenFromTheFirstFrameUntilTheSimulationStarts) {
  engine::testing::PhysicsScene physics;
  engine::GameObject& crate = physics.Crate({0.0F, 2.0F});
  auto& body = *crate.GetComponent<engine::Rigidbody2D>();
  body.SetVelocity({3.0F, 1.0F});
  body.SetAngularVelocity(90.0F);
  crate.AddComponent<SimulatedWorldObject>().SetRigidbody2D(&body);
  physics.Frames(10);
  EXPECT_FALSE(body.Simulated());
  EXPECT_EQ(body.Velocity(), engine::Vector2{});
  EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0F);
  EXPECT_EQ(crate.transform().Position(), (engine::Vector2{0.0F, 2.0F}));

  crate.GetComponent<SimulatedWorldObject>()->StartSimulation();
  physics.Frames(10);
  EXPECT_TRUE(body.Simulated());
  // Ten frames are a third of a second, in which the crate falls about 0.5 from its height of 2.
  // Had the sideways speed of 3 been kept, x would now be near 1.
  EXPECT_LT(crate.transform().Position().y, 1.8F) << "falls once released";
  EXPECT_NEAR(crate.transform().Position().x, 0.0F, 1e-4) << "with no velocity kept from before";

  crate.GetComponent<SimulatedWorldObject>()->StopSimulation();
  EXPECT_FALSE(body.Simulated());
  EXPECT_EQ(body.Velocity(), engine::Vector2{});
}

TEST(SimulatedWorldObjectTest, WithoutABodyStartAndStopDoNothing) {
  engine::testing::PhysicsScene physics;
  engine::GameObject& crate = physics.Crate({0.0F, 2.0F});
  auto& simulated = physics.Object("Marker", {1.0F, 1.0F}).AddComponent<SimulatedWorldObject>();
  physics.Frames(1);
  simulated.StartSimulation();
  simulated.StopSimulation();
  EXPECT_EQ(simulated.Rigidbody2D(), nullptr);
  EXPECT_TRUE(crate.GetComponent<engine::Rigidbody2D>()->Simulated()) << "another object's body is not touched";
  // A body destroyed since it was given counts as none.
  simulated.SetRigidbody2D(crate.GetComponent<engine::Rigidbody2D>());
  physics.scene.Destroy(crate);
  physics.scene.EndFrame();
  // The getter has to answer null instead of the stale pointer, and the stop after it must not
  // reach for the body that is gone.
  EXPECT_EQ(simulated.Rigidbody2D(), nullptr);
  simulated.StopSimulation();
}

}  // namespace
}  // namespace game
