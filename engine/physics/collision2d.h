// What a collision report tells the receiving object. Mind the names: `collider` is the
// incoming collider (the one the receiver hit), `otherCollider` is the receiver's own.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  // The bodies the two colliders are attached to; null for a collider without a rigid body.
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  // The incoming collider's velocity minus the receiver's, at the contact point as the two met
  // (before the solver pushed them apart); on exit, the difference of the body velocities.
  Vector2 relativeVelocity;
  // Unit normal pointing from the incoming collider towards the receiver; zero on exit.
  Vector2 normal;
  // World contact points of the first touch; none on exit.
  std::array<Vector2, 2> contacts{};
  int contactCount = 0;

  // The incoming collider's object.
  GameObject& gameObject() const;
};

}  // namespace engine
