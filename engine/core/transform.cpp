/*
 * Converts positions, rotations and scales between local and world space by recursing up the
 * owner's parents on each call, caching nothing, so moving a parent moves its children at once.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::Parent() const {
  GameObject* parent = _owner.Parent();
  return parent != nullptr ? &parent->transform() : nullptr;
}

Vector2 Transform::TransformVector(Vector2 local) const {
  Vector2 v = math::Rotate(Vector2::Scale(local, _localScale), _localRotation);
  const Transform* p = Parent();
  return p != nullptr ? p->TransformVector(v) : v;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
  // Scale, then rotate, then move: with scale (2, 2), rotation 90 and position (5, 0), local (1,
  // 0) becomes (2, 0), (0, 2), then (5, 2).
  Vector2 inParent = _localPosition + math::Rotate(Vector2::Scale(local, _localScale), _localRotation);
  const Transform* p = Parent();
  return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  const Transform* p = Parent();
  Vector2 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
  Vector2 v = math::Rotate(inParent - _localPosition, -_localRotation);
  // An axis scaled to zero has no inverse, so it yields 0 instead of dividing by zero.
  return {_localScale.x != 0.0F ? v.x / _localScale.x : 0.0F, _localScale.y != 0.0F ? v.y / _localScale.y : 0.0F};
}

Vector2 Transform::Position() const {
  const Transform* p = Parent();
  return p != nullptr ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector2 world) {
  const Transform* p = Parent();
  _localPosition = p != nullptr ? p->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
  const Transform* p = Parent();
  return p != nullptr ? p->Rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = Parent();
  // Under a parent at 30 degrees, a world rotation of 90 stores 60; angles are not wrapped.
  _localRotation = p != nullptr ? worldDegrees - p->Rotation() : worldDegrees;
}

Vector2 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p != nullptr ? Vector2::Scale(p->LossyScale(), _localScale) : _localScale;
}

}  // namespace engine
