// Base of every behaviour attached to a GameObject, with the engine's lifecycle hooks.
#pragma once

#include "engine/core/routine.h"
#include "engine/core/weak_ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Scene;
class Transform;
struct Collision2D;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  // The scene the object lives in; only valid once the object has been added to one.
  Scene& scene() const;
  bool HasScene() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs the routine up to its first wait at once; it ends early when the object is
  // deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Expires when the component is destroyed (see WeakRef).
  std::weak_ptr<const char> LifeWatch() const { return _life.Watch(); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics reports, delivered after the physics step to every component of the object.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class PhysicsWorld;

  GameObject* _gameObject = nullptr;
  LifeToken _life;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
  bool _destroyRequested = false;
};

}  // namespace engine
