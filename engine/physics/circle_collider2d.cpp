/*
 * Checks a disc's radius and hands it to the shape builder, unscaled and centred on the offset; an
 * unchanged radius costs no rebuild.
 */
#include "engine/physics/circle_collider2d.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/internal/shape_builder.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (_radius == radius) return;
  // The negated comparison refuses NaN as well.
  if (!(radius > 0.0F) || !std::isfinite(radius))
    throw std::invalid_argument("CircleCollider2D: the radius must be above zero");
  _radius = radius;
  MarkShapeDirty();
}

void CircleCollider2D::AddShapes(physics::ShapeBuilder& builder) const { builder.AddCircle(Offset(), _radius); }

}  // namespace engine
