/*
 * Checks a box's size and edge radius and hands its four corners to the shape builder; an accepted
 * change marks the shape for rebuilding.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/internal/shape_builder.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  if (_size == size) return;
  // Written as negated comparisons so that NaN, which fails every ordering, is refused too.
  if (!(size.x > 0.0F) || !(size.y > 0.0F) || !std::isfinite(size.x) || !std::isfinite(size.y))
    throw std::invalid_argument("BoxCollider2D: both sides of the size must be above zero");
  _size = size;
  MarkShapeDirty();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  if (_edgeRadius == radius) return;
  if (!(radius >= 0.0F) || !std::isfinite(radius))
    throw std::invalid_argument("BoxCollider2D: the edge radius must be zero or more");
  _edgeRadius = radius;
  MarkShapeDirty();
}

void BoxCollider2D::AddShapes(physics::ShapeBuilder& builder) const {
  Vector2 h = _size * 0.5F;
  Vector2 c = Offset();
  // Counter-clockwise from the lower left: size 2 by 1 without offset starts at (-1, -0.5).
  builder.AddConvex({c + Vector2{-h.x, -h.y}, c + Vector2{h.x, -h.y}, c + Vector2{h.x, h.y}, c + Vector2{-h.x, h.y}},
                    _edgeRadius);
}

}  // namespace engine
