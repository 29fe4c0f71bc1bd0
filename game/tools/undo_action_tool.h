// Undoing a new placement: the placed object goes and its use comes back.
#pragma once

#include "engine/core/weak_ref.h"
#include "game/tools/tool_type.h"
#include "game/undo/undo_action.h"

namespace engine {
class GameObject;
}

namespace game {

class Toolbox;

class UndoActionTool : public UndoAction {
 public:
  UndoActionTool(Toolbox& toolbox, engine::GameObject& worldObject, ToolType toolType);

  // Destroys the object if it still exists, then gives the tool 1 use back.
  void Undo() override;

 private:
  engine::WeakRef<engine::GameObject> _worldObject;
  ToolType _toolType;
  Toolbox& _toolbox;
};

}  // namespace game
