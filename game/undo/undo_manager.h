// The undo stack: each recorded step is a group of actions undone together, newest step first.
// Level initialisation empties it; the gameplay scene's container disposes it at the end.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/di/disposable.h"
#include "game/undo/undo_action.h"

namespace game {

class UndoManager : public engine::Disposable {
 public:
  // After a step has been undone and removed (listeners see the count without it).
  engine::Event<> UndoActionPerformedEvent;
  engine::Event<> UndoActionRegisteredEvent;
  engine::Event<> UndoActionsDisposedEvent;

  UndoManager() = default;
  UndoManager(const UndoManager&) = delete;
  UndoManager& operator=(const UndoManager&) = delete;
  ~UndoManager() override;

  // One step of the given actions, undone in this order; an empty list is a step too.
  void Record(std::vector<std::unique_ptr<UndoAction>> actions);
  // Undoes, then disposes, the newest step's actions in recording order; nothing when empty.
  void Undo();
  // Disposes every step, oldest first, and empties the stack.
  void Dispose() override;
  // Steps, not actions.
  size_t UndoActionsCount() const { return _recordings.size(); }

 private:
  class Recording {
   public:
    explicit Recording(std::vector<std::unique_ptr<UndoAction>> undoActions) : _undoActions(std::move(undoActions)) {}
    void Undo();
    void Dispose();

   private:
    std::vector<std::unique_ptr<UndoAction>> _undoActions;
  };

  std::vector<Recording> _recordings;
};

}  // namespace game
