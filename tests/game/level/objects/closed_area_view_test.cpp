// A closed area is drawn where it is and nowhere else: shade inside, a light rim along the edge,
// and nothing outside a slanted edge.
#include "game/level/objects/closed_area_view.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/level_builder.h"

namespace game {
namespace {

TEST(ClosedAreaViewTest, ATriangleIsShadedInsideRimmedAtItsEdgeAndClearOutside) {
  // A right triangle over (0, 0)-(2, 1): the corner at the top right is outside the slant.
  engine::Image image = ClosedAreaView::Draw({{0.0F, 0.0F}, {2.0F, 0.0F}, {2.0F, 1.0F}});
  ASSERT_EQ(image.Width(), 64);
  ASSERT_EQ(image.Height(), 32);
  EXPECT_EQ(image.At(2, 2).a, 0) << "top left lies above the slant";
  EXPECT_EQ(image.At(62, 30).a, ClosedAreaView::Rim.a) << "by the bottom right corner";
  // Either colour will do, as the exact place of the stripes is not fixed by this test.
  const engine::Color32 inside = image.At(48, 24);
  EXPECT_TRUE(inside.a == ClosedAreaView::Shade.a || inside.a == ClosedAreaView::Stripe.a);
  int striped = 0;
  // Sixteen pixels of one row, all inside the triangle. A count strictly between 0 and 16 means
  // that both stripe and plain shade occur.
  for (int x = 40; x < 56; ++x) striped += image.At(x, 24).a == ClosedAreaView::Stripe.a ? 1 : 0;
  EXPECT_GT(striped, 0) << "hatched";
  EXPECT_LT(striped, 16);
  EXPECT_TRUE(ClosedAreaView::Draw({{0.0F, 0.0F}, {1.0F, 1.0F}}).Empty()) << "no area, no picture";
}

TEST(ClosedAreaViewTest, TheBuiltLevelShowsEachClosedAreaWhereItsColliderIs) {
  LevelTemplate level;
  level.name = "Closed";
  // Sand, a goal and a cat surround the one closed area, so its view has to be found by name among
  // the other renderers.
  level.sand.push_back(
      {"floor", {{-8, -4}, {8, -4}, {8, -3}, {-8, -3}}, SandSpriteFlags::Pinned, engine::Color32{120, 80, 40, 255}});
  level.goals.push_back({0, {0.0F, -2.0F}, {1.0F, 1.0F}});
  level.cats.push_back({0, {0.0F, 1.0F}, 1.0F});
  level.closedAreas.push_back({{-3.0F, -1.0F}, {1.0F, -1.0F}, {1.0F, 2.0F}, {-3.0F, 2.0F}});
  engine::Scene scene;
  engine::GameObject& root = scene.Add(LevelBuilder::Build(level, engine::Templates{}));
  engine::GameObject* view = nullptr;
  for (auto* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (renderer->gameObject().Name() == "ClosedAreaView") view = &renderer->gameObject();
  ASSERT_NE(view, nullptr);
  // The corners run from (-3, -1) to (1, 2), so the lower left is (-3, -1) and the size 4 by 3.
  engine::Rect bounds = view->GetComponent<engine::SpriteRenderer>()->WorldBounds();
  EXPECT_NEAR(bounds.x, -3.0F, 1e-3F);
  EXPECT_NEAR(bounds.y, -1.0F, 1e-3F);
  EXPECT_NEAR(bounds.width, 4.0F, 1e-3F);
  EXPECT_NEAR(bounds.height, 3.0F, 1e-3F);
}

}  // namespace
}  // namespace game
