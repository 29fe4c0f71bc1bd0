// Orders of creation and destruction; run under AddressSanitizer to catch dangling bodies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using testing::LoggedErrors;
using testing::PhysicsScene;
using testing::ReportLog;

// PhysicsScene comes in as a second base class, so the tests use scene, world and the builders by
// their bare names, and each test starts with a scene and world of its own.
struct PhysicsLifetimeTest : ::testing::Test, PhysicsScene {};

TEST_F(PhysicsLifetimeTest, AColliderDestroyedBeforeItsBodyLeavesTheBodyFalling) {
  Ground({0.0F, -1.0F}, {10.0F, 1.0F});
  GameObject& crate = Crate({0.0F, 0.0F});
  Frames(30);
  // One body is the ground collider's own static one, the other belongs to the crate's rigid body.
  ASSERT_EQ(world.BodyCount(), 2);
  // Only the collider component goes here. The removal needs a whole frame, because a bare physics
  // step does not reach the scene's EndFrame.
  scene.Destroy(*crate.GetComponent<Collider2D>());
  Frames(30);
  EXPECT_EQ(world.BodyCount(), 2);
  EXPECT_LT(crate.transform().Position().y, -1.0F) << "without a shape it falls through the ground";
  EXPECT_FLOAT_EQ(crate.GetComponent<Rigidbody2D>()->Mass(), 1.0F) << "a dynamic body keeps some mass";
  scene.Destroy(crate);
  Frames(1);
  EXPECT_EQ(world.BodyCount(), 1);
}

TEST_F(PhysicsLifetimeTest, ABodyDestroyedBeforeItsColliderLeavesAStaticCollider) {
  GameObject& shelf = Crate({0.0F, 0.0F}, {2.0F, 0.5F}, "Shelf");
  // Without this the shelf would drop during the frame that removes its body, and the resting
  // height checked below would be off.
  shelf.GetComponent<Rigidbody2D>()->SetGravityScale(0.0F);
  scene.Destroy(*shelf.GetComponent<Rigidbody2D>());
  Frames(1);
  auto& collider = *shelf.GetComponent<Collider2D>();
  EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
  EXPECT_EQ(world.BodyCount(), 1) << "the collider's own static body";
  GameObject& crate = Crate({0.0F, 1.0F});
  Frames(60);
  // The shelf is 0.5 high and centred on 0, so its top is at 0.25; half the crate adds 0.25, which
  // gives 0.5.
  EXPECT_NEAR(crate.transform().Position().y, 0.5F, 0.03F) << "the crate rests on what is left";
  scene.Destroy(shelf);
  Frames(1);
  EXPECT_EQ(world.BodyCount(), 1);
}

TEST_F(PhysicsLifetimeTest, AColliderAddedBeforeItsRigidbodyIsCarriedByIt) {
  GameObject& o = Object("Crate", {0.0F, 0.0F});
  o.AddComponent<BoxCollider2D>();
  auto& body = o.AddComponent<Rigidbody2D>();
  // No step runs between adding the body and these checks, so AddComponent itself must hand the
  // collider over from its static body.
  EXPECT_EQ(o.GetComponent<Collider2D>()->AttachedRigidbody(), &body);
  EXPECT_EQ(world.BodyCount(), 1) << "the interim static body is gone";
  Steps(10);
  EXPECT_LT(o.transform().Position().y, 0.0F);
}

TEST_F(PhysicsLifetimeTest, InactiveObjectsHaveNoBodiesUntilActivated) {
  // The object is built outside the scene and switched off first, so neither adding the components
  // nor joining the scene may create a body.
  auto tree = std::make_unique<GameObject>("Crate");
  tree->SetActive(false);
  tree->AddComponent<BoxCollider2D>();
  tree->AddComponent<Rigidbody2D>();
  GameObject& crate = scene.Add(std::move(tree));
  EXPECT_EQ(world.BodyCount(), 0);
  EXPECT_EQ(world.OverlapPoint({0.0F, 0.0F}), nullptr);
  crate.SetActive(true);
  EXPECT_EQ(world.BodyCount(), 1);
  EXPECT_NE(world.OverlapPoint({0.0F, 0.0F}), nullptr);
  crate.SetActive(false);
  EXPECT_EQ(world.OverlapPoint({0.0F, 0.0F}), nullptr);
  Steps(10);
  // Exact equality holds because no step has run while the crate was active.
  EXPECT_EQ(crate.transform().Position(), Vector2{}) << "an inactive body does not move";
}

TEST_F(PhysicsLifetimeTest, ClearingTheSceneWithBodiesTouchingAndNested) {
  // The ground's top is at y = 0 and the cat's underside starts at 0.25, inside the zone, so ten
  // frames give trigger and contact pairs time to form before the clear.
  Ground({0.0F, -0.5F}, {10.0F, 1.0F});
  GameObject& zone = Object("Zone", {0.0F, 0.5F});
  zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
  zone.AddComponent<ReportLog>();
  GameObject& cat = Crate({0.0F, 0.5F}, {0.5F, 0.5F}, "Cat");
  cat.AddComponent<ReportLog>();
  cat.CreateChild("Tail").AddComponent<CircleCollider2D>().SetRadius(0.1F);
  Frames(10);
  scene.Clear();
  EXPECT_EQ(world.BodyCount(), 0);
  // Stepping the emptied world would trip over pairs still pointing at removed colliders; the new
  // crate then shows that the world remains usable.
  Steps(2);
  Crate({0.0F, 0.0F});
  Steps(2);
  EXPECT_EQ(world.BodyCount(), 1);
}

TEST_F(PhysicsLifetimeTest, DestroyingAnObjectWithAChildColliderOnItsBody) {
  GameObject& cat = Crate({0.0F, 0.0F}, {0.5F, 0.5F}, "Cat");
  cat.CreateChild("Tail").AddComponent<CircleCollider2D>().SetRadius(0.1F);
  GameObject& zone = Object("Zone", {0.0F, 0.0F});
  zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
  auto& log = zone.AddComponent<ReportLog>();
  Frames(1);
  ASSERT_EQ(log.events.size(), 2U) << "the body and the tail each entered";
  scene.Destroy(cat);
  Frames(1);
  // The log reads the other object's name during the exit report, so the cat and its tail must
  // still be readable when their exits are delivered.
  EXPECT_EQ(log.Count("TriggerExit:Cat"), 1);
  EXPECT_EQ(log.Count("TriggerExit:Tail"), 1);
  EXPECT_EQ(world.BodyCount(), 1);
}

TEST(PhysicsLifetimeOrderTest, TheWorldMayGoBeforeItsScene) {
  // These tests have no PhysicsScene fixture, so the shared layer table is reset by hand.
  PhysicsLayers::Reset();
  Scene scene;
  auto world = std::make_unique<PhysicsWorld>(scene);
  GameObject& ground = scene.CreateObject("Ground");
  ground.AddComponent<BoxCollider2D>();
  GameObject& crate = scene.CreateObject("Crate");
  crate.transform().SetPosition({0.0F, 1.0F});
  crate.AddComponent<BoxCollider2D>();
  crate.AddComponent<Rigidbody2D>();
  world->Step(0.02F);
  world.reset();
  EXPECT_EQ(PhysicsWorld::Find(scene), nullptr);
  // From here the components outlive the world that held their bodies, and taking them down must
  // not reach for it.
  scene.Destroy(crate);
  scene.EndFrame();
  scene.Clear();
}

TEST(PhysicsLifetimeOrderTest, TheSceneMayGoBeforeItsWorld) {
  PhysicsLayers::Reset();
  auto scene = std::make_unique<Scene>();
  PhysicsWorld world(*scene);
  GameObject& crate = scene->CreateObject("Crate");
  crate.AddComponent<BoxCollider2D>();
  crate.AddComponent<Rigidbody2D>();
  scene->CreateObject("Ground").AddComponent<EdgeCollider2D>();
  world.Step(0.02F);
  scene.reset();
  EXPECT_EQ(world.BodyCount(), 0);
  // The world still has to step after its scene has gone.
  world.Step(0.02F);
}

TEST(PhysicsLifetimeOrderTest, ComponentsInASceneWithoutAWorldSaySo) {
  Scene scene;
  // The listener must exist before the components are added, since their Awake fails inside
  // AddComponent. Each of the two logs one error and neither throws.
  LoggedErrors errors;
  GameObject& crate = scene.CreateObject("Crate");
  crate.AddComponent<Rigidbody2D>();
  crate.AddComponent<BoxCollider2D>();
  ASSERT_EQ(errors.lines.size(), 2U);
  EXPECT_EQ(errors.lines[0], "Awake of Crate failed: no PhysicsWorld is bound to this scene");
  scene.Clear();
}

TEST(PhysicsLifetimeOrderTest, ASceneHasOneWorld) {
  Scene scene;
  PhysicsWorld world(scene);
  EXPECT_THROW(PhysicsWorld second(scene), std::logic_error);
  // The rejected second world must leave the first one bound to the scene.
  EXPECT_EQ(&PhysicsWorld::Get(scene), &world);
}

}  // namespace
}  // namespace engine
