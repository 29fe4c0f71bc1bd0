// Spline-outlined filled shapes for terrain: a closed outline of control points, smoothed or
// straight, with a profile that says how the inside is filled (a tiled texture) and how the top
// edges are dressed (a strip laid along them: grass, snow, a sand ridge).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/image.h"

namespace engine {

struct SpriteShapeProfile {
  // Tiled inside the shape, anchored to the world so neighbouring shapes line up.
  std::shared_ptr<const Image> fill;
  // Laid along top edges; its top row sits EdgeOverhang pixels above the outline.
  std::shared_ptr<const Image> edge;
  // Texture pixels per world unit for both.
  float pixelsPerUnit = 20.0F;
  float edgeOverhang = 2.0F;
  // Segments steeper than this get no edge strip (cliffs stay bare).
  float maxEdgeSlopeDegrees = 55.0F;
  // Used where there is no fill texture.
  Color fillColor{0.55F, 0.4F, 0.25F, 1.0F};
};

class SpriteShapeController : public Component {
 public:
  // Control points in the object's local space, in order around the shape.
  void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }
  const std::vector<Vector2>& Points() const { return _points; }
  // Smooth outlines pass through every control point on a Catmull-Rom curve, except that a
  // point where the outline turns by CornerTurnDegrees or more (a bevel, a right angle) stays a
  // sharp corner: sides between corners are straight.
  static constexpr float CornerTurnDegrees = 45.0F;
  void SetSmooth(bool smooth) { _smooth = smooth; }
  bool Smooth() const { return _smooth; }
  void SetProfile(std::shared_ptr<const SpriteShapeProfile> profile) { _profile = std::move(profile); }
  const std::shared_ptr<const SpriteShapeProfile>& Profile() const { return _profile; }

  // The closed outline in world space, as a polygon.
  std::vector<Vector2> WorldOutline() const;
  // Whether the outline keeps a sharp corner at that control point when smoothed.
  bool IsCorner(size_t index) const;

 private:
  std::vector<Vector2> _points;
  bool _smooth = true;
  std::shared_ptr<const SpriteShapeProfile> _profile;
};

}  // namespace engine
