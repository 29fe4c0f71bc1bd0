// Position, z rotation and scale of a GameObject, local to its parent.
#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}

  GameObject& gameObject() const { return _owner; }
  Transform* Parent() const;

  Vector2 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector2 p) { _localPosition = p; }
  // Degrees, counter-clockwise.
  float LocalRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees) { _localRotation = degrees; }
  Vector2 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector2 s) { _localScale = s; }

  Vector2 Position() const;
  void SetPosition(Vector2 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  // Product of the scales up the tree (exact without rotated, non-uniform parents).
  Vector2 LossyScale() const;

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;
  Vector2 TransformVector(Vector2 local) const;

 private:
  GameObject& _owner;
  Vector2 _localPosition;
  float _localRotation = 0.0F;
  Vector2 _localScale{1.0F, 1.0F};
};

}  // namespace engine
