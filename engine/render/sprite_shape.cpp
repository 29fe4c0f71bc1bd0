#include "engine/render/sprite_shape.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

constexpr int SamplesPerSegment = 8;

}  // namespace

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
    Vector2 p0 = _points[(i + n - 1) % n];
    Vector2 p1 = _points[i];
    Vector2 p2 = _points[(i + 1) % n];
    Vector2 p3 = _points[(i + 2) % n];
    for (int s = 0; s < SamplesPerSegment; ++s)
      outline.push_back(t.TransformPoint(math::CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / SamplesPerSegment)));
  }
  return outline;
}

}  // namespace engine
