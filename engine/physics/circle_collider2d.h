// A disc; under a non-uniform scale its radius follows the larger axis.
#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return _radius; }
  // Above zero.
  void SetRadius(float radius);

  const char* TypeName() const override { return "CircleCollider2D"; }

 protected:
  void AddShapes(physics::ShapeBuilder& builder) const override;

 private:
  float _radius = 0.5F;
};

}  // namespace engine
