// Undoing a stroke's cost: the tool's uses go back to what they were before it.
#pragma once

#include <cstdint>

#include "game/tools/tool_type.h"
#include "game/undo/undo_action.h"

namespace game {

class Toolbox;

class UndoActionToolUses : public UndoAction {
 public:
  UndoActionToolUses(Toolbox& toolbox, ToolType toolType, int32_t uses)
      : _toolbox(toolbox), _toolType(toolType), _uses(uses) {}

  void Undo() override;

 private:
  Toolbox& _toolbox;
  ToolType _toolType;
  int32_t _uses;
};

}  // namespace game
