/*
 * Records each body's position and rotation on construction and puts them back on Undo. The action
 * must therefore be built before the simulation moves anything.
 */
#include "game/level/undo_action_simulated_objects_positions.h"

#include "engine/core/game_object.h"
#include "game/level/objects/destructible_world_object.h"
#include "game/level/objects/simulated_world_object.h"

namespace game {

UndoActionSimulatedObjectsPositions::SimulatedObjectData::SimulatedObjectData(SimulatedWorldObject& simulatedObject)
    : _simulatedObject(&simulatedObject),
      _position(simulatedObject.transform().Position()),
      _rotation(simulatedObject.transform().Rotation()) {}

void UndoActionSimulatedObjectsPositions::SimulatedObjectData::Restore() const {
  SimulatedWorldObject* object = _simulatedObject.Get();
  // The weak reference comes back null once the object is gone, so that record is skipped and the
  // others are still restored.
  if (object == nullptr) return;
  // Stopped before it is placed, so the simulation is no longer moving the body when its old
  // position is set.
  object->StopSimulation();
  object->transform().SetPosition(_position);
  object->transform().SetRotation(_rotation);
  // Only some simulated objects can be destroyed, so the component is optional.
  if (auto* destructible = object->gameObject().GetComponent<DestructibleWorldObject>()) destructible->Restore();
}

UndoActionSimulatedObjectsPositions::UndoActionSimulatedObjectsPositions(
    const std::vector<SimulatedWorldObject*>& simulatedObjects) {
  _simulatedObjects.reserve(simulatedObjects.size());
  for (SimulatedWorldObject* object : simulatedObjects)
    if (object != nullptr) _simulatedObjects.emplace_back(*object);
}

void UndoActionSimulatedObjectsPositions::Undo() {
  for (const SimulatedObjectData& data : _simulatedObjects) data.Restore();
}

}  // namespace game
