// Undoing the start of the simulation gives the player the tools back.
#pragma once

#include "game/undo/undo_action.h"

namespace game {

class Toolbox;

class UndoActionStartSimulation : public UndoAction {
 public:
  explicit UndoActionStartSimulation(Toolbox& toolbox) : _toolbox(toolbox) {}

  void Undo() override;

 private:
  Toolbox& _toolbox;
};

}  // namespace game
