/*
 * Runs small scenes through the physics world and compares positions, velocities, masses and sleep
 * states with values worked out from geometry and elapsed time. The fixture tests take their
 * scene, world and builders from PhysicsScene, advance by whole frames or by bare physics steps,
 * and read the outcome from transforms and rigid bodies. Several change a transform, layer, shape
 * or on/off state between steps and check that the simulation takes it up. The last test builds
 * one pile twice, each in a new world, and compares the final states byte by byte.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

struct PhysicsWorldTest : ::testing::Test, PhysicsScene {};

TEST_F(PhysicsWorldTest, DynamicBoxFallsOntoStaticBoxAndRestsWithItsTransformFollowing) {
  Ground({0.0F, -1.0F}, {10.0F, 1.0F});
  GameObject& crate = Crate({0.0F, 2.0F});
  auto& body = *crate.GetComponent<Rigidbody2D>();
  Frames(30);  // one second through the scene's fixed steps
  EXPECT_LT(crate.transform().Position().y, 1.0F) << "it falls";
  Frames(60);
  // Ground top at -0.5, half the crate 0.25; Box2D keeps about a centimetre of skin.
  EXPECT_NEAR(crate.transform().Position().y, -0.25F, 0.03F);
  EXPECT_NEAR(crate.transform().Position().x, 0.0F, 1e-4F);
  EXPECT_NEAR(body.Velocity().y, 0.0F, 1e-3F);
  // Compared exactly: the transform takes the body's position as it is, with no tolerance for
  // drift between them.
  EXPECT_EQ(crate.transform().Position(), body.Position());
  Seconds(2.0F);
  EXPECT_TRUE(body.IsSleeping());
}

TEST_F(PhysicsWorldTest, MovingTheTransformTeleportsTheBodyAndWakesIt) {
  Ground({0.0F, -1.0F}, {10.0F, 1.0F});
  GameObject& crate = Crate({0.0F, 0.0F});
  auto& body = *crate.GetComponent<Rigidbody2D>();
  // Long enough for the crate to drop 0.25, settle and fall asleep, which the wake-up check
  // depends on.
  Seconds(4.0F);
  ASSERT_TRUE(body.IsSleeping());
  crate.transform().SetPosition({3.0F, 3.0F});
  Steps(1);
  EXPECT_NEAR(body.Position().x, 3.0F, 1e-5F);
  EXPECT_LT(body.Position().y, 3.0F) << "woken, it starts falling from the new place";
  // One step from rest covers only a tiny drop, so a lower value would mean that more than the
  // teleport and one step had happened.
  EXPECT_GT(body.Position().y, 2.9F);
}

TEST_F(PhysicsWorldTest, SimulatedOffFreezesTheBodyWithItsStateAndOnResumes) {
  GameObject& crate = Crate({0.0F, 0.0F});
  auto& body = *crate.GetComponent<Rigidbody2D>();
  Steps(10);
  body.SetSimulated(false);
  Vector2 frozenAt = crate.transform().Position();
  Vector2 frozenVelocity = body.Velocity();
  // The freeze has to catch a moving body; with a velocity near zero the comparisons below would
  // prove little.
  ASSERT_LT(frozenVelocity.y, -1.0F);
  Steps(20);
  EXPECT_EQ(crate.transform().Position(), frozenAt);
  EXPECT_EQ(body.Velocity(), frozenVelocity);
  EXPECT_EQ(world.OverlapPoint(frozenAt), nullptr) << "a body that is not simulated is out of the world";

  // Game code may place a frozen body (an undo does); it resumes from there.
  crate.transform().SetPosition({1.0F, 5.0F});
  body.SetSimulated(true);
  Steps(1);
  EXPECT_NEAR(body.Position().x, 1.0F, 1e-5F);
  // One step at the old speed must show in the distance. If the frozen velocity were -2, the bound
  // would be 5 - 2 * 0.02 * 0.9 = 4.964, which a body restarted from rest would hardly reach.
  EXPECT_LT(body.Position().y, 5.0F + frozenVelocity.y * Time::FixedDeltaTime * 0.9F);
  EXPECT_LT(body.Velocity().y, frozenVelocity.y) << "the old velocity carries on, gravity adds to it";
}

TEST_F(PhysicsWorldTest, ARestingBodyPutBackWhileSwitchedOffFallsFromThereWhenSwitchedOn) {
  struct Case {
    const char* name;
    // Switches the object off or on in the case's own way; the rest of the scenario is the same
    // for both.
    std::function<void(GameObject&, bool)> turn;
  };
  const Case cases[] = {
      {"simulated", [](GameObject& o, bool on) { o.GetComponent<Rigidbody2D>()->SetSimulated(on); }},
      {"active", [](GameObject& o, bool on) { o.SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one fixture, so the previous ground and crate must go first.
    scene.Clear();
    Ground({0.0F, -1.0F}, {10.0F, 1.0F});
    GameObject& crate = Crate({0.0F, 0.0F});
    Seconds(4.0F);
    ASSERT_TRUE(crate.GetComponent<Rigidbody2D>()->IsSleeping());
    c.turn(crate, false);
    crate.transform().SetPosition({0.0F, 3.0F});  // as an undo puts things back
    Steps(5);
    c.turn(crate, true);
    Seconds(0.5F);
    // The body was asleep when it was switched off. If it came back still asleep, it would hang at
    // y = 3.
    EXPECT_LT(crate.transform().Position().y, 2.0F);
  }
}

TEST_F(PhysicsWorldTest, IgnoredLayerPairsPassThroughEachOther) {
  PhysicsLayers::IgnoreLayerCollision(PhysicsLayers::Sand, PhysicsLayers::Target);
  Ground({0.0F, -1.0F}, {10.0F, 1.0F}).SetLayer(PhysicsLayers::Sand);
  GameObject& crate = Crate({0.0F, 0.0F});
  // The layer changes after the collider exists, so the filter must follow the object and not just
  // its state at creation.
  crate.SetLayer(PhysicsLayers::Target);
  GameObject& other = Crate({2.0F, 0.0F}, {0.5F, 0.5F}, "Other");  // Default still collides with Sand
  Seconds(1.5F);
  // The ground spans -1.5 to -0.5, so below -3 the crate has passed right through it, while the
  // other crate rests on the same ground.
  EXPECT_LT(crate.transform().Position().y, -3.0F);
  EXPECT_NEAR(other.transform().Position().y, -0.25F, 0.03F);
}

TEST_F(PhysicsWorldTest, LayerAndMatrixChangesAtRunTimeArePickedUp) {
  PhysicsLayers::IgnoreLayerCollision(PhysicsLayers::Sand, PhysicsLayers::Target);
  GameObject& ground = Ground({0.0F, -1.0F}, {10.0F, 1.0F});
  GameObject& crate = Crate({0.0F, 0.0F});
  crate.SetLayer(PhysicsLayers::Target);
  Seconds(1.0F);
  ASSERT_NEAR(crate.transform().Position().y, -0.25F, 0.03F) << "Default and Target collide";
  // The crate is already resting on the ground, so the change has to end an existing contact, not
  // just prevent a new one.
  ground.SetLayer(PhysicsLayers::Sand);
  Seconds(1.0F);
  EXPECT_LT(crate.transform().Position().y, -2.0F) << "the ground's new layer ignores the crate";

  PhysicsLayers::IgnoreLayerCollision(PhysicsLayers::Sand, PhysicsLayers::Target, false);
  crate.transform().SetPosition({0.0F, 0.5F});
  // A teleport keeps the velocity, and the crate has been falling for a while; clearing it makes
  // the landing a gentle drop from just above the ground.
  crate.GetComponent<Rigidbody2D>()->SetVelocity({});
  Seconds(1.5F);
  EXPECT_NEAR(crate.transform().Position().y, -0.25F, 0.03F) << "restored in the matrix, it lands again";
}

TEST_F(PhysicsWorldTest, KinematicMovePositionArrivesInOneStepAndPushesDynamicBodies) {
  GameObject& paddle = Object("Paddle", {0.0F, 0.0F});
  paddle.AddComponent<BoxCollider2D>().SetSize({0.5F, 0.5F});
  auto& kinematic = paddle.AddComponent<Rigidbody2D>();
  kinematic.SetBodyType(BodyType::Kinematic);
  GameObject& crate = Crate({1.0F, 0.0F});
  // Without gravity the crate stays level with the paddle instead of dropping out of its path.
  crate.GetComponent<Rigidbody2D>()->SetGravityScale(0.0F);
  kinematic.MovePosition({0.2F, 0.0F});
  Steps(1);
  EXPECT_NEAR(paddle.transform().Position().x, 0.2F, 1e-5F);
  EXPECT_EQ(kinematic.Velocity(), Vector2{}) << "the move leaves the velocity as it was";
  for (int i = 2; i <= 40; ++i) {
    // The targets advance by 0.1 a step: 0.2 again at i = 2, 0.3 at i = 3 and 4.0 at i = 40.
    kinematic.MovePosition({0.2F * static_cast<float>(i) * 0.5F, 0.0F});
    Steps(1);
  }
  EXPECT_NEAR(paddle.transform().Position().x, 4.0F, 1e-4F);
  // The paddle's right edge ends at 4.25, so a crate pushed ahead has its centre near 4.5 or
  // beyond; 4.2 leaves some slack.
  EXPECT_GT(crate.transform().Position().x, 4.2F) << "the crate was pushed ahead";
}

TEST_F(PhysicsWorldTest, ColliderOnAChildRidesOnTheParentsBody) {
  GameObject& cart = Object("Cart", {0.0F, 5.0F});
  auto& body = cart.AddComponent<Rigidbody2D>();
  GameObject& wheel = cart.CreateChild("Wheel");
  wheel.transform().SetLocalPosition({1.0F, 0.0F});
  auto& box = wheel.AddComponent<BoxCollider2D>();
  box.SetSize({1.0F, 2.0F});
  box.SetDensity(3.0F);
  EXPECT_EQ(box.AttachedRigidbody(), &body);
  // Area 1 * 2 times density 3 gives 6.
  EXPECT_NEAR(body.Mass(), 6.0F, 1e-4F) << "mass from the child's area and density";
  Steps(10);
  float y = cart.transform().Position().y;
  EXPECT_LT(y, 5.0F);
  Rect bounds = box.Bounds();
  EXPECT_NEAR(bounds.Center().x, 1.0F, 1e-4F);
  EXPECT_NEAR(bounds.Center().y, y, 1e-4F);
  body.SetMass(2.0F);
  EXPECT_FLOAT_EQ(body.Mass(), 2.0F);
  // The new area of 4 at density 3 would make the mass 12 if it were worked out again.
  box.SetSize({2.0F, 2.0F});
  Steps(1);
  EXPECT_FLOAT_EQ(body.Mass(), 2.0F) << "a mass set by hand survives a shape change";
}

TEST_F(PhysicsWorldTest, ForcesAndVelocitiesUseTheEnginesUnits) {
  GameObject& puck = Ball({0.0F, 0.0F}, 0.5F);
  auto& body = *puck.GetComponent<Rigidbody2D>();
  body.SetGravityScale(0.0F);
  body.SetMass(2.0F);
  body.AddForce({4.0F, 0.0F}, ForceMode2D::Impulse);
  // Impulse 4 over mass 2 gives 2 units a second, and it shows at once, before any step.
  EXPECT_NEAR(body.Velocity().x, 2.0F, 1e-5F);
  body.SetAngularVelocity(90.0F);
  Steps(50);
  EXPECT_NEAR(puck.transform().Position().x, 2.0F, 1e-3F);
  // Angular drag 0.05 slows the spin a little over the second.
  EXPECT_NEAR(puck.transform().Rotation(), 90.0F, 4.0F);
  EXPECT_LT(body.AngularVelocity(), 90.0F);
  // Drag of 0.05 over one second leaves about e^-0.05 = 0.951 of the spin, near 85.6 degrees a
  // second.
  EXPECT_GT(body.AngularVelocity(), 85.0F);
}

// The same scene stepped twice must end bit for bit in the same state.
TEST(PhysicsDeterminismTest, TheSamePileSettlesIdenticallyEveryRun) {
  // The whole scene lives inside the lambda, so each run starts from a new world. Only plain
  // floats leave it, because the body pointers die with the scene.
  auto run = [] {
    PhysicsScene s;
    s.Ground({0.0F, -3.0F}, {16.0F, 1.0F});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
      // Four staggered columns, each body 0.45 higher than the last: i = 5 starts at x = -0.23, y
      // = 2.25. Boxes and balls alternate, so the pile mixes both kinds of contact.
      Vector2 at{static_cast<float>(i % 4) * 0.37F - 0.6F, static_cast<float>(i) * 0.45F};
      GameObject& o = i % 2 == 0 ? s.Crate(at, {0.4F, 0.3F}) : s.Ball(at, 0.2F);
      bodies.push_back(o.GetComponent<Rigidbody2D>());
    }
    s.Seconds(3.0F);
    std::vector<float> state;
    for (auto* b : bodies) state.insert(state.end(), {b->Position().x, b->Position().y, b->Rotation()});
    return state;
  };
  std::vector<float> first = run();
  std::vector<float> second = run();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace engine
