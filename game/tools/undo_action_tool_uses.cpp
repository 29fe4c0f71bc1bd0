/*
 * Writes the stored use count back, replacing whatever it is now.
 */
#include "game/tools/undo_action_tool_uses.h"

#include "game/tools/toolbox.h"

namespace game {

void UndoActionToolUses::Undo() { _toolbox.SetToolUseCount(_toolType, _uses); }

}  // namespace game
