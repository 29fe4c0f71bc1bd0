/*
 * Moves a walker along a polyline by fraction of its length, while its first child, the picture,
 * hops and faces the way it goes.
 */
#include "game/level_select/cat_walk.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace game {

CatWalk::CatWalk(engine::Transform& walker, std::vector<engine::Vector2> points)
    : _walker(walker), _points(std::move(points)) {
  for (size_t i = 1; i < _points.size(); ++i) _length += engine::Vector2::Distance(_points[i - 1], _points[i]);
  engine::GameObject& object = _walker.gameObject();
  // The resting height is kept so each hop is added to it, not to the previous hop.
  if (object.ChildCount() > 0) _pictureBaseY = object.Child(0).transform().LocalPosition().y;
}

engine::Vector2 CatWalk::PointAt(const std::vector<engine::Vector2>& points, float fraction) {
  if (points.empty()) return {};
  float length = 0.0F;
  for (size_t i = 1; i < points.size(); ++i) length += engine::Vector2::Distance(points[i - 1], points[i]);
  // A path of one point or of coinciding points has no length and yields its last point.
  if (length <= 0.0F || fraction >= 1.0F) return points.back();
  float left = std::max(fraction, 0.0F) * length;
  for (size_t i = 1; i < points.size(); ++i) {
    float segment = engine::Vector2::Distance(points[i - 1], points[i]);
    // Points (0,0), (3,0), (3,4) at 0.5: 3.5 of 7 units, minus the first 3, leaves 0.5 / 4 =
    // 0.125, so (3, 0.5). Zero-length segments are passed over to avoid dividing by zero.
    if (left <= segment && segment > 0.0F) return engine::Vector2::Lerp(points[i - 1], points[i], left / segment);
    left -= segment;
  }
  // Reached when rounding leaves a sliver beyond the last segment.
  return points.back();
}

void CatWalk::Apply(float fraction) {
  engine::Vector2 before = _walker.LocalPosition();
  engine::Vector2 now = PointAt(_points, fraction);
  _walker.SetLocalPosition(now);
  engine::GameObject& object = _walker.gameObject();
  if (object.ChildCount() == 0) return;
  engine::Transform& picture = object.Child(0).transform();
  engine::Vector2 scale = picture.LocalScale();
  float dx = now.x - before.x;
  // Tiny or purely vertical moves keep the current facing.
  if (std::fabs(dx) > 1e-4F) picture.SetLocalScale({dx < 0.0F ? -std::fabs(scale.x) : std::fabs(scale.x), scale.y});
  float steps = _length * StepsPerUnit;
  // The sine is zero at each whole step, and the end is forced to 0 so the walker finishes on the
  // ground.
  float hop = fraction >= 1.0F ? 0.0F : std::fabs(std::sin(fraction * steps * engine::math::Pi)) * HopHeight;
  picture.SetLocalPosition({picture.LocalPosition().x, _pictureBaseY + hop});
}

}  // namespace game
