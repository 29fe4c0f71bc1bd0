/*
 * Gives a component access to its scene through the object that holds it. Changes of the enabled
 * flag are passed to the scene, and routines are kept by the scene with the component as their
 * owner.
 */
#include "engine/core/component.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::HasScene() const { return _gameObject != nullptr && _gameObject->GetScene() != nullptr; }

Scene& Component::scene() const {
  if (!HasScene()) throw std::logic_error("Component used outside a scene");
  return *_gameObject->GetScene();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // Set before the scene is told, so it finds the new value.
  _enabled = enabled;
  if (HasScene()) scene().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // An active object outside a scene passes this check, but scene() then throws the same exception
  // type.
  if (!IsActiveAndEnabled()) throw std::logic_error("StartRoutine on an inactive component");
  return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (HasScene()) scene().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (HasScene()) scene().routines().StopAll(this);
}

}  // namespace engine
