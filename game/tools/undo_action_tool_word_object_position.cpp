/*
 * Copies an object's position and rotation on construction and writes them back on Restore. The
 * copy has to be made before the object moves, or the undo would return it to the new place.
 */
#include "game/tools/undo_action_tool_word_object_position.h"

#include "engine/core/transform.h"
#include "game/tools/tool_world_object.h"

namespace game {

UndoActionToolWordObjectPosition::ToolWorldObjectData::ToolWorldObjectData(ToolWorldObject& toolWorldObject)
    : _toolWorldObject(&toolWorldObject),
      _position(toolWorldObject.transform().Position()),
      _rotation(toolWorldObject.transform().Rotation()) {}

void UndoActionToolWordObjectPosition::ToolWorldObjectData::Restore() const {
  ToolWorldObject* object = _toolWorldObject.Get();
  if (object == nullptr) return;
  object->transform().SetPosition(_position);
  object->transform().SetRotation(_rotation);
}

}  // namespace game
