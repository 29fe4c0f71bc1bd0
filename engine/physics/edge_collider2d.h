// A chain of line segments that collides from both sides (loose segments), or from one (a smooth
// chain): for points running left
// to right, a floor is solid below its line (bodies rest on it) and a ceiling above. Its points
// may be replaced every frame: the shape is rebuilt only when they actually change, and a pair
// that keeps touching across a rebuild gets no new enter or exit report.
#pragma once

#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/edge_solid_side.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  EdgeSolidSide SolidSide() const { return _solidSide; }
  void SetSolidSide(EdgeSolidSide side);

  const std::vector<Vector2>& Points() const { return _points; }
  size_t PointCount() const { return _points.size(); }
  // In local space; at least two points, or std::invalid_argument is thrown and the old points
  // stay. Points closer together than 0.005 are merged.
  void SetPoints(std::vector<Vector2> points);

  const char* TypeName() const override { return "EdgeCollider2D"; }

 protected:
  void AddShapes(physics::ShapeBuilder& builder) const override;

 private:
  std::vector<Vector2> _points{{-0.5F, 0.0F}, {0.5F, 0.0F}};
  EdgeSolidSide _solidSide = EdgeSolidSide::Both;
};

}  // namespace engine
