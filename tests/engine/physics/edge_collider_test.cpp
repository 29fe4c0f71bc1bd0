/*
 * Checks that edge colliders, which are open lines without an inside, hold bodies up, follow
 * changes to their points and can be solid from one side. Most tests let a crate fall or rise
 * against an edge and then judge by its resting height, its sleep state or its logged contacts.
 * Replacing points has to strike a balance: a real change wakes a resting body without reporting a
 * new contact, while setting equal points must leave the body asleep.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/edge_collider2d.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::PhysicsScene;
using testing::ReportLog;

struct PhysicsEdgeTest : ::testing::Test, PhysicsScene {
  // The collider is created with default points first and gets the wanted ones from SetPoints, the
  // same route that later changes take.
  EdgeCollider2D& Edge(Vector2 position, std::vector<Vector2> points, const std::string& name = "Edge") {
    auto& edge = Object(name, position).AddComponent<EdgeCollider2D>();
    edge.SetPoints(std::move(points));
    return edge;
  }
};

TEST_F(PhysicsEdgeTest, EdgesStopBodiesFromEitherSideWhicheverWayThePointsRun) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    float gravityScale;  // -1 falls upwards, against the edge from below
  };
  const Case cases[] = {
      {"left to right, from above", {{-2, 0}, {0, 0.1F}, {2, 0}}, 1.0F},
      {"right to left, from above", {{2, 0}, {0, 0.1F}, {-2, 0}}, 1.0F},
      {"left to right, from below", {{-2, 0}, {0, 0.1F}, {2, 0}}, -1.0F},
      {"right to left, from below", {{2, 0}, {0, 0.1F}, {-2, 0}}, -1.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.Clear();
    Edge({0.0F, 0.0F}, c.points);
    // Starts one unit from the edge on the side that gravity drives it away from, so it meets the
    // line from there.
    GameObject& crate = Crate({0.5F, c.gravityScale > 0 ? 1.0F : -1.0F});
    crate.GetComponent<Rigidbody2D>()->SetGravityScale(c.gravityScale);
    Seconds(2.0F);
    float y = crate.transform().Position().y;
    if (c.gravityScale > 0)
      EXPECT_NEAR(y, 0.075F + 0.25F, 0.03F);
    else
      EXPECT_NEAR(y, 0.075F - 0.25F, 0.03F);
  }
}

TEST_F(PhysicsEdgeTest, ARestingBoxFallsWhenTheGroundUnderItIsLowered) {
  struct Case {
    const char* name;
    std::function<void(EdgeCollider2D&)> lower;
  };
  const Case cases[] = {
      {"points replaced",
       [](EdgeCollider2D& e) {
         e.SetPoints({{-2, -1}, {0, -1}, {2, -1}});
       }},
      {"edge object moved",
       [](EdgeCollider2D& e) {
         e.transform().SetPosition({0.0F, -1.0F});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.Clear();
    EdgeCollider2D& ground = Edge({0.0F, 0.0F}, {{-2, 0}, {0, 0}, {2, 0}});
    GameObject& crate = Crate({0.0F, 1.0F});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    Frames(120);
    // The crate must be asleep here, because the test is about the change in the ground waking it.
    ASSERT_TRUE(body.IsSleeping());
    ASSERT_NEAR(crate.transform().Position().y, 0.25F, 0.03F);
    c.lower(ground);
    Frames(60);
    // The ground has dropped to -1, so the crate rests at -1 + 0.25.
    EXPECT_NEAR(crate.transform().Position().y, -0.75F, 0.03F);
  }
}

TEST_F(PhysicsEdgeTest, ReplacingPointsUnderATouchingBodyIsNotANewContact) {
  EdgeCollider2D& ground = Edge({0.0F, 0.0F}, {{-2, 0}, {2, 0}});
  GameObject& crate = Crate({0.0F, 0.5F});
  auto& log = crate.AddComponent<ReportLog>();
  for (int frame = 0; frame < 60; ++frame) {
    // The sand's surface under the crate shifts a little every frame.
    float wobble = 0.002F * static_cast<float>(frame % 3);
    ground.SetPoints({{-2, wobble}, {0, 0}, {2, wobble}});
    Frame();
  }
  // One enter and no exit: the contact has to survive each replacement of the shape under it.
  EXPECT_THAT(log.events, ElementsAre("CollisionEnter:Edge"));
  EXPECT_EQ(ground.PointCount(), 3U);
}

TEST_F(PhysicsEdgeTest, SettingTheSamePointsAgainLeavesTheShapeAlone) {
  EdgeCollider2D& ground = Edge({0.0F, 0.0F}, {{-2, 0}, {2, 0}});
  GameObject& crate = Crate({0.0F, 0.5F});
  auto& body = *crate.GetComponent<Rigidbody2D>();
  Frames(120);
  ASSERT_TRUE(body.IsSleeping());
  for (int frame = 0; frame < 10; ++frame) {
    ground.SetPoints({{-2, 0}, {2, 0}});
    Frame();
  }
  EXPECT_TRUE(body.IsSleeping()) << "a rebuilt edge would have woken the crate";
  // Moving the middle by just 0.01 is a real change and must wake the crate, which shows that the
  // check above is able to fail.
  ground.SetPoints({{-2, 0}, {0, -0.01F}, {2, 0}});
  Frame();
  EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsEdgeTest, EdgesFarAwayTouchNothing) {
  // Sand colliders park their edge far off when there is no sand.
  EdgeCollider2D& ground = Edge({0.0F, 0.0F}, {{-2, 0}, {2, 0}});
  GameObject& crate = Crate({0.0F, 0.5F});
  Frames(30);
  // Takes the support away without disabling or destroying the collider, so the resting crate has
  // to fall.
  ground.SetPoints({{999, 999}, {1000, 1000}});
  Frames(30);
  EXPECT_LT(crate.transform().Position().y, -2.0F);
}


// Sand settling round a body presses it deep into the edges that follow the sand; it must come
// out on the solid side, never drop through.
TEST_F(PhysicsEdgeTest, ABodySunkDeepIntoAnEdgeComesOutOnTop) {
  const EdgeSolidSide sides[] = {EdgeSolidSide::Both, EdgeSolidSide::Below};
  for (EdgeSolidSide side : sides) {
    // The crate's centre starts at 0.25 - depth, so even the deepest case leaves it 0.03 above the
    // line, and up is the shorter way out.
    for (float depth : {0.05F, 0.12F, 0.2F, 0.22F}) {
      SCOPED_TRACE(::testing::Message() << "side " << static_cast<int>(side) << ", depth " << depth);
      scene.Clear();
      std::vector<Vector2> points;
      // Eleven points 0.05 apart, from -0.25 to 0.25, make ten short segments under the crate in
      // place of one long one.
      for (int i = 0; i <= 10; ++i) points.push_back({-0.25F + 0.05F * static_cast<float>(i), 0.0F});
      Edge({0.0F, 0.0F}, points).SetSolidSide(side);
      GameObject& crate = Crate({0.0F, 0.25F - depth});
      Seconds(1.0F);
      EXPECT_NEAR(crate.transform().Position().y, 0.25F, 0.03F);
    }
  }
}

TEST_F(PhysicsEdgeTest, OneSidedEdgesStopBodiesOnlyFromTheirOpenSide) {
  struct Case {
    const char* name;
    EdgeSolidSide side;
    float gravityScale;  // -1 rises against the edge from below
    bool stopped;
  };
  // The value names the solid side of the line, so a body is stopped when it comes from the
  // opposite side: solid below makes a floor, solid above a ceiling.
  const Case cases[] = {
      {"floor, from above", EdgeSolidSide::Below, 1.0F, true},
      {"floor, from below", EdgeSolidSide::Below, -1.0F, false},
      {"ceiling, from above", EdgeSolidSide::Above, 1.0F, false},
      {"ceiling, from below", EdgeSolidSide::Above, -1.0F, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.Clear();
    Edge({0.0F, 0.0F}, {{-2, 0}, {0, 0}, {2, 0}}).SetSolidSide(c.side);
    GameObject& crate = Crate({0.0F, c.gravityScale > 0 ? 1.0F : -1.0F});
    crate.GetComponent<Rigidbody2D>()->SetGravityScale(c.gravityScale);
    Seconds(1.5F);
    float y = crate.transform().Position().y;
    bool above = y > 0.0F;
    // The crate was stopped if it is still on the side where it started. Rising against a floor,
    // it starts at -1 and ends above 0, so the comparison is false, as the case expects.
    EXPECT_EQ(above == (c.gravityScale > 0), c.stopped) << "y = " << y;
  }
}

}  // namespace
}  // namespace engine
