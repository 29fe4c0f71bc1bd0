// Records Box2D's begin and end of contact per pair of colliders while the world steps (and
// while fixtures are destroyed); it never calls game code. The world turns the recorded state
// into reports afterwards. Internal to engine/physics.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/edge_solid_side.h"

namespace engine::physics {

// Collider ids, smaller first.
struct PairKey {
  uint32_t a = 0;
  uint32_t b = 0;
  auto operator<=>(const PairKey&) const = default;
};

// The first touch of a pair, seen from `a`: b's velocity minus a's, normal from a towards b.
struct ContactSnapshot {
  Vector2 relativeVelocity;
  Vector2 normal;
  std::array<Vector2, 2> points{};
  int pointCount = 0;
};

struct PairState {
  // Fixture contacts of the pair touching now; the pair touches while this is above zero.
  int touching = 0;
  // An enter was delivered and its exit is still owed.
  bool reported = false;
  bool reportedAsTrigger = false;
  bool changed = false;
  ContactSnapshot enter;
  Vector2 exitRelativeVelocity;  // b's velocity minus a's as they parted
};

class ContactTracker final : public b2ContactListener {
 public:
  // The collider id a fixture was created for.
  static uint32_t ColliderId(b2Fixture& fixture) { return static_cast<uint32_t>(fixture.GetUserData().pointer); }
  // What a fixture's user data holds: the collider id, and above it the solid side of an edge.
  static uintptr_t FixtureTag(uint32_t colliderId, EdgeSolidSide side) {
    return static_cast<uintptr_t>(colliderId) | (static_cast<uintptr_t>(side) << 32U);
  }
  static EdgeSolidSide SolidSide(b2Fixture& fixture) {
    return static_cast<EdgeSolidSide>((fixture.GetUserData().pointer >> 32U) & 3U);
  }

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // Drops the contacts of one-sided edges that would push a body towards their solid side.
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  // Pairs whose touching changed since the last call, in the order they first changed.
  std::vector<PairKey> TakeChanged();
  PairState* Find(PairKey key);
  void Forget(PairKey key);
  // Drops every pair of the collider; returns those that still owe an exit.
  std::vector<std::pair<PairKey, PairState>> ForgetCollider(uint32_t id);

 private:
  PairState& Touch(b2Contact& contact, PairKey& key, bool& flipped);

  std::map<PairKey, PairState> _pairs;
  std::vector<PairKey> _changed;
};

}  // namespace engine::physics
