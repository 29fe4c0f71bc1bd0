#include "engine/ui/radial_fill.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

float StartAngle(RadialOrigin origin) {
  switch (origin) {
    case RadialOrigin::Right:
      return 0.0F;
    case RadialOrigin::Top:
      return 90.0F;
    case RadialOrigin::Left:
      return 180.0F;
    default:
      return -90.0F;
  }
}

// Where a ray from the centre at this angle leaves the rectangle.
Vector2 EdgePoint(const Rect& rect, float degrees) {
  Vector2 centre = rect.Center();
  float halfWidth = rect.width * 0.5F;
  float halfHeight = rect.height * 0.5F;
  float cs = std::cos(degrees * math::Deg2Rad);
  float sn = std::sin(degrees * math::Deg2Rad);
  float tx = std::abs(cs) > 1e-6F ? halfWidth / std::abs(cs) : 1e30F;
  float ty = std::abs(sn) > 1e-6F ? halfHeight / std::abs(sn) : 1e30F;
  float t = std::min(tx, ty);
  return {centre.x + cs * t, centre.y + sn * t};
}

}  // namespace

std::vector<Vector2> RadialFillTriangles(const Rect& rect, float amount, RadialOrigin origin, bool clockwise) {
  std::vector<Vector2> triangles;
  amount = math::Clamp01(amount);
  if (amount <= 0.0F || rect.width <= 0.0F || rect.height <= 0.0F) return triangles;
  float direction = clockwise ? -1.0F : 1.0F;
  float start = StartAngle(origin);
  float sweep = amount * 360.0F;
  // The corners' angles: the fan needs a point at each corner it passes, because the edge bends there.
  float cornerAngle = std::atan2(rect.height, rect.width) * math::Rad2Deg;
  const float corners[4] = {cornerAngle, 180.0F - cornerAngle, 180.0F + cornerAngle, 360.0F - cornerAngle};

  std::vector<float> swept{0.0F};
  for (float c : corners) {
    // How far along the sweep this corner lies, in [0, 360).
    float along = std::fmod((c - start) * direction + 720.0F, 360.0F);
    if (along > 0.0F && along < sweep) swept.push_back(along);
  }
  std::sort(swept.begin(), swept.end());
  swept.push_back(sweep);
  Vector2 centre = rect.Center();
  for (size_t i = 0; i + 1 < swept.size(); ++i) {
    triangles.push_back(centre);
    triangles.push_back(EdgePoint(rect, start + direction * swept[i]));
    triangles.push_back(EdgePoint(rect, start + direction * swept[i + 1]));
  }
  return triangles;
}

}  // namespace engine::ui
