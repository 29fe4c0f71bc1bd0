// Undoing the start of the simulation for the level's bodies: each goes back, frozen, to where
// it was when the simulation started, and one that a tool destroyed comes back.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/weak_ref.h"
#include "game/undo/undo_action.h"

namespace game {

class SimulatedWorldObject;

class UndoActionSimulatedObjectsPositions : public UndoAction {
 public:
  // One object's placement at the start. Rotation is the world z rotation in degrees.
  class SimulatedObjectData {
   public:
    explicit SimulatedObjectData(SimulatedWorldObject& simulatedObject);
    // Puts the object back if it still exists (an inactive one does).
    void Restore() const;

   private:
    engine::WeakRef<SimulatedWorldObject> _simulatedObject;
    engine::Vector2 _position;
    float _rotation;
  };

  // Records the objects in the order given; null entries are skipped.
  explicit UndoActionSimulatedObjectsPositions(const std::vector<SimulatedWorldObject*>& simulatedObjects);

  void Undo() override;
  void Dispose() override { _simulatedObjects.clear(); }

 private:
  std::vector<SimulatedObjectData> _simulatedObjects;
};

}  // namespace game
