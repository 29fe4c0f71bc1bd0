// Undoing a pick-up: the placed object goes back where it lay.
#pragma once

#include "engine/core/math.h"
#include "engine/core/weak_ref.h"
#include "game/undo/undo_action.h"

namespace game {

class ToolWorldObject;

class UndoActionToolWordObjectPosition : public UndoAction {
 public:
  // The object's placement when it was picked up. Rotation is the world z rotation in degrees.
  class ToolWorldObjectData {
   public:
    explicit ToolWorldObjectData(ToolWorldObject& toolWorldObject);
    // Puts the placement back if the object still exists (an inactive one does).
    void Restore() const;

   private:
    engine::WeakRef<ToolWorldObject> _toolWorldObject;
    engine::Vector2 _position;
    float _rotation;
  };

  explicit UndoActionToolWordObjectPosition(ToolWorldObject& toolWorldObject) : _toolWorldObject(toolWorldObject) {}

  void Undo() override { _toolWorldObject.Restore(); }

 private:
  ToolWorldObjectData _toolWorldObject;
};

}  // namespace game
