#include <gtest/gtest.h>

#include "../sand/sand_test_world.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/sand_view/sand_colliders_generator.h"
#include "game/sand_view/water_collider.h"

namespace game {
namespace {

constexpr double Frame = 1.0 / 30.0;

// A 64 x 64 cell world over (0, 0)-(3.2, 3.2) and a half-unit box (10 cells wide) held still.
struct SandCollidersTest : ::testing::Test {
  testing::TestWorld sand{64, 64};
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::Container container;
  engine::GameObject* box = nullptr;
  SandCollidersGenerator* generator = nullptr;

  void SetUp() override {
    container.BindInstance(sand.world);
    auto object = std::make_unique<engine::GameObject>("Box");
    object->transform().SetPosition({1.6F, 1.6F});
    object->AddComponent<engine::BoxCollider2D>().SetSize({0.5F, 0.5F});
    object->AddComponent<engine::Rigidbody2D>().SetSimulated(false);
    generator = &object->AddComponent<SandCollidersGenerator>();
    box = &container.Instantiate(std::move(object), scene);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(Frame);
  }
  SandCollider& Collider(SandColliderType type) {
    for (SandCollider* c : generator->Colliders())
      if (c->Type() == type) return *c;
    throw std::logic_error("no such collider");
  }
  // Settled: grains that did not act in the last tick.
  void Settle() { sand.Tick(3); }
};

TEST_F(SandCollidersTest, BottomEdgeFollowsTheRestingSurfaceColumnByColumn) {
  Frames(1);
  ASSERT_EQ(generator->Colliders().size(), 2U);
  EXPECT_NE(scene.FindRoot("Box_collider_Bottom"), nullptr);
  EXPECT_NE(scene.FindRoot("Box_collider_Top"), nullptr);
  SandCollider& bottom = Collider(SandColliderType::Bottom);
  EXPECT_FALSE(bottom.SandHit());
  EXPECT_EQ(bottom.Edge()->Points(), SandCollider::NoHitEdgeColliderPoints());
  // A staircase of terrain under the box: column x (27..36) is (x - 27) cells higher than the last.
  for (int x = 20; x < 44; ++x)
    for (int y = 0; y < 14 + std::clamp(x - 27, 0, 9); ++y) sand.Put(x, y, GrainType::Pinned);
  Settle();
  Frames(1);
  ASSERT_TRUE(bottom.SandHit());
  const auto& points = bottom.Edge()->Points();
  ASSERT_EQ(points.size(), 10U);
  for (size_t c = 1; c < points.size(); ++c) EXPECT_NEAR(points[c].y - points[c - 1].y, 0.05F, 1e-4) << c;
  // Moving grains are passed through: a falling column leaves the surface where it was.
  sand.Put(30, 40, GrainType::Normal);
  sand.Tick(1);
  Frames(1);
  EXPECT_NEAR(bottom.Edge()->Points()[3].y - points[2].y, 0.05F, 1e-4);
}

TEST_F(SandCollidersTest, SmallChangesKeepTheEdgeAndLargerOnesReplaceIt) {
  for (int x = 20; x < 44; ++x)
    for (int y = 0; y < 20; ++y) sand.Put(x, y, GrainType::Pinned);
  Settle();
  Frames(1);
  SandCollider& bottom = Collider(SandColliderType::Bottom);
  auto before = bottom.Edge()->Points();
  // One column one cell lower: 0.05 in total, not more than the threshold.
  sand.world.GetCell(30, 19)->RemoveGrain();
  Settle();
  Frames(1);
  EXPECT_EQ(bottom.Edge()->Points(), before);
  sand.world.GetCell(31, 19)->RemoveGrain();
  Settle();
  Frames(1);
  EXPECT_NE(bottom.Edge()->Points(), before);
}

TEST_F(SandCollidersTest, TopEdgeCatchesSandOnceItRestsAndColumnsOutsideTheGridNeverHit) {
  Frames(1);
  SandCollider& top = Collider(SandColliderType::Top);
  // A lid of resting terrain a few cells over the box's top.
  for (int x = 27; x < 37; ++x) sand.Put(x, 44, GrainType::Pinned);
  Settle();
  Frames(1);
  EXPECT_TRUE(top.SandHit());
  // Pushed half out of the grid on the left, the columns outside find nothing.
  box->transform().SetPosition({0.0F, 1.6F});
  for (int x = 0; x < 5; ++x) sand.Put(x, 44, GrainType::Pinned);
  Settle();
  Frames(1);
  EXPECT_TRUE(top.SandHit());
  const auto& points = top.Edge()->Points();
  EXPECT_FALSE(top.ColumnHits()[0]) << "columns outside the grid never hit";
  EXPECT_NEAR(points[9].y, 0.6F, 1e-4) << "the lid lies 12 cells over the window's first row";
}

// The top edge in world units, column by column.
std::vector<float> WorldHeights(const SandCollider& collider) {
  std::vector<float> heights;
  float origin = collider.Edge()->transform().Position().y;
  for (engine::Vector2 p : collider.Edge()->Points()) heights.push_back(origin + p.y);
  return heights;
}

TEST_F(SandCollidersTest, WhereNothingLiesOnTheBodyTheTopEdgeRestsOnItInsteadOfHangingInTheAir) {
  Frames(1);
  SandCollider& top = Collider(SandColliderType::Top);
  // Terrain over the left four columns only, three cells above the box's top (1.85).
  for (int x = 27; x < 31; ++x) sand.Put(x, 40, GrainType::Pinned);
  Settle();
  Frames(1);
  ASSERT_TRUE(top.SandHit());
  std::vector<float> heights = WorldHeights(top);
  ASSERT_EQ(heights.size(), 10U);
  for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(heights[c], 2.0F, 1e-3) << "under the terrain, column " << c;
  for (size_t c = 4; c < 10; ++c) EXPECT_NEAR(heights[c], 1.9F, 0.01F) << "on the box, column " << c;
}

TEST_F(SandCollidersTest, AThinBodyOnTuftedGroundIsNotCoveredByTheGroundItStandsOn) {
  // Ground up to 1.6 with one-cell tufts on every other column, and a plank 0.2 thick lying on it.
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 32 + (x % 2); ++y) sand.Put(x, y, GrainType::Pinned);
  auto object = std::make_unique<engine::GameObject>("Plank");
  object->transform().SetPosition({1.6F, 1.75F});
  object->AddComponent<engine::BoxCollider2D>().SetSize({0.5F, 0.2F});
  object->AddComponent<engine::Rigidbody2D>().SetSimulated(false);
  auto& plank = object->AddComponent<SandCollidersGenerator>();
  container.Instantiate(std::move(object), scene);
  Settle();
  Frames(2);
  for (SandCollider* c : plank.Colliders()) {
    SCOPED_TRACE(SandColliderTypeName(c->Type()));
    if (c->Type() == SandColliderType::Top) {
      EXPECT_FALSE(c->SandHit()) << "nothing lies on the plank";
    } else {
      ASSERT_TRUE(c->SandHit());
      // Edge points lie on the bottom of the cell they found: the ground's top row or a tuft.
      for (float y : WorldHeights(*c)) EXPECT_NEAR(y, 1.575F, 0.026F) << "the floor is the ground under the plank";
    }
  }
}

TEST_F(SandCollidersTest, WaterSlowsTheBodyAndItsGravityComesBackOverASecond) {
  engine::GameObject& floater = [&]() -> engine::GameObject& {
    auto object = std::make_unique<engine::GameObject>("Floater");
    object->transform().SetPosition({0.6F, 0.6F});
    object->AddComponent<engine::BoxCollider2D>().SetSize({0.2F, 0.2F});
    object->AddComponent<engine::Rigidbody2D>().SetSimulated(false);
    object->AddComponent<WaterCollider>();
    return container.Instantiate(std::move(object), scene);
  }();
  auto* body = floater.GetComponent<engine::Rigidbody2D>();
  auto* water = floater.GetComponent<WaterCollider>();
  Frames(1);
  body->SetVelocity({5.0F, -3.0F});
  sand.Put(12, 12, GrainType::Water);
  Frames(1);
  ASSERT_TRUE(water->WaterGravityEnabled());
  EXPECT_NEAR(body->Velocity().x, 1.0F, 1e-4);
  EXPECT_NEAR(body->Velocity().y, -0.3F, 1e-4);
  Frames(4);
  EXPECT_NEAR(body->GravityScale(), -0.025F, 1e-5);
  sand.world.GetCell(12, 12)->RemoveGrain();
  Frames(15);  // half a second
  EXPECT_FALSE(water->WaterGravityEnabled());
  EXPECT_NEAR(body->GravityScale(), 0.4875F, 0.04F) << "linear, half way back";
  Frames(20);
  EXPECT_FLOAT_EQ(body->GravityScale(), 1.0F);
}

}  // namespace
}  // namespace game
