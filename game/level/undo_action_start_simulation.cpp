/*
 * Undo switches the toolbox's tools back on, whatever their state.
 */
#include "game/level/undo_action_start_simulation.h"

#include "game/tools/toolbox.h"

namespace game {

void UndoActionStartSimulation::Undo() { _toolbox.SetToolsEnabled(true); }

}  // namespace game
