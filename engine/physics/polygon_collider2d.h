// A filled outline. Concave outlines are split into convex pieces of up to eight corners; the
// outline must be simple (it may not cross or touch itself).
#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return _points; }
  size_t PointCount() const { return _points.size(); }
  // In local space, either winding. An outline that cannot be filled (fewer than three corners,
  // no area, crossing itself) throws std::invalid_argument and the old one stays; an empty
  // list removes the shape.
  void SetPoints(std::vector<Vector2> points);

  const char* TypeName() const override { return "PolygonCollider2D"; }

 protected:
  void AddShapes(physics::ShapeBuilder& builder) const override;

 private:
  std::vector<Vector2> _points;
  std::vector<std::vector<Vector2>> _pieces;
};

}  // namespace engine
