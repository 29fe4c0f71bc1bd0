/*
 * Holds the placed object weakly, so an undo still works after it is gone: the destroy is skipped,
 * but the use is given back either way.
 */
#include "game/tools/undo_action_tool.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/tools/toolbox.h"

namespace game {

UndoActionTool::UndoActionTool(Toolbox& toolbox, engine::GameObject& worldObject, ToolType toolType)
    : _worldObject(&worldObject), _toolType(toolType), _toolbox(toolbox) {}

void UndoActionTool::Undo() {
  if (engine::GameObject* object = _worldObject.Get(); object != nullptr && object->GetScene() != nullptr)
    object->GetScene()->Destroy(*object);
  _toolbox.AddToolUseCount(_toolType, 1);
}

}  // namespace game
