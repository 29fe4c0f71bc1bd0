#include "engine/physics/internal/shape_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/internal/b2_convert.h"

namespace engine::physics {
namespace {

// Box2D merges polygon corners closer than half a slop and rejects chain links shorter than one.
constexpr float WeldDistance = 0.5F * b2_linearSlop;
constexpr float MinChainLink = 1.01F * b2_linearSlop;
constexpr float MinArea2 = 1e-6F;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Strictly convex hull, counter-clockwise (monotone chain); it drops near-duplicates and
// straight-through corners, which is exactly what b2PolygonShape::Set would trip over.
std::vector<b2Vec2> Hull(std::vector<b2Vec2> points) {
  std::vector<b2Vec2> unique;
  for (const b2Vec2& p : points)
    if (std::none_of(unique.begin(), unique.end(), [&](const b2Vec2& q) { return b2Distance(p, q) < WeldDistance; }))
      unique.push_back(p);
  std::sort(unique.begin(), unique.end(),
            [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (unique.size() < 3) return unique;
  std::vector<b2Vec2> hull(2 * unique.size());
  size_t k = 0;
  for (const b2Vec2& p : unique) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  hull.resize(k - 1);
  return hull;
}

float Area2(const std::vector<b2Vec2>& ccw) {
  float area = 0.0F;
  for (size_t i = 0; i < ccw.size(); ++i) area += b2Cross(ccw[i], ccw[(i + 1) % ccw.size()]);
  return area;
}

}  // namespace

ShapeBuilder::ShapeBuilder(const GameObject& owner, const GameObject& bodyObject)
    : _owner(owner), _bodyObject(bodyObject), _bodyScale(bodyObject.transform().LossyScale()) {
  Vector2 s = owner.transform().LossyScale();
  _lengthScale = std::max(std::fabs(s.x), std::fabs(s.y));
}

Vector2 ShapeBuilder::ToBody(Vector2 local) const {
  // Walk the local transforms up to the body's object, so the result does not pick up rounding
  // from the body's world pose (which changes every step).
  Vector2 p = local;
  for (const GameObject* o = &_owner; o != nullptr && o != &_bodyObject; o = o->Parent()) {
    const Transform& t = o->transform();
    p = t.LocalPosition() + math::Rotate(Vector2::Scale(p, t.LocalScale()), t.LocalRotation());
  }
  return Vector2::Scale(p, _bodyScale);
}

float ShapeBuilder::ScaleLength(float length) const { return length * _lengthScale; }

void ShapeBuilder::AddCircle(Vector2 localCenter, float localRadius) {
  float radius = ScaleLength(localRadius);
  Vector2 center = ToBody(localCenter);
  if (!(radius >= b2_linearSlop) || !IsFinite(center)) {
    _errors.push_back(fmt::format("radius {} is too small for the physics engine", radius));
    return;
  }
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_p = ToB2(center);
  circle->m_radius = radius;
  _shapes.push_back({std::move(circle), radius});
}

void ShapeBuilder::AddConvex(const std::vector<Vector2>& localPoints, float localEdgeRadius) {
  std::vector<b2Vec2> points;
  points.reserve(localPoints.size());
  for (Vector2 p : localPoints) {
    Vector2 q = ToBody(p);
    if (!IsFinite(q)) {
      _errors.push_back("a corner is not a finite number");
      return;
    }
    points.push_back(ToB2(q));
  }
  if (points.size() > b2_maxPolygonVertices) {
    _errors.push_back(fmt::format("a convex piece has {} corners, more than {}", points.size(), b2_maxPolygonVertices));
    return;
  }
  std::vector<b2Vec2> hull = Hull(std::move(points));
  if (hull.size() < 3 || Area2(hull) < MinArea2) {
    _errors.push_back("the shape is too small or too thin for the physics engine");
    return;
  }
  float edgeRadius = std::max(0.0F, ScaleLength(localEdgeRadius));
  auto polygon = std::make_unique<b2PolygonShape>();
  polygon->Set(hull.data(), static_cast<int32>(hull.size()));
  // Without rounding, keep Box2D's skin so resting contacts stay stable.
  if (edgeRadius > 0.0F) polygon->m_radius = edgeRadius;
  _shapes.push_back({std::move(polygon), edgeRadius});
}

void ShapeBuilder::AddChain(const std::vector<Vector2>& localPoints, EdgeSolidSide side) {
  std::vector<b2Vec2> points;
  points.reserve(localPoints.size());
  for (Vector2 p : localPoints) {
    Vector2 q = ToBody(p);
    if (!IsFinite(q)) {
      _errors.push_back("a point is not a finite number");
      return;
    }
    if (points.empty() || b2Distance(points.back(), ToB2(q)) >= MinChainLink) points.push_back(ToB2(q));
  }
  if (points.size() < 2) {
    _errors.push_back("an edge needs at least two points apart from each other");
    return;
  }
  AddSegments(points, side);
}

// Loose two-sided segments, one-sided ones filtered by the contact's direction (see
// ContactTracker::PreSolve), rather than Box2D chains: chain smoothing skips a polygon sunk
// deeper than the gap between a segment's end and the polygon's side, so a body pressed into an
// edge (sand settling over and around it) would drop straight through.
void ShapeBuilder::AddSegments(const std::vector<b2Vec2>& points, EdgeSolidSide side) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    auto segment = std::make_unique<b2EdgeShape>();
    segment->SetTwoSided(points[i], points[i + 1]);
    _shapes.push_back({std::move(segment), 0.0F, side});
  }
}

}  // namespace engine::physics
