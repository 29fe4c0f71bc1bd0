/*
 * Checks the questions that can be asked of colliders without waiting for contacts: which collider
 * covers a point, the nearest point on a shape, and the bounding rectangle. The tests place
 * objects through the shared physics scene, change transforms or settings, and query at once, so
 * they also pin down that queries take in pending changes without a step. The last tests cover
 * settings that are refused with an exception and shapes that are logged and left out until their
 * scale allows them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::PhysicsScene;

struct PhysicsQueriesTest : ::testing::Test, PhysicsScene {};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A Rect is given by its lowest corner and its size, not by its centre, so expected values below
// are centre minus half the size.
void ExpectNear(Rect actual, Rect expected, float tolerance = 1e-4F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST_F(PhysicsQueriesTest, OverlapPointFindsOnlyCollidersOnTheMaskedLayers) {
  GameObject& handle = Object("Handle", {0.0F, 0.0F}, PhysicsLayers::PickUpCollider);
  auto& handleBox = handle.AddComponent<BoxCollider2D>();
  handleBox.SetIsTrigger(true);
  GameObject& crate = Crate({0.2F, 0.0F}, {1.0F, 1.0F});  // Default, overlapping the handle
  // Switching simulation off and on takes the crate out of the world and back; the cases below
  // need it to be found again, still behind the handle.
  crate.GetComponent<Rigidbody2D>()->SetSimulated(false);
  crate.GetComponent<Rigidbody2D>()->SetSimulated(true);
  Ground({5.0F, 0.0F}, {1.0F, 1.0F}, "Pool").SetLayer(PhysicsLayers::Water);

  struct Case {
    Vector2 point;
    LayerMask mask;
    const char* expected;  // null: nothing
  };
  // The handle covers x from -0.5 to 0.5 and the crate from -0.3 to 0.7, so the origin lies in
  // both and 0.6 in the crate alone. The pool ends at y = 0.5, between the two heights tried
  // there.
  const Case cases[] = {
      {{0.0F, 0.0F}, LayerMask::GetMask({"PickUpCollider"}), "Handle"},
      {{0.0F, 0.0F}, LayerMask::GetMask({"Default"}), "Crate"},
      {{0.0F, 0.0F}, LayerMask::Everything(), "Handle"},  // the first made wins
      {{0.0F, 0.0F}, LayerMask::GetMask({"Water", "UI"}), nullptr},
      {{0.6F, 0.0F}, LayerMask::GetMask({"PickUpCollider", "Default"}), "Crate"},
      {{5.0F, 0.4F}, LayerMask::GetMask({"Water"}), "Pool"},
      {{5.0F, 0.6F}, LayerMask::GetMask({"Water"}), nullptr},
      {{0.0F, 0.0F}, LayerMask::Nothing(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at (" << c.point.x << ", " << c.point.y << ") mask " << c.mask.value);
    Collider2D* found = world.OverlapPoint(c.point, c.mask);
    // A null result is compared apart, because a name can only be read from a collider that was
    // found.
    if (c.expected == nullptr)
      EXPECT_EQ(found, nullptr);
    else
      EXPECT_EQ(found != nullptr ? found->gameObject().Name() : "nothing", c.expected);
  }
  auto all = world.OverlapPointAll({0.0F, 0.0F});
  ASSERT_EQ(all.size(), 2U);
  // The full list keeps the same order as the single query: the handle at 0, the crate at 1.
  EXPECT_EQ(all[1], crate.GetComponent<Collider2D>());

  // A disabled collider drops out of queries at once, with no step in between.
  handleBox.SetEnabled(false);
  EXPECT_EQ(world.OverlapPoint({0.0F, 0.0F}, LayerMask::GetMask({"PickUpCollider"})), nullptr);
}

TEST_F(PhysicsQueriesTest, QueriesSeeATransformMovedSinceTheLastStep) {
  GameObject& button = Ground({0.0F, 0.0F}, {1.0F, 1.0F}, "Button");
  Steps(1);
  // No step follows this move, so the queries below must bring the collider to its new place
  // themselves.
  button.transform().SetPosition({3.0F, 0.0F});
  EXPECT_EQ(world.OverlapPoint({0.0F, 0.0F}), nullptr);
  EXPECT_EQ(world.OverlapPoint({3.0F, 0.0F}), button.GetComponent<Collider2D>());
  ExpectNear(button.GetComponent<Collider2D>()->Bounds(), {2.5F, -0.5F, 1.0F, 1.0F});
}

TEST_F(PhysicsQueriesTest, ClosestPointLiesOnTheShapeOrIsThePointItselfInside) {
  GameObject& boxObject = Ground({1.0F, 1.0F}, {2.0F, 2.0F}, "Box");
  GameObject& roundObject = Object("Round", {1.0F, 1.0F});
  auto& round = roundObject.AddComponent<BoxCollider2D>();
  round.SetSize({2.0F, 2.0F});
  // The radius is added outside the 2 by 2 box: after the move below, its flat sides lie 1 + 0.5 =
  // 1.5 from the centre.
  round.SetEdgeRadius(0.5F);
  roundObject.transform().SetPosition({1.0F, 11.0F});
  GameObject& discObject = Object("Disc", {0.0F, -5.0F});
  discObject.AddComponent<CircleCollider2D>().SetRadius(1.0F);
  GameObject& diamondObject = Ground({10.0F, 0.0F}, {2.0F, 2.0F}, "Diamond");
  diamondObject.transform().SetRotation(45.0F);
  GameObject& lObject = Object("L", {-10.0F, 0.0F});
  // The outline is concave, with a notch at the upper right whose inner corner is at (1, 1) in
  // local coordinates.
  lObject.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  GameObject& edgeObject = Object("Edge", {0.0F, 20.0F});
  edgeObject.AddComponent<EdgeCollider2D>().SetPoints({{-1, 0}, {1, 0}, {1, 1}});

  struct Case {
    GameObject* object;
    Vector2 point;
    Vector2 expected;
  };
  const float d = 1.41421356F;  // the diamond's half diagonal
  // For the rounded box, (4, 14) lies diagonally off the corner (2, 12), so the answer is that
  // corner plus 0.5 / 1.414 = 0.354 on both axes. For the L, (-8.4, 1.4) is 0.4 above the lower
  // arm and 0.6 right of the upright one, so the answer drops straight down. For the edge, (0, 22)
  // is 1.41 from the end point (1, 21) but 2 from the long segment.
  const Case cases[] = {
      {&boxObject, {5.0F, 1.0F}, {2.0F, 1.0F}},
      {&boxObject, {4.0F, 4.0F}, {2.0F, 2.0F}},
      {&boxObject, {1.2F, 1.3F}, {1.2F, 1.3F}},  // inside
      {&boxObject, {2.0F, 1.5F}, {2.0F, 1.5F}},  // on the boundary
      {&roundObject, {5.0F, 11.0F}, {2.5F, 11.0F}},
      {&roundObject, {4.0F, 14.0F}, {2.0F + 0.5F / d, 12.0F + 0.5F / d}},
      {&discObject, {3.0F, -5.0F}, {1.0F, -5.0F}},
      {&discObject, {0.3F, -4.6F}, {0.3F, -4.6F}},
      {&diamondObject, {15.0F, 0.0F}, {10.0F + d, 0.0F}},
      {&lObject, {-8.4F, 1.4F}, {-8.4F, 1.0F}},  // in the notch: the nearer inner side
      {&lObject, {-9.5F, 3.0F}, {-9.5F, 2.0F}},
      {&lObject, {-9.5F, 1.5F}, {-9.5F, 1.5F}},
      {&edgeObject, {0.0F, 19.0F}, {0.0F, 20.0F}},
      {&edgeObject, {0.0F, 22.0F}, {1.0F, 21.0F}},
      {&edgeObject, {3.0F, 20.5F}, {1.0F, 20.5F}},
      {&edgeObject, {0.5F, 20.2F}, {0.5F, 20.0F}},  // edges have no inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.object->Name() << " from (" << c.point.x << ", " << c.point.y << ")");
    const Collider2D& collider = *c.object->GetComponent<Collider2D>();
    // The collider's own method and the world's static function must give the same answer.
    ExpectNear(collider.ClosestPoint(c.point), c.expected);
    ExpectNear(PhysicsWorld::ClosestPoint(collider, c.point), c.expected);
  }
  // What closed areas rely on: a point on a collider is exactly its own closest point.
  Vector2 onEdge{0.5F, 20.0F};
  // The limit is on the squared distance, so the point may be off by at most 0.00001.
  EXPECT_LT((edgeObject.GetComponent<Collider2D>()->ClosestPoint(onEdge) - onEdge).SqrMagnitude(), 1e-10F);
}

TEST_F(PhysicsQueriesTest, BoundsFollowOffsetScaleRotationAndTheCarryingBody) {
  GameObject& scaled = Object("Scaled", {3.0F, 4.0F});
  scaled.transform().SetLocalScale({2.0F, 2.0F});
  auto& offsetBox = scaled.AddComponent<BoxCollider2D>();
  offsetBox.SetSize({2.0F, 1.0F});
  offsetBox.SetOffset({1.0F, 0.0F});
  // Scale applies to size and offset alike: the box becomes 4 by 2 and its centre moves by 2 to
  // (5, 4), so it starts at (3, 3).
  ExpectNear(offsetBox.Bounds(), {3.0F, 3.0F, 4.0F, 2.0F});

  GameObject& turned = Ground({0.0F, 0.0F}, {2.0F, 1.0F}, "Turned");
  turned.transform().SetRotation(90.0F);
  // A quarter turn swaps the sides, from 2 by 1 to 1 by 2, about the same centre.
  ExpectNear(turned.GetComponent<Collider2D>()->Bounds(), {-0.5F, -1.0F, 1.0F, 2.0F});

  GameObject& oval = Object("Oval", {0.0F, 0.0F});
  oval.transform().SetLocalScale({1.0F, 3.0F});
  oval.AddComponent<CircleCollider2D>().SetRadius(0.5F);
  // A circle stays a circle under uneven scale and takes the larger factor: 0.5 * 3 = 1.5 for the
  // radius in both directions.
  ExpectNear(oval.GetComponent<Collider2D>()->Bounds(), {-1.5F, -1.5F, 3.0F, 3.0F});

  GameObject& edge = Object("Edge", {1.0F, 1.0F});
  edge.AddComponent<EdgeCollider2D>().SetPoints({{0, 0}, {2, -1}, {3, 2}});
  // The points span 0 to 3 in x and -1 to 2 in y; the object's position adds 1 to both.
  ExpectNear(edge.GetComponent<Collider2D>()->Bounds(), {1.0F, 0.0F, 3.0F, 3.0F});

  GameObject& parent = Object("Parent", {10.0F, 0.0F});
  parent.transform().SetLocalScale({2.0F, 2.0F});
  parent.AddComponent<Rigidbody2D>().SetBodyType(BodyType::Static);
  GameObject& child = parent.CreateChild("Child");
  child.transform().SetLocalPosition({1.0F, 0.0F});
  child.AddComponent<BoxCollider2D>();
  // The parent's scale reaches the child twice over: its offset becomes 2, giving the centre x =
  // 12, and its unit box becomes 2 wide, from 11 to 13.
  ExpectNear(child.GetComponent<Collider2D>()->Bounds(), {11.0F, -1.0F, 2.0F, 2.0F});

  offsetBox.SetEnabled(false);
  // A disabled collider reports an empty rectangle at the place where its centre would be, here
  // (5, 4).
  ExpectNear(offsetBox.Bounds(), {5.0F, 4.0F, 0.0F, 0.0F});
}

TEST_F(PhysicsQueriesTest, OverlapPointOnAColliderCountsItsBoundaryAndRoundedCorners) {
  GameObject& o = Object("Round", {0.0F, 0.0F});
  auto& box = o.AddComponent<BoxCollider2D>();
  // The sides move out from 0.5 to 0.75, while a corner reaches 0.25 from (0.5, 0.5). The point
  // (0.65, 0.65) is 0.212 away and counts; (0.7, 0.7) is 0.283 away and does not.
  box.SetEdgeRadius(0.25F);
  EXPECT_TRUE(box.OverlapPoint({0.5F, 0.5F}));
  EXPECT_TRUE(box.OverlapPoint({0.7F, 0.0F}));
  EXPECT_TRUE(box.OverlapPoint({0.65F, 0.65F}));
  EXPECT_FALSE(box.OverlapPoint({0.7F, 0.7F})) << "the corner is rounded off";
  EXPECT_FALSE(box.OverlapPoint({0.8F, 0.0F}));
}

TEST_F(PhysicsQueriesTest, InvalidSettingsAreRefusedAndTheOldShapeStays) {
  GameObject& o = Object("Things", {0.0F, 0.0F});
  auto& box = o.AddComponent<BoxCollider2D>();
  EXPECT_THROW(box.SetSize({0.0F, 1.0F}), std::invalid_argument);
  EXPECT_THROW(box.SetDensity(-1.0F), std::invalid_argument);
  EXPECT_THROW(box.SetSharedMaterial({-0.1F, 0.0F}), std::invalid_argument);
  // The rejected size has left the default of 1 by 1 in place.
  EXPECT_EQ(box.Size(), (Vector2{1.0F, 1.0F}));
  auto& polygon = o.AddComponent<PolygonCollider2D>();
  std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  polygon.SetPoints(square);
  EXPECT_THROW(polygon.SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), std::invalid_argument) << "a bow tie";
  EXPECT_THROW(polygon.SetPoints({{0, 0}, {1, 1}}), std::invalid_argument);
  // Neither the crossing outline nor the one with too few points has replaced the square.
  EXPECT_EQ(polygon.Points(), square);
  auto& edge = o.AddComponent<EdgeCollider2D>();
  EXPECT_THROW(edge.SetPoints({{0, 0}}), std::invalid_argument);
  // A new edge already has two points, and the refused single point has not replaced them.
  EXPECT_EQ(edge.PointCount(), 2U);
}

TEST_F(PhysicsQueriesTest, ShapesTooSmallForThePhysicsEngineAreLoggedNotBuilt) {
  // Must exist before the collider is added, since the error is logged as the shape is built.
  testing::LoggedErrors errors;
  GameObject& o = Object("Speck", {0.0F, 0.0F});
  o.transform().SetLocalScale({0.001F, 0.001F});
  auto& box = o.AddComponent<BoxCollider2D>();
  ASSERT_EQ(errors.lines.size(), 1U);
  EXPECT_THAT(errors.lines[0], ::testing::HasSubstr("BoxCollider2D on Speck: the shape is too small"));
  // The component exists but has no shape, so even its own centre is not covered.
  EXPECT_FALSE(box.OverlapPoint({0.0F, 0.0F}));
  Steps(3);
  EXPECT_EQ(errors.lines.size(), 1U) << "not again every step";
  // The new scale is picked up by the query below, without a step.
  o.transform().SetLocalScale({1.0F, 1.0F});
  EXPECT_TRUE(box.OverlapPoint({0.0F, 0.0F})) << "built once the scale allows it";
}

}  // namespace
}  // namespace engine
