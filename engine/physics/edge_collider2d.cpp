/*
 * Checks and stores the points and solid side of an edge, marks the shape dirty when either really
 * changes, and passes the points, shifted by the offset, to the shape builder.
 */
#include "engine/physics/edge_collider2d.h"

#include <stdexcept>

#include "engine/physics/internal/b2_convert.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points == _points) return;
  if (points.size() < 2) throw std::invalid_argument("EdgeCollider2D: an edge needs at least two points");
  for (Vector2 p : points)
    if (!physics::IsFinite(p)) throw std::invalid_argument("EdgeCollider2D: a point is not a finite number");
  // Assigned after the last check, so a throw above cannot leave half-accepted points behind.
  _points = std::move(points);
  MarkShapeDirty();
}

void EdgeCollider2D::SetSolidSide(EdgeSolidSide side) {
  if (side == _solidSide) return;
  _solidSide = side;
  MarkShapeDirty();
}

void EdgeCollider2D::AddShapes(physics::ShapeBuilder& builder) const {
  if (Offset() == Vector2{}) {
    builder.AddChain(_points, _solidSide);
    return;
  }
  std::vector<Vector2> shifted;
  shifted.reserve(_points.size());
  for (Vector2 p : _points) shifted.push_back(p + Offset());
  builder.AddChain(shifted, _solidSide);
}

}  // namespace engine
