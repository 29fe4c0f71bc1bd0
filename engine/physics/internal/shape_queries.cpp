/*
 * Answers point and bounds queries by measuring against a shape's core with Box2D's distance
 * routine and then adding the authored radius by hand. FixtureClosestPoint first asks
 * FixtureContains, so its distance code deals with points outside the shape.
 */
#include "engine/physics/internal/shape_queries.h"

#include <box2d/b2_distance.h>

namespace engine::physics {
namespace {

// Closest point on the shape's core (polygon without skin, segment, circle centre).
b2Vec2 CoreClosestPoint(const b2Shape& shape, int32 child, const b2Transform& xf, const b2Vec2& point,
                        float& distance) {
  b2DistanceInput input;
  input.proxyA.Set(&shape, child);
  input.proxyB.Set(&point, 1, 0.0F);
  input.transformA = xf;
  input.transformB.SetIdentity();
  // Radii stay out of the result, so callers can add the authored one instead of Box2D's skin.
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  distance = output.distance;
  return output.pointA;
}

}  // namespace

bool FixtureContains(const b2Fixture& fixture, const b2Vec2& point, float authoredRadius) {
  const b2Shape& shape = *fixture.GetShape();
  switch (shape.GetType()) {
    case b2Shape::e_circle:
      return fixture.TestPoint(point);
    case b2Shape::e_polygon: {
      if (fixture.TestPoint(point)) return true;  // Box2D tests the polygon without its skin
      // A sharp polygon ends at its core; a rounded one also holds points within the radius of it.
      if (authoredRadius <= 0.0F) return false;
      float distance = 0.0F;
      CoreClosestPoint(shape, 0, fixture.GetBody()->GetTransform(), point, distance);
      return distance <= authoredRadius;
    }
    default:
      return false;  // edges enclose nothing
  }
}

b2Vec2 FixtureClosestPoint(const b2Fixture& fixture, const b2Vec2& point, float authoredRadius, float& distance) {
  if (FixtureContains(fixture, point, authoredRadius)) {
    distance = 0.0F;
    return point;
  }
  const b2Shape& shape = *fixture.GetShape();
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  float radius = shape.GetType() == b2Shape::e_circle ? shape.m_radius : authoredRadius;
  distance = b2_maxFloat;
  b2Vec2 best = point;
  for (int32 child = 0; child < shape.GetChildCount(); ++child) {
    float d = 0.0F;
    b2Vec2 core = CoreClosestPoint(shape, child, xf, point, d);
    if (d >= distance) continue;
    distance = d;
    best = core;
  }
  // Moves from the core to the rounded surface: at distance 5 with radius 2 the point goes 2/5 of
  // the way and 3 remains. The distance check avoids dividing by zero.
  if (radius > 0.0F && distance > 0.0F) {
    best += (radius / distance) * (point - best);
    distance -= radius;
  }
  return best;
}

b2AABB FixtureBounds(const b2Fixture& fixture, float authoredRadius) {
  const b2Shape& shape = *fixture.GetShape();
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  b2AABB bounds;
  shape.ComputeAABB(&bounds, xf, 0);
  for (int32 child = 1; child < shape.GetChildCount(); ++child) {
    b2AABB more;
    shape.ComputeAABB(&more, xf, child);
    bounds.Combine(more);
  }
  if (shape.GetType() != b2Shape::e_circle) {
    // ComputeAABB includes m_radius. A sharp polygon passes 0 here and loses its whole skin, while
    // a rounded one, whose m_radius is the authored radius, shrinks by nothing.
    float skin = shape.m_radius - authoredRadius;
    b2Vec2 shrink(skin, skin);
    bounds.lowerBound += shrink;
    bounds.upperBound -= shrink;
  }
  return bounds;
}

}  // namespace engine::physics
