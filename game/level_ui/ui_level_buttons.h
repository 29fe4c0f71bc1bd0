// The player's controls around the play field: start, undo, restart, the missions ("tasks")
// popup and the options ("home"), with a stop button in place of them all while the simulation
// runs. The undo button shows the number of steps and is there only while there is something to
// undo, and exactly then the start button pulses, inviting the player to try what they built.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/di/injectable.h"

namespace engine {
class GameObject;
class Keys;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace game {

class GameFlow;
class UndoManager;

class UILevelButtons : public engine::Component, public engine::Injectable {
 public:
  static constexpr float PulseScale = 1.1F;
  static constexpr float PulseDuration = 0.5F;
  static constexpr const char* UndoTextTemplate = "[UNDO] ({0})";

  engine::Event<> RestartLevelEvent;
  engine::Event<> StartSimulationEvent;
  engine::Event<> ShowTasksPopupEvent;
  engine::Event<> HintRequestedEvent;
  // An undo of the start step, from the stop button: the run ended without reaching the goal.
  engine::Event<> SimulationStoppedEvent;

  // The layout's objects, set by the interface's builder. The undo group wraps the undo button.
  struct Parts {
    engine::GameObject* exitButton = nullptr;
    engine::GameObject* startButton = nullptr;
    engine::GameObject* stopButton = nullptr;
    engine::GameObject* undoButton = nullptr;
    engine::GameObject* tasksButton = nullptr;
    engine::GameObject* restartButton = nullptr;
    // Optional: a layout without it offers no hints.
    engine::GameObject* hintButton = nullptr;
    engine::ui::Text* undoButtonText = nullptr;
    engine::ui::CanvasGroup* undoCanvasGroup = nullptr;
  };
  void SetParts(const Parts& parts);

  // Requires the undo manager, the keys, the language manager (the undo label is a localised
  // text) and the game flow, which opens the options for the home button and the escape key.
  void Inject(engine::Container& container) override;

  // Bound to the presses of the buttons by the layout. The stop button issues OnUndoButton,
  // whose undo of the start step puts the level back as it was before the start.
  void OnStartButton();
  void OnRestartButton();
  // The undo runs at the next physics step, so two presses in one step undo once.
  void OnUndoButton();
  void OnTasksButton();
  void OnHomeButton();
  void OnHintButton();
  // The hint button stands beside the tasks button while a hint is offered, and never while the
  // simulation runs.
  void SetHintOffered(bool offered);
  bool HintOffered() const { return _hintOffered; }

  void SetButtonsInSimulationMode(bool inSimulation);
  void UpdateUndoCount();
  void StartPlayButtonAnimation();
  void StopPlayButtonAnimation();

  bool InSimulation() const;
  // The tutorial hand points at it.
  engine::GameObject* StartButton() const { return _parts.startButton; }
  const Parts& GetParts() const { return _parts; }
  bool StartButtonAnimating() const { return _startButtonAnimating; }
  bool UndoClicked() const { return _undoClicked; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void RequireParts() const;
  void ShowUndoButton(bool visible);

  Parts _parts;
  UndoManager* _undoManager = nullptr;
  engine::Keys* _keys = nullptr;
  GameFlow* _gameFlow = nullptr;
  bool _undoClicked = false;
  bool _startButtonAnimating = false;
  bool _subscribed = false;
  bool _hintOffered = false;
};

}  // namespace game
