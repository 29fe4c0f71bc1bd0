// A rectangle, optionally with rounded corners.
#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return _size; }
  // Both sides above zero.
  void SetSize(Vector2 size);
  // Rounds the corners, growing the box by this much on every side.
  float EdgeRadius() const { return _edgeRadius; }
  void SetEdgeRadius(float radius);

  const char* TypeName() const override { return "BoxCollider2D"; }

 protected:
  void AddShapes(physics::ShapeBuilder& builder) const override;

 private:
  Vector2 _size{1.0F, 1.0F};
  float _edgeRadius = 0.0F;
};

}  // namespace engine
