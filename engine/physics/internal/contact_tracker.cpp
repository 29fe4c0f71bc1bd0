#include "engine/physics/internal/contact_tracker.h"

#include "engine/physics/internal/b2_convert.h"

namespace engine::physics {
namespace {

ContactSnapshot Snapshot(b2Contact& contact, bool flipped) {
  ContactSnapshot snap;
  const b2Body& bodyA = *contact.GetFixtureA()->GetBody();
  const b2Body& bodyB = *contact.GetFixtureB()->GetBody();
  int count = contact.GetManifold()->pointCount;
  b2Vec2 relative = bodyB.GetLinearVelocity() - bodyA.GetLinearVelocity();
  if (count > 0) {
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    b2Vec2 at(0.0F, 0.0F);
    for (int i = 0; i < count && i < 2; ++i) {
      snap.points[i] = FromB2(world.points[i]);
      at += world.points[i];
    }
    snap.pointCount = count;
    at *= 1.0F / static_cast<float>(count);
    // At the contact point, so a spinning body's surface speed counts.
    relative = bodyB.GetLinearVelocityFromWorldPoint(at) - bodyA.GetLinearVelocityFromWorldPoint(at);
    snap.normal = FromB2(world.normal);
  }
  snap.relativeVelocity = FromB2(relative);
  if (flipped) {
    snap.relativeVelocity = -snap.relativeVelocity;
    snap.normal = -snap.normal;
  }
  return snap;
}

}  // namespace

PairState& ContactTracker::Touch(b2Contact& contact, PairKey& key, bool& flipped) {
  uint32_t idA = ColliderId(*contact.GetFixtureA());
  uint32_t idB = ColliderId(*contact.GetFixtureB());
  flipped = idA > idB;
  key = flipped ? PairKey{idB, idA} : PairKey{idA, idB};
  PairState& state = _pairs[key];
  if (!state.changed) {
    state.changed = true;
    _changed.push_back(key);
  }
  return state;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  PairKey key;
  bool flipped = false;
  PairState& state = Touch(*contact, key, flipped);
  // A pair that is still reported as touching (its fixtures were rebuilt) keeps its first touch.
  if (state.touching++ == 0 && !state.reported) state.enter = Snapshot(*contact, flipped);
}

namespace {

// Whether a one-sided edge may push the other body in this direction: a floor only upwards, a
// ceiling only downwards (world directions). Sideways pushes are dropped too, since a body sunk
// into a floor must come out on top of it, not be flung off its side.
bool PushAllowed(EdgeSolidSide side, b2Vec2 push) {
  constexpr float MinVertical = 0.01F;
  switch (side) {
    case EdgeSolidSide::Both: return true;
    case EdgeSolidSide::Below: return push.y > MinVertical;
    case EdgeSolidSide::Above: return push.y < -MinVertical;
  }
  return true;
}

}  // namespace

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
  EdgeSolidSide sideA = SolidSide(*contact->GetFixtureA());
  EdgeSolidSide sideB = SolidSide(*contact->GetFixtureB());
  if (sideA == EdgeSolidSide::Both && sideB == EdgeSolidSide::Both) return;
  b2WorldManifold world;
  contact->GetWorldManifold(&world);
  // The normal points from A to B: A pushes B along it, B pushes A against it.
  if (!PushAllowed(sideA, world.normal) || !PushAllowed(sideB, -world.normal)) contact->SetEnabled(false);
}

void ContactTracker::EndContact(b2Contact* contact) {
  PairKey key;
  bool flipped = false;
  PairState& state = Touch(*contact, key, flipped);
  if (state.touching > 0) --state.touching;
  if (state.touching == 0) {
    const b2Body& bodyA = *contact->GetFixtureA()->GetBody();
    const b2Body& bodyB = *contact->GetFixtureB()->GetBody();
    Vector2 relative = FromB2(bodyB.GetLinearVelocity() - bodyA.GetLinearVelocity());
    state.exitRelativeVelocity = flipped ? -relative : relative;
  }
}

std::vector<PairKey> ContactTracker::TakeChanged() {
  std::vector<PairKey> changed;
  changed.swap(_changed);
  for (const PairKey& key : changed)
    if (auto it = _pairs.find(key); it != _pairs.end()) it->second.changed = false;
  return changed;
}

PairState* ContactTracker::Find(PairKey key) {
  auto it = _pairs.find(key);
  return it != _pairs.end() ? &it->second : nullptr;
}

void ContactTracker::Forget(PairKey key) { _pairs.erase(key); }

std::vector<std::pair<PairKey, PairState>> ContactTracker::ForgetCollider(uint32_t id) {
  std::vector<std::pair<PairKey, PairState>> owing;
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    if (it->first.a != id && it->first.b != id) {
      ++it;
      continue;
    }
    if (it->second.reported) owing.emplace_back(it->first, it->second);
    it = _pairs.erase(it);
  }
  return owing;
}

}  // namespace engine::physics
