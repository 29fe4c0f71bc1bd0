// A 2D rigid body on a GameObject. The body is made from the Transform when the component
// wakes and removed when it is destroyed; while it is simulated the physics step writes its
// pose back into the Transform, and a Transform moved by game code teleports the body.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  BodyType GetBodyType() const { return _type; }
  void SetBodyType(BodyType type);
  // A body that is not simulated takes no part in the world (no contacts, no queries, no
  // motion) and keeps its velocities for when it is switched on again.
  bool Simulated() const { return _simulated; }
  void SetSimulated(bool simulated);

  Vector2 Position() const;
  // Moves the body and its Transform at once.
  void SetPosition(Vector2 position);
  // Degrees, counter-clockwise.
  float Rotation() const;
  void SetRotation(float degrees);
  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool FreezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);

  // Derived from the colliders' densities unless set here.
  float Mass() const;
  void SetMass(float mass);
  void UseAutoMass();

  // Ignored for bodies that are not simulated or not dynamic.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
  // Arrives at the position during the next step, sweeping through what lies between (for
  // kinematic bodies in particular); the velocity is left as it was.
  void MovePosition(Vector2 position);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  bool IsLive() const { return _body != nullptr && _live; }
  void CreateBody();
  // Teleports the body when game code moved the Transform since the last step.
  void SyncFromTransform();
  void WriteToTransform();
  void RememberTransform();
  // Colliders changed: reapply a mass that was set by hand.
  void OnShapesChanged();
  void Detach();

  PhysicsWorld* _world = nullptr;
  b2Body* _body = nullptr;
  bool _live = false;  // between OnEnable and OnDisable
  BodyType _type = BodyType::Dynamic;
  bool _simulated = true;
  Vector2 _velocity;
  float _angularVelocity = 0.0F;
  float _gravityScale = 1.0F;
  float _drag = 0.0F;
  float _angularDrag = 0.05F;
  bool _freezeRotation = false;
  std::optional<float> _mass;
  std::optional<Vector2> _moveTarget;
  Vector2 _velocityBeforeMove;
  Vector2 _syncedPosition;
  float _syncedRotation = 0.0F;
};

}  // namespace engine
