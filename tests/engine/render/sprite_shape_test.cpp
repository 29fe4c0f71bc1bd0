#include "engine/render/sprite_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Distance from p to the segment a-b.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float t = math::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y));
  return Vector2::Distance(p, a + ab * t);
}

// How far the smoothed outline strays from the polygon through its control points.
float LargestStray(const std::vector<Vector2>& outline, const std::vector<Vector2>& polygon) {
  float largest = 0.0F;
  for (Vector2 p : outline) {
    float nearest = 1e9F;
    for (size_t i = 0; i < polygon.size(); ++i)
      nearest = std::min(nearest, DistanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    largest = std::max(largest, nearest);
  }
  return largest;
}

std::vector<Vector2> SmoothOutline(Scene& scene, std::vector<Vector2> points) {
  auto& shape = scene.CreateObject("shape").AddComponent<SpriteShapeController>();
  shape.SetPoints(std::move(points));
  return shape.WorldOutline();
}

TEST(SpriteShapeTest, StraightSidedOutlinesStayStraightWhenSmoothed) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
  };
  const Case cases[] = {
      {"a long flat block", {{-8.6F, -4.6F}, {8.6F, -4.6F}, {8.6F, -2.0F}, {-8.6F, -2.0F}}},
      // The ground with a narrow wall standing on it, whose sides meet long neighbours.
      {"a wall on the ground",
       {{-8.6F, -4.6F}, {8.6F, -4.6F}, {8.6F, -2.0F}, {-1.0F, -2.0F}, {-1.0F, 3.6F}, {-2.2F, 3.6F}, {-2.2F, -2.0F},
        {-8.6F, -2.0F}}},
      {"a step with a bevel", {{-8.6F, -4.6F}, {8.6F, -4.6F}, {8.6F, 0.0F}, {1.6F, 0.0F}, {1.2F, -0.4F}, {1.2F, -2.0F},
                               {-8.6F, -2.0F}}},
      {"a triangle", {{0.0F, 0.0F}, {4.0F, 0.0F}, {2.0F, 3.0F}}},
  };
  Scene scene;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector2> outline = SmoothOutline(scene, c.points);
    ASSERT_GE(outline.size(), c.points.size());
    EXPECT_LT(LargestStray(outline, c.points), 1e-4F);
  }
}

TEST(SpriteShapeTest, GentleBendsAreStillRoundedAndACornerAmongThemStaysSharp) {
  // A hill drawn as a polyline with 20-degree bends on a flat block with right-angled corners.
  std::vector<Vector2> points{{-4.0F, -2.0F}, {4.0F, -2.0F}, {4.0F, 0.0F}, {2.0F, 0.0F}};
  float angle = -20.0F;
  Vector2 at{2.0F, 0.0F};
  for (int i = 0; i < 5; ++i, angle += 20.0F) {
    at = at + Vector2{-std::cos(angle * math::Deg2Rad), std::sin(angle * math::Deg2Rad)} * 0.8F;
    points.push_back(at);
  }
  points.push_back({-4.0F, at.y});
  Scene scene;
  auto& shape = scene.CreateObject("hill").AddComponent<SpriteShapeController>();
  shape.SetPoints(points);
  EXPECT_TRUE(shape.IsCorner(1));
  EXPECT_FALSE(shape.IsCorner(5)) << "a 20-degree bend";
  std::vector<Vector2> outline = shape.WorldOutline();
  EXPECT_GT(LargestStray(outline, points), 0.005F) << "the hill's bends are rounded off";
  // The outline still passes through every control point, the corners included.
  for (Vector2 p : points) {
    float nearest = 1e9F;
    for (Vector2 q : outline) nearest = std::min(nearest, Vector2::Distance(p, q));
    EXPECT_LT(nearest, 1e-4F);
  }
}

}  // namespace
}  // namespace engine
