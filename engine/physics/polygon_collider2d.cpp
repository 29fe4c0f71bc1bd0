/*
 * Cuts the outline into convex pieces once, when it is set, and keeps both, so a shape rebuild
 * only shifts the stored pieces by the collider's offset and hands them to the builder.
 */
#include "engine/physics/polygon_collider2d.h"

#include <stdexcept>

#include "engine/physics/internal/b2_convert.h"
#include "engine/physics/internal/shape_builder.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points == _points) return;
  for (Vector2 p : points)
    if (!physics::IsFinite(p)) throw std::invalid_argument("PolygonCollider2D: a point is not a finite number");
  std::vector<std::vector<Vector2>> pieces;
  if (!points.empty()) {
    pieces = DecomposeConvex(points, b2_maxPolygonVertices);
    if (pieces.empty())
      throw std::invalid_argument(
          "PolygonCollider2D: the outline has fewer than three corners, no area, or crosses itself");
  }
  // Both members change only after the checks have passed, so a throw leaves the old outline and
  // its pieces matching.
  _points = std::move(points);
  _pieces = std::move(pieces);
  MarkShapeDirty();
}

void PolygonCollider2D::AddShapes(physics::ShapeBuilder& builder) const {
  for (const auto& piece : _pieces) {
    std::vector<Vector2> shifted;
    shifted.reserve(piece.size());
    for (Vector2 p : piece) shifted.push_back(p + Offset());
    builder.AddConvex(shifted);
  }
}

}  // namespace engine
