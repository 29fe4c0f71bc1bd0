/*
 * Turns button presses into events or calls, and keeps the buttons in step with the simulation and
 * the undo stack. The mode has no field of its own: InSimulation reads it from the stop button's
 * active state, which SetButtonsInSimulationMode sets. Parts and injection must be in place before
 * Awake, which subscribes UpdateUndoCount to the undo manager; OnDestroy takes the subscriptions
 * back. An undo press only sets a flag, and FixedUpdate carries it out.
 */
#include "game/level_ui/ui_level_buttons.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/services/game_flow.h"
#include "game/services/language_manager.h"
#include "game/undo/undo_manager.h"

namespace game {

void UILevelButtons::SetParts(const Parts& parts) { _parts = parts; }

void UILevelButtons::Inject(engine::Container& container) {
  _undoManager = &container.Resolve<UndoManager>();
  _keys = &container.Resolve<engine::Keys>();
  // Made current by resolving, so the undo label can be translated from the first frame.
  container.Resolve<LanguageManager>();
  _gameFlow = &container.Resolve<GameFlow>();
}

void UILevelButtons::RequireParts() const {
  const Parts& p = _parts;
  if (p.exitButton == nullptr || p.startButton == nullptr || p.stopButton == nullptr || p.undoButton == nullptr ||
      p.tasksButton == nullptr || p.restartButton == nullptr || p.undoButtonText == nullptr ||
      p.undoCanvasGroup == nullptr)
    throw std::logic_error("UILevelButtons on " + gameObject().Name() + " lacks some of its buttons");
}

void UILevelButtons::Awake() {
  if (_undoManager == nullptr || _keys == nullptr)
    throw std::logic_error("UILevelButtons on " + gameObject().Name() + " woke before it was injected");
  RequireParts();
  // One handler serves all three events, because it reads the count afresh instead of adding or
  // subtracting steps.
  _undoManager->UndoActionPerformedEvent.Add(this, &UILevelButtons::UpdateUndoCount);
  _undoManager->UndoActionRegisteredEvent.Add(this, &UILevelButtons::UpdateUndoCount);
  _undoManager->UndoActionsDisposedEvent.Add(this, &UILevelButtons::UpdateUndoCount);
  _subscribed = true;
  // The stack may already hold steps when the buttons are made; show them as they are.
  UpdateUndoCount();
}

void UILevelButtons::OnDestroy() {
  // Without a finished Awake there is nothing to remove, and the undo manager may still be null.
  if (!_subscribed) return;
  _undoManager->UndoActionPerformedEvent.Remove(this, &UILevelButtons::UpdateUndoCount);
  _undoManager->UndoActionRegisteredEvent.Remove(this, &UILevelButtons::UpdateUndoCount);
  _undoManager->UndoActionsDisposedEvent.Remove(this, &UILevelButtons::UpdateUndoCount);
  _subscribed = false;
}

// Each enabling returns to the editing buttons, so a simulation mode left from before does not
// carry over.
void UILevelButtons::OnEnable() { SetButtonsInSimulationMode(false); }

void UILevelButtons::Update() {
  // Works in every mode, also while simulating and after the level is completed.
  if (_keys->GetKeyDown(engine::Key::Escape) && !_gameFlow->OptionsOpen()) {
    _keys->UseKeyDown(engine::Key::Escape);
    OnHomeButton();
  }
}

void UILevelButtons::FixedUpdate() {
  if (!_undoClicked) return;
  // Cleared before the undo runs, so a press arriving during it is kept for the next step instead
  // of being lost.
  _undoClicked = false;
  // Must be read before the buttons are switched back below: that hides the stop button, after
  // which InSimulation answers false and the stop would go unannounced.
  bool stopping = InSimulation();
  _undoManager->Undo();
  if (stopping) SimulationStoppedEvent.Raise();
  SetButtonsInSimulationMode(false);
}

void UILevelButtons::OnStartButton() {
  // The mode is switched before the event is raised, so listeners that ask InSimulation already
  // get true.
  SetButtonsInSimulationMode(true);
  StartSimulationEvent.Raise();
}

void UILevelButtons::OnRestartButton() {
  SetButtonsInSimulationMode(false);
  RestartLevelEvent.Raise();
}

void UILevelButtons::OnUndoButton() { _undoClicked = true; }

void UILevelButtons::OnTasksButton() { ShowTasksPopupEvent.Raise(); }

void UILevelButtons::OnHintButton() {
  if (_hintOffered) HintRequestedEvent.Raise();
}

void UILevelButtons::SetHintOffered(bool offered) {
  // An offer is kept only if the layout has a hint button, so HintOffered stays false without one.
  // An offer made during a simulation is remembered, and the button appears when editing resumes.
  _hintOffered = offered && _parts.hintButton != nullptr;
  if (_parts.hintButton != nullptr) _parts.hintButton->SetActive(_hintOffered && !InSimulation());
}

// The options pause the level; their quit leads back to the map.
void UILevelButtons::OnHomeButton() { _gameFlow->ShowOptions(); }

// The stop button is the exact opposite of the five editing buttons. The hint button follows them,
// but needs a standing offer as well.
void UILevelButtons::SetButtonsInSimulationMode(bool inSimulation) {
  RequireParts();
  for (engine::GameObject* editing :
       {_parts.exitButton, _parts.startButton, _parts.undoButton, _parts.tasksButton, _parts.restartButton})
    editing->SetActive(!inSimulation);
  _parts.stopButton->SetActive(inSimulation);
  if (_parts.hintButton != nullptr) _parts.hintButton->SetActive(_hintOffered && !inSimulation);
}

bool UILevelButtons::InSimulation() const { return _parts.stopButton != nullptr && _parts.stopButton->ActiveSelf(); }

// Three steps give the template "[UNDO] (3)", whose bracketed key is left for the language
// manager. A count of zero hides the button and ends the pulse.
void UILevelButtons::UpdateUndoCount() {
  RequireParts();
  size_t count = _undoManager->UndoActionsCount();
  LanguageManager::SetDynamicText(*_parts.undoButtonText, fmt::format(UndoTextTemplate, count));
  ShowUndoButton(count > 0);
  if (count > 0)
    StartPlayButtonAnimation();
  else
    StopPlayButtonAnimation();
}

// Visibility goes through the canvas group because the undo button's active state already belongs
// to the simulation mode. Keeping the two apart means neither overwrites the other: the button is
// seen only when the mode allows it and there are steps to undo.
void UILevelButtons::ShowUndoButton(bool visible) {
  engine::ui::CanvasGroup& group = *_parts.undoCanvasGroup;
  group.SetAlpha(visible ? 1.0F : 0.0F);
  group.SetInteractable(visible);
  // An invisible button must not swallow touches meant for the play field beneath it.
  group.SetBlocksRaycasts(visible);
}

void UILevelButtons::StartPlayButtonAnimation() {
  // The count changes with every step, so going from one step to two must leave the running pulse
  // alone and not add a second endless tween to the same scale.
  if (_startButtonAnimating) return;
  _startButtonAnimating = true;
  scene()
      .tweens()
      .Scale(_parts.startButton->transform(), PulseScale, PulseDuration)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void UILevelButtons::StopPlayButtonAnimation() {
  if (!_startButtonAnimating) return;
  _startButtonAnimating = false;
  // The pulse can be cut off anywhere between scale 1 and 1.1, so the scale is put back by hand
  // once the tween is dead.
  engine::Transform& start = _parts.startButton->transform();
  scene().tweens().Kill(&start);
  start.SetLocalScale({1.0F, 1.0F});
}

}  // namespace game
