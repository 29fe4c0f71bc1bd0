#include "game/undo/undo_manager.h"

namespace game {

UndoManager::~UndoManager() = default;

void UndoManager::Record(std::vector<std::unique_ptr<UndoAction>> actions) {
  _recordings.emplace_back(std::move(actions));
  UndoActionRegisteredEvent.Raise();
}

void UndoManager::Undo() {
  if (_recordings.empty()) return;
  // By index: an action may record a step of its own while it runs.
  size_t index = _recordings.size() - 1;
  auto release = [&] {
    _recordings[index].Dispose();
    _recordings.erase(_recordings.begin() + static_cast<std::ptrdiff_t>(index));
  };
  try {
    _recordings[index].Undo();
  } catch (...) {
    // A half-undone step must not be undone a second time.
    release();
    throw;
  }
  release();
  UndoActionPerformedEvent.Raise();
}

void UndoManager::Dispose() {
  for (Recording& recording : _recordings) recording.Dispose();
  _recordings.clear();
  UndoActionsDisposedEvent.Raise();
}

void UndoManager::Recording::Undo() {
  for (auto& action : _undoActions) action->Undo();
}

void UndoManager::Recording::Dispose() {
  for (auto& action : _undoActions) action->Dispose();
}

}  // namespace game
