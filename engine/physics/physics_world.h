// The 2D physics world of one scene, over Box2D. The application creates one for a scene and
// steps it from Scene::RunFixedSteps; the scene's Rigidbody2D and Collider2D components find it
// by their scene when they wake. Contact reports are recorded while Box2D steps and delivered
// after it, so game code may create, move and destroy bodies inside them.
//
// Reports are made per pair of colliders, from what touches after each step: enter once when a
// pair starts touching, exit once when it stops, however many fixtures are involved and however
// often their shapes are rebuilt in between. Triggers get OnTriggerEnter2D / OnTriggerExit2D
// (either side being a trigger makes the pair a trigger pair), solid pairs OnCollisionEnter2D /
// OnCollisionExit2D. Each report goes to every enabled component of the collider's object, and
// to those of the rigid body's object when the collider sits on a child of it. A report for an
// object already waiting to be destroyed is dropped. A collider that is disabled, deactivated
// or loses its body while touching makes the pair stop touching: both sides get the exit after
// the next step. A collider destroyed while touching gives the other side its exit at once,
// while the departing collider still exists to be named.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;
class Scene;
struct Collision2D;

namespace physics {
struct PairState;
}

class PhysicsWorld {
 public:
  static constexpr int VelocityIterations = 8;
  static constexpr int PositionIterations = 3;
  static constexpr Vector2 DefaultGravity{0.0F, -9.81F};

  // Binds the world to the scene; a scene has at most one.
  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  // Components still alive lose their bodies quietly (the scene may be torn down afterwards).
  ~PhysicsWorld();

  static PhysicsWorld* Find(const Scene& scene);
  // Throws std::logic_error when the scene has no world.
  static PhysicsWorld& Get(const Scene& scene);

  Scene& scene() const { return _scene; }
  Vector2 Gravity() const;
  void SetGravity(Vector2 gravity);

  // One fixed step: Transforms moved by game code are pushed into the bodies, Box2D steps,
  // simulated bodies' poses are written back to their Transforms, then reports are delivered.
  void Step(float dt);
  // Pushes changed Transforms and collider settings into Box2D now (queries do this themselves).
  void SyncTransforms();

  // The first collider (in creation order) whose shape contains the point, among those on the
  // layers of the mask; triggers included. Null when there is none.
  Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::Everything());
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask = LayerMask::Everything());
  // See Collider2D::ClosestPoint.
  static Vector2 ClosestPoint(const Collider2D& collider, Vector2 point);

  // Bodies in Box2D, including the static bodies of colliders without a rigid body.
  int BodyCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Impl;

  b2World& B2();
  uint32_t Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  Collider2D* FindCollider(uint32_t id) const;
  // Moves colliders to the body that should carry them after a rigid body appeared.
  void ReattachColliders();
  // Wakes bodies touching or overlapping the body, after its shapes or pose changed.
  void WakeAround(b2Body& body);

  void ApplyMoves(float dt);
  void FinishMoves();
  void WriteBack();
  void DeliverReports();
  // Both sides of one pair's report, the smaller id first.
  void Report(Collider2D& a, Collider2D& b, const physics::PairState& state, bool enter, bool trigger);
  // The exit owed to the other side of a collider that is being destroyed.
  void ReportDeparture(Collider2D& leaving, Collider2D& other, const physics::PairState& state, bool leavingIsA);
  // Sends one side's report to the collider's object and its rigid body's object.
  static void Notify(Collider2D& receiver, const std::function<void(Component&)>& call, const char* hook);
  static void SendTrigger(Collider2D& receiver, Collider2D& other, bool enter);
  static void SendCollision(Collider2D& receiver, const Collision2D& collision, bool enter);

  Scene& _scene;
  std::unique_ptr<Impl> _impl;
  bool _stepping = false;
};

}  // namespace engine
