// One thing a recorded step can put back; a step's actions are undone, then disposed, in
// recording order.
#pragma once

namespace game {

class UndoAction {
 public:
  virtual ~UndoAction() = default;
  virtual void Undo() = 0;
  // Releases what the action holds as soon as its step is gone.
  virtual void Dispose() {}
};

}  // namespace game
