/*
 * Binds one Box2D world to a scene and drives it in phases: sync transforms, turn move requests
 * into velocities, step, restore velocities, write poses back, deliver contact reports. A
 * collider's id ties together its fixtures, the contact tracker's pairs and the sorted list that
 * FindCollider searches. During the Box2D step contacts are just recorded; handlers run later from
 * DeliverReports, or from Unregister when a leaving collider still owes an exit. Since a handler
 * may remove colliders, the report code looks them up again by id after calling one.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/internal/b2_convert.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/layer_filter.h"
#include "engine/physics/internal/shape_queries.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

using physics::FromB2;
using physics::PairKey;
using physics::PairState;
using physics::ToB2;

// Main thread only, like the scenes themselves.
std::vector<std::pair<const Scene*, PhysicsWorld*>>& Registry() {
  static std::vector<std::pair<const Scene*, PhysicsWorld*>> worlds;
  return worlds;
}

// Gathers candidates by bounding box, which is coarser than the real shape. Returning true keeps
// the query going to the end.
class CollectFixtures final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    fixtures.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*> fixtures;
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl() : world(ToB2(DefaultGravity)) {
    world.SetContactListener(&contacts);
    world.SetContactFilter(&filter);
  }
  // The pointers are cleared before any member is destroyed, so nothing in the world's teardown
  // can call into the tracker or the filter.
  ~Impl() {
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
  }

  // Declared before the world: Box2D holds pointers to them.
  physics::ContactTracker contacts;
  physics::LayerFilter filter;
  b2World world;
  std::vector<Collider2D*> colliders;  // ascending ids
  std::vector<Rigidbody2D*> bodies;    // creation order
  uint32_t nextId = 1;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene) {
  // Checked before anything is built or registered, so a throw leaves the first world's entry as
  // it was.
  if (Find(scene) != nullptr) throw std::logic_error("PhysicsWorld: the scene already has a physics world");
  _impl = std::make_unique<Impl>();
  Registry().emplace_back(&scene, this);
}

PhysicsWorld::~PhysicsWorld() {
  // Both lists live in _impl, which is freed after this body has run, so detaching has to happen
  // here.
  for (Collider2D* c : _impl->colliders) c->Detach();
  for (Rigidbody2D* rb : _impl->bodies) rb->Detach();
  std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
  for (const auto& [s, world] : Registry())
    if (s == &scene) return world;
  return nullptr;
}

PhysicsWorld& PhysicsWorld::Get(const Scene& scene) {
  PhysicsWorld* world = Find(scene);
  if (world == nullptr) throw std::logic_error("no PhysicsWorld is bound to this scene");
  return *world;
}

Vector2 PhysicsWorld::Gravity() const { return FromB2(_impl->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) { _impl->world.SetGravity(ToB2(gravity)); }

int PhysicsWorld::BodyCount() const { return _impl->world.GetBodyCount(); }

b2World& PhysicsWorld::B2() { return _impl->world; }

void PhysicsWorld::Step(float dt) {
  if (_stepping) throw std::logic_error("PhysicsWorld::Step called from inside a physics step");
  // Written as a negated comparison so that NaN is rejected too; isfinite then catches infinity.
  if (!(dt > 0.0F) || !std::isfinite(dt)) throw std::invalid_argument("PhysicsWorld::Step: the step must be above zero");
  _stepping = true;
  // Clears the flag on exceptions as well. It stays set while reports go out, so a handler that
  // calls Step gets the logic_error, which Notify logs.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{_stepping};
  // The order matters: ApplyMoves reads body positions, so the sync comes first, and FinishMoves
  // puts the old velocities back before any handler can see the temporary ones.
  SyncTransforms();
  ApplyMoves(dt);
  _impl->world.Step(dt, VelocityIterations, PositionIterations);
  FinishMoves();
  WriteBack();
  DeliverReports();
}

void PhysicsWorld::SyncTransforms() {
  // Loops by index and reads the size each round, so a sync that adds or removes an entry cannot
  // leave an invalid iterator.
  for (size_t i = 0; i < _impl->bodies.size(); ++i) _impl->bodies[i]->SyncFromTransform();
  for (size_t i = 0; i < _impl->colliders.size(); ++i) _impl->colliders[i]->Sync();
}

void PhysicsWorld::ApplyMoves(float dt) {
  for (Rigidbody2D* rb : _impl->bodies) {
    if (!rb->_moveTarget) continue;
    b2Body* body = rb->_body;
    // A body that cannot move drops its request instead of keeping it for a later step. This also
    // guarantees FinishMoves a non-null body wherever a target is still set.
    if (body == nullptr || !body->IsEnabled() || body->GetType() == b2_staticBody || dt <= 0.0F) {
      rb->_moveTarget.reset();
      continue;
    }
    rb->_velocityBeforeMove = FromB2(body->GetLinearVelocity());
    // Picks the velocity that covers the distance in one step: a target 0.5 away with dt 0.02
    // gives 25. Moving by velocity lets the body meet contacts on the way, unlike setting its
    // position.
    body->SetLinearVelocity(ToB2((*rb->_moveTarget - FromB2(body->GetPosition())) / dt));
    body->SetAwake(true);
  }
}

void PhysicsWorld::FinishMoves() {
  for (Rigidbody2D* rb : _impl->bodies) {
    if (!rb->_moveTarget) continue;
    rb->_body->SetLinearVelocity(ToB2(rb->_velocityBeforeMove));
    rb->_moveTarget.reset();
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : _impl->bodies)
    if (rb->_body != nullptr && rb->_body->IsEnabled() && rb->_body->GetType() != b2_staticBody) rb->WriteToTransform();
}

uint32_t PhysicsWorld::Register(Collider2D& collider) {
  // Ids are handed out in rising order, so appending keeps the list sorted for FindCollider.
  _impl->colliders.push_back(&collider);
  return _impl->nextId++;
}

void PhysicsWorld::Unregister(Collider2D& collider) {
  // The pairs and the list entry go before any handler runs, so a handler can no longer find the
  // leaving collider or cause a second exit for these pairs.
  auto owing = _impl->contacts.ForgetCollider(collider._id);
  std::erase(_impl->colliders, &collider);
  for (const auto& [key, state] : owing) {
    bool leavingIsA = key.a == collider._id;
    // Looked up anew each round, because the handler of an earlier pair may have removed this one.
    if (Collider2D* other = FindCollider(leavingIsA ? key.b : key.a))
      ReportDeparture(collider, *other, state, leavingIsA);
  }
}

void PhysicsWorld::Register(Rigidbody2D& body) { _impl->bodies.push_back(&body); }

void PhysicsWorld::Unregister(Rigidbody2D& body) {
  std::vector<Collider2D*> carried;
  for (Collider2D* c : _impl->colliders) {
    if (c->_attachedRigidbody != &body) continue;
    // Shapes are taken down before the body, since DestroyBody frees whatever fixtures are still
    // attached to it.
    c->DestroyShape();
    c->_attachedRigidbody = nullptr;
    carried.push_back(c);
  }
  if (body._body != nullptr) _impl->world.DestroyBody(body._body);
  // The body is cleared and unlisted before the colliders build again below, so they are not
  // rebuilt against a destroyed b2Body.
  body._body = nullptr;
  std::erase(_impl->bodies, &body);
  // Colliders that outlive their body fall back to a parent's body or a static one.
  for (Collider2D* c : carried)
    if (c->_live) c->Build();
}

// Binary search by id that returns null for one no longer registered: with ids 1, 3 and 4, a
// search for 2 lands on 3 and fails the equality check.
Collider2D* PhysicsWorld::FindCollider(uint32_t id) const {
  const auto& all = _impl->colliders;
  auto it =
      std::lower_bound(all.begin(), all.end(), id, [](const Collider2D* c, uint32_t key) { return c->_id < key; });
  return it != all.end() && (*it)->_id == id ? *it : nullptr;
}

void PhysicsWorld::ReattachColliders() {
  for (size_t i = 0; i < _impl->colliders.size(); ++i) {
    Collider2D& c = *_impl->colliders[i];
    // Rebuilds a live collider just when the body that should carry it differs from the one it is
    // attached to, as after a change of parent.
    if (c._live && Collider2D::FindCarrier(c.gameObject()) != c._attachedRigidbody) c.Build();
  }
}

// Wakes the body, those it has contacts with, and those whose boxes overlap its current bounds.
void PhysicsWorld::WakeAround(b2Body& body) {
  body.SetAwake(true);
  for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) edge->other->SetAwake(true);
  const b2Fixture* fixture = body.GetFixtureList();
  if (fixture == nullptr || !body.IsEnabled()) return;
  // Starts from a real fixture's bounds, because an empty box at the origin would stretch the area
  // to there. Combining the first fixture again in the loop changes nothing.
  b2AABB area = physics::FixtureBounds(*fixture, 0.0F);
  for (; fixture != nullptr; fixture = fixture->GetNext()) area.Combine(physics::FixtureBounds(*fixture, 0.0F));
  // A sleeping body that a new or moved shape now reaches would otherwise never notice it.
  CollectFixtures query;
  _impl->world.QueryAABB(&query, area);
  for (b2Fixture* f : query.fixtures)
    if (f->GetBody() != &body) f->GetBody()->SetAwake(true);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, LayerMask mask) {
  SyncTransforms();
  std::vector<Collider2D*> found;
  if (!physics::IsFinite(point)) return found;
  CollectFixtures query;
  b2AABB area;
  // The broad phase takes a box, so the point is widened by one slop each way; ContainsPoint makes
  // the exact decision later.
  area.lowerBound = ToB2(point) - b2Vec2(b2_linearSlop, b2_linearSlop);
  area.upperBound = ToB2(point) + b2Vec2(b2_linearSlop, b2_linearSlop);
  _impl->world.QueryAABB(&query, area);
  std::vector<uint32_t> ids;
  for (b2Fixture* f : query.fixtures) ids.push_back(physics::ContactTracker::ColliderId(*f));
  // A collider can have several fixtures, so ids are sorted and made unique: 5, 2, 5 becomes 2, 5.
  // The result is therefore in order of registration.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (uint32_t id : ids) {
    Collider2D* c = FindCollider(id);
    if (c != nullptr && mask.Contains(c->gameObject().Layer()) && c->ContainsPoint(point)) found.push_back(c);
  }
  return found;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask) {
  std::vector<Collider2D*> found = OverlapPointAll(point, mask);
  // The front has the lowest id, so of several overlapping colliders the one registered first
  // wins.
  return found.empty() ? nullptr : found.front();
}

Vector2 PhysicsWorld::ClosestPoint(const Collider2D& collider, Vector2 point) { return collider.ClosestPoint(point); }

// Compares what was last reported with what is touching now. A pair that met and parted within one
// step gets no report and is forgotten, and one that parted and met again gets none either.
// TakeChanged has already emptied the queue, so changes made by handlers wait for the next call.
void PhysicsWorld::DeliverReports() {
  physics::ContactTracker& contacts = _impl->contacts;
  for (PairKey key : contacts.TakeChanged()) {
    PairState* state = contacts.Find(key);
    Collider2D* a = FindCollider(key.a);
    Collider2D* b = FindCollider(key.b);
    if (state == nullptr || a == nullptr || b == nullptr) continue;
    bool touching = state->touching > 0;
    bool trigger = a->IsTrigger() || b->IsTrigger();
    // A pair whose kind changed while touching (a trigger made solid) ends as the old kind.
    if (touching && state->reported && state->reportedAsTrigger != trigger) {
      // With reported cleared and the pair still touching, the code below then sends an enter of
      // the new kind.
      state->reported = false;
      PairState copy = *state;
      Report(*a, *b, copy, false, copy.reportedAsTrigger);
    }
    // Earlier reports may have changed the pair (a collider disabled by a handler).
    state = contacts.Find(key);
    a = FindCollider(key.a);
    b = FindCollider(key.b);
    if (state == nullptr || a == nullptr || b == nullptr) continue;
    touching = state->touching > 0;
    if (touching && !state->reported) {
      // Set before the handlers run: if one of them unregisters a collider, ForgetCollider sees
      // that the exit is owed. For exits the flag is cleared first, so none is sent twice.
      state->reported = true;
      state->reportedAsTrigger = trigger;
      // Handlers may erase the map entry, so the report works on a copy.
      PairState copy = *state;
      Report(*a, *b, copy, true, trigger);
    } else if (!touching && state->reported) {
      state->reported = false;
      PairState copy = *state;
      Report(*a, *b, copy, false, copy.reportedAsTrigger);
    }
    state = contacts.Find(key);
    if (state != nullptr && state->touching == 0 && !state->reported) contacts.Forget(key);
  }
}

// Tells both sides, a first. The ids are copied up front because b's turn comes after handlers
// that may have removed either collider.
void PhysicsWorld::Report(Collider2D& a, Collider2D& b, const PairState& state, bool enter, bool trigger) {
  uint32_t idA = a._id;
  uint32_t idB = b._id;
  // Compares addresses without reading through a or b, so it also works after one of them is gone.
  auto stillThere = [&] { return FindCollider(idA) == &a && FindCollider(idB) == &b; };
  if (trigger) {
    SendTrigger(a, b, enter);
    if (stillThere()) SendTrigger(b, a, enter);
    return;
  }
  // Each side gets the other's velocity minus its own. If a rests and b falls at (0, -3), a
  // receives (0, -3) and b receives (0, 3).
  Vector2 relative = enter ? state.enter.relativeVelocity : state.exitRelativeVelocity;
  Collision2D toA{&b, &a, b.AttachedRigidbody(), a.AttachedRigidbody(), relative, {}, {}, 0};
  Collision2D toB{&a, &b, a.AttachedRigidbody(), b.AttachedRigidbody(), -relative, {}, {}, 0};
  if (enter) {
    // The stored normal runs from a to b, so each receiver gets one pointing towards itself. Exit
    // reports leave the normal and the contact points empty.
    toA.normal = -state.enter.normal;
    toB.normal = state.enter.normal;
    toA.contacts = toB.contacts = state.enter.points;
    toA.contactCount = toB.contactCount = state.enter.pointCount;
  }
  SendCollision(a, toA, enter);
  if (stillThere()) SendCollision(b, toB, enter);
}

// Tells the remaining collider alone; the leaving one gets no exit. The recorded kind is used, so
// the exit matches the enter that was delivered.
void PhysicsWorld::ReportDeparture(Collider2D& leaving, Collider2D& other, const PairState& state, bool leavingIsA) {
  if (state.reportedAsTrigger) {
    SendTrigger(other, leaving, false);
    return;
  }
  // exitRelativeVelocity is b's velocity minus a's; the receiver wants the leaving one's minus its own.
  Vector2 relative = leavingIsA ? -state.exitRelativeVelocity : state.exitRelativeVelocity;
  Collision2D collision{&leaving, &other, leaving.AttachedRigidbody(), other.AttachedRigidbody(), relative, {}, {}, 0};
  SendCollision(other, collision, false);
}

// Calls the hook on the collider's own object and then on its rigidbody's object, if that is a
// different one.
void PhysicsWorld::Notify(Collider2D& receiver, const std::function<void(Component&)>& call, const char* hook) {
  GameObject* targets[2] = {&receiver.gameObject(), nullptr};
  if (Rigidbody2D* rb = receiver.AttachedRigidbody(); rb != nullptr && &rb->gameObject() != targets[0])
    targets[1] = &rb->gameObject();
  for (GameObject* target : targets) {
    if (target == nullptr || target->DestroyRequested()) continue;
    // Handlers may add components; call the ones present when the report arrived.
    std::vector<Component*> components;
    components.reserve(target->Components().size());
    for (const auto& c : target->Components()) components.push_back(c.get());
    for (Component* c : components) {
      // Checked again before each call, since an earlier handler may have disabled or destroyed
      // this component or its object. The list holds raw pointers, so components must stay
      // allocated until delivery ends.
      if (c->_destroyRequested || !c->IsActiveAndEnabled() || target->DestroyRequested()) continue;
      // A failing handler is logged and the next one still runs; exceptions not derived from
      // std::exception pass through.
      try {
        call(*c);
      } catch (const std::exception& ex) {
        Log::Error("{} of {} failed: {}", hook, target->Name(), ex.what());
      }
    }
  }
}

// The lambdas capture by reference, which works because Notify finishes its calls before it
// returns. The hook name is used for the log message.
void PhysicsWorld::SendTrigger(Collider2D& receiver, Collider2D& other, bool enter) {
  if (enter)
    Notify(
        receiver, [&](Component& c) { c.OnTriggerEnter2D(other); }, "OnTriggerEnter2D");
  else
    Notify(
        receiver, [&](Component& c) { c.OnTriggerExit2D(other); }, "OnTriggerExit2D");
}

void PhysicsWorld::SendCollision(Collider2D& receiver, const Collision2D& collision, bool enter) {
  if (enter)
    Notify(
        receiver, [&](Component& c) { c.OnCollisionEnter2D(collision); }, "OnCollisionEnter2D");
  else
    Notify(
        receiver, [&](Component& c) { c.OnCollisionExit2D(collision); }, "OnCollisionExit2D");
}

}  // namespace engine
