/*
 * Checks the splitting of outlines into convex pieces by the properties of the result rather than
 * by exact pieces. Generated and hand-written outlines go through DecomposeConvex, and each piece
 * is tested for corner count, convexity and winding while the areas are summed against the
 * outline's. Further tests cover points that add nothing to the shape and outlines that yield no
 * pieces.
 */
#include "engine/physics/polygon_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

std::vector<Vector2> RegularPolygon(int corners, float radius) {
  std::vector<Vector2> points;
  for (int i = 0; i < corners; ++i) {
    float a = 2.0F * math::Pi * static_cast<float>(i) / static_cast<float>(corners);
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

// Corners alternate between radius 1 and 0.4, so each inner one is a notch. Five tips give ten
// points, 36 degrees apart.
std::vector<Vector2> Star(int tips) {
  std::vector<Vector2> points;
  for (int i = 0; i < 2 * tips; ++i) {
    float a = math::Pi * static_cast<float>(i) / static_cast<float>(tips);
    float r = i % 2 == 0 ? 1.0F : 0.4F;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

// A comb: a spine with teeth hanging down, concave at every gap.
std::vector<Vector2> Comb(int teeth) {
  std::vector<Vector2> points{{0, 1}};
  for (int i = 0; i < teeth; ++i) {
    float x = static_cast<float>(i) * 2.0F;
    points.insert(points.end(), {{x, 0}, {x + 1, 0}, {x + 1, 0.8F}, {x + 2, 0.8F}});
  }
  // The last tooth has no gap after it, so its fourth point becomes the spine's top right corner:
  // (7, 1) for four teeth.
  points.back() = {static_cast<float>(teeth) * 2.0F - 1.0F, 1.0F};
  std::vector<Vector2> ccw(points.rbegin(), points.rend());
  // The points as built already run counter-clockwise, so the reversed copy has a negative area
  // and points is returned.
  return SignedArea2(ccw) > 0 ? ccw : points;
}

TEST(PhysicsPolygonTest, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
  struct Case {
    const char* name;
    std::vector<Vector2> outline;
    size_t expectedPieces;  // 0: at least two
  };
  std::vector<Vector2> clockwiseSquare{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"clockwise square", clockwiseSquare, 1},
      {"octagon", RegularPolygon(8, 1.0F), 1},
      {"twelve corners", RegularPolygon(12, 1.0F), 0},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
      {"star", Star(5), 0},
      {"comb", Comb(4), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = DecomposeConvex(c.outline);
    if (c.expectedPieces > 0)
      EXPECT_EQ(pieces.size(), c.expectedPieces);
    else
      EXPECT_GE(pieces.size(), 2U);
    float covered = 0.0F;
    for (const auto& piece : pieces) {
      EXPECT_GE(piece.size(), 3U);
      // This limit is why the twelve-cornered outline must be split although it is convex, while
      // the octagon stays whole.
      EXPECT_LE(piece.size(), 8U);
      EXPECT_TRUE(IsConvex(piece));
      EXPECT_GT(SignedArea2(piece), 0.0F) << "counter-clockwise";
      covered += SignedArea2(piece);
    }
    // A clockwise outline has a negative area, hence the fabs. A lost or doubled piece would shift
    // the sum.
    EXPECT_NEAR(covered, std::fabs(SignedArea2(c.outline)), 1e-4F);
  }
}

TEST(PhysicsPolygonTest, RepeatedAndStraightThroughPointsAreDropped) {
  // Eight points go in; the two midpoints, the doubled corner and the repeated start drop out,
  // leaving four.
  auto pieces = DecomposeConvex({{0, 0}, {0.5F, 0}, {1, 0}, {1, 0}, {1, 1}, {0.5F, 1}, {0, 1}, {0, 0}});
  ASSERT_EQ(pieces.size(), 1U);
  EXPECT_EQ(pieces[0].size(), 4U);
}

TEST(PhysicsPolygonTest, OutlinesThatCannotBeFilledGiveNothing) {
  const std::vector<Vector2> outlines[] = {
      {},
      {{0, 0}, {1, 0}},
      {{0, 0}, {1, 0}, {2, 0}},                  // a line
      {{0, 0}, {1, 1}, {1, 0}, {0, 1}},          // a bow tie
      {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}},  // touches itself
  };
  for (const auto& outline : outlines) EXPECT_TRUE(DecomposeConvex(outline).empty()) << outline.size() << " points";
}

}  // namespace
}  // namespace engine
