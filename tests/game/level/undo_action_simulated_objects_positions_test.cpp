/*
 * Drops bodies in a small physics scene and checks that undoing puts them back where they were
 * when the action was built. The order matters: place the bodies, construct the action, which
 * records them, and only then start the simulation and let frames pass. Undo then has to restore
 * pose, stillness and activity together, and the frames run afterwards show whether the physics
 * accepts the restored pose or overrides it.
 */
#include "game/level/undo_action_simulated_objects_positions.h"

#include <gtest/gtest.h>

#include "game/level/objects/destructible_world_object.h"
#include "game/level/objects/simulated_world_object.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace game {
namespace {

// Owns the physics scene for one test and so outlives the actions and references the test body
// makes from it.
struct UndoActionSimulatedObjectsPositionsTest : ::testing::Test {
  engine::testing::PhysicsScene physics;

  // Rotation goes in through the transform after the crate is made, and the crate's rigidbody is
  // handed to the simulated object explicitly, since the tests reach the body through that
  // component.
  SimulatedWorldObject& Body(const std::string& name, engine::Vector2 position, float rotation) {
    engine::GameObject& o = physics.Crate(position, {0.5F, 0.5F}, name);
    o.transform().SetRotation(rotation);
    auto& simulated = o.AddComponent<SimulatedWorldObject>();
    simulated.SetRigidbody2D(o.GetComponent<engine::Rigidbody2D>());
    return simulated;
  }
  static void StartAll(const std::vector<SimulatedWorldObject*>& objects) {
    for (SimulatedWorldObject* o : objects) o->StartSimulation();
  }
};

TEST_F(UndoActionSimulatedObjectsPositionsTest, PutsEachBodyBackFrozenWhereItWas) {
  physics.Ground({0.0F, -1.0F}, {20.0F, 1.0F});
  SimulatedWorldObject& tilted = Body("Tilted", {-2.0F, 3.0F}, 30.0F);
  SimulatedWorldObject& upright = Body("Upright", {2.0F, 1.0F}, 0.0F);
  physics.Frames(1);
  // The poses are recorded here, so the action must be built before StartAll; any later and it
  // would record bodies already moving.
  UndoActionSimulatedObjectsPositions action({&tilted, &upright});
  StartAll({&tilted, &upright});
  // A sideways push gives the body a velocity and a path of its own, so that both have something
  // to be reset from.
  tilted.Rigidbody2D()->SetVelocity({4.0F, 0.0F});
  physics.Frames(45);
  // Guards the test itself: had the body hardly moved, the checks after Undo would pass without
  // Undo doing anything.
  ASSERT_GT(engine::Vector2::Distance(tilted.transform().Position(), {-2.0F, 3.0F}), 1.0F);

  action.Undo();
  for (auto [object, position, rotation] : {std::tuple{&tilted, engine::Vector2{-2.0F, 3.0F}, 30.0F},
                                            std::tuple{&upright, engine::Vector2{2.0F, 1.0F}, 0.0F}}) {
    SCOPED_TRACE(object->gameObject().Name());
    auto& body = *object->Rigidbody2D();
    EXPECT_FALSE(body.Simulated());
    EXPECT_EQ(body.Velocity(), engine::Vector2{});
    EXPECT_EQ(object->transform().Position(), position);
    EXPECT_FLOAT_EQ(object->transform().Rotation(), rotation);
  }
  // The bodies stay put: the physics takes the Transform, not the pose it had.
  physics.Frames(10);
  EXPECT_EQ(tilted.transform().Position(), (engine::Vector2{-2.0F, 3.0F}));
  // The rigidbody keeps a pose of its own. If it still held the old one, the next steps would
  // carry the transform away again.
  EXPECT_EQ(tilted.Rigidbody2D()->Position(), (engine::Vector2{-2.0F, 3.0F}));
}

TEST_F(UndoActionSimulatedObjectsPositionsTest, BringsBackWhatAToolDestroyedAndSkipsWhatIsGone) {
  SimulatedWorldObject& box = Body("Box", {0.0F, 2.0F}, 0.0F);
  auto& destructible = box.gameObject().AddComponent<DestructibleWorldObject>();
  SimulatedWorldObject& gone = Body("Gone", {3.0F, 2.0F}, 0.0F);
  SimulatedWorldObject& kept = Body("Kept", {-3.0F, 2.0F}, 10.0F);
  physics.Frames(1);
  // The object to be removed sits in the middle of the list, so that the one behind it shows
  // whether Undo goes on after a record it cannot restore.
  UndoActionSimulatedObjectsPositions action({&box, &gone, &kept});
  StartAll({&box, &gone, &kept});
  physics.Frames(10);
  // This destruction merely deactivates the object, so it can be brought back. The scene's Destroy
  // below really removes one, and its reference must not be used after that.
  destructible.Destroy();
  EXPECT_FALSE(box.gameObject().ActiveSelf());
  physics.scene.Destroy(gone.gameObject());
  physics.Frames(10);
  // Makes sure that the object has left the scene before Undo meets its record.
  ASSERT_EQ(physics.scene.FindRoot("Gone"), nullptr);

  action.Undo();
  EXPECT_TRUE(box.gameObject().ActiveSelf()) << "an inactive object still exists";
  EXPECT_EQ(box.transform().Position(), (engine::Vector2{0.0F, 2.0F}));
  EXPECT_FALSE(box.Rigidbody2D()->Simulated());
  EXPECT_EQ(kept.transform().Position(), (engine::Vector2{-3.0F, 2.0F})) << "records after a missing one still run";
  // An object switched on again with its body still simulated would fall from (0, 2) within these
  // frames.
  physics.Frames(5);
  EXPECT_EQ(box.transform().Position(), (engine::Vector2{0.0F, 2.0F})) << "re-activated frozen";
}

TEST_F(UndoActionSimulatedObjectsPositionsTest, ADisposedActionHoldsNothing) {
  SimulatedWorldObject& box = Body("Box", {0.0F, 2.0F}, 0.0F);
  physics.Frames(1);
  UndoActionSimulatedObjectsPositions action({&box});
  action.Dispose();
  // Moved away from the recorded (0, 2), so that a record surviving Dispose would show by pulling
  // the box back.
  box.transform().SetPosition({1.0F, 1.0F});
  action.Undo();
  EXPECT_EQ(box.transform().Position(), (engine::Vector2{1.0F, 1.0F}));
}

}  // namespace
}  // namespace game
