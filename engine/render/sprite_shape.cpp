#include "engine/render/sprite_shape.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {
namespace {

constexpr int SamplesPerSegment = 8;

// How far the outline turns at `at`, in degrees (0 straight on, 180 straight back).
float TurnDegrees(Vector2 before, Vector2 at, Vector2 after) {
  Vector2 in = at - before;
  Vector2 out = after - at;
  float cross = in.x * out.y - in.y * out.x;
  float dot = in.x * out.x + in.y * out.y;
  return std::abs(std::atan2(cross, dot)) * math::Rad2Deg;
}

}  // namespace

bool SpriteShapeController::IsCorner(size_t index) const {
  size_t n = _points.size();
  // A little slack, so that an authored right angle or bevel counts whatever the rounding.
  constexpr float Slack = 0.1F;
  return TurnDegrees(_points[(index + n - 1) % n], _points[index], _points[(index + 1) % n]) >=
         CornerTurnDegrees - Slack;
}

std::vector<Vector2> SpriteShapeController::WorldOutline() const {
  std::vector<Vector2> outline;
  size_t n = _points.size();
  if (n < 3) return outline;
  const Transform& t = transform();
  if (!_smooth) {
    for (const Vector2& p : _points) outline.push_back(t.TransformPoint(p));
    return outline;
  }
  outline.reserve(n * SamplesPerSegment);
  for (size_t i = 0; i < n; ++i) {
    Vector2 p1 = _points[i];
    Vector2 p2 = _points[(i + 1) % n];
    // At a corner the curve leaves (or arrives) along the segment itself, as if the neighbour
    // beyond the corner continued the segment: it cannot swing out past the corner, and a
    // segment between two corners stays straight.
    Vector2 p0 = IsCorner(i) ? p1 * 2.0F - p2 : _points[(i + n - 1) % n];
    Vector2 p3 = IsCorner((i + 1) % n) ? p2 * 2.0F - p1 : _points[(i + 2) % n];
    for (int s = 0; s < SamplesPerSegment; ++s)
      outline.push_back(t.TransformPoint(math::CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / SamplesPerSegment)));
  }
  return outline;
}

}  // namespace engine
