// Free hints. Each level's failed tries are counted (see FailedTries); from the third on, the hint
// button stands beside the tasks button, unless the player chose never to be offered hints. Its
// press restarts the level, and a ghost hand plays the level's recorded solution at its own pace:
// its presses are the only pointer input for that while (the escape key still opens the options,
// which ends the demonstration), and the toolbox items light up as it picks them. The level that
// reaches the goal this way completes nothing. Then the level restarts again and the player plays
// it: that play and its popups say "hint used". A hint is free and the stars are earned as usual;
// each level's hints are counted in the settings.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"
#include "engine/di/injectable.h"
#include "engine/input/action_script.h"
#include "engine/input/action_script_player.h"
#include "game/hints/failed_tries.h"
#include "game/level/level_hooks.h"
#include "game/level/loading/level_data.h"

namespace engine {
class Camera;
class GameLoop;
class Settings;
}  // namespace engine

namespace game {

class Level;
class LevelsManager;
class LevelsList;
class TutorialHand;
class UILevelButtons;
class UITool;
class UIToolbox;

class HintDirector : public engine::Component, public engine::Injectable, public LevelHints {
 public:
  static constexpr const char* CanvasName = "Hints";
  // Above the level's interface and popups, below the options.
  static constexpr int SortingOrder = 30;
  static constexpr float GhostAlpha = 0.7F;
  static constexpr float PickScale = 1.3F;
  static constexpr float PickTime = 0.15F;

  enum class Phase { Idle, RestartingForDemonstration, Demonstrating, RestartingForPlayer };

  // The canvas with the ghost hand; made inactive until a hint plays.
  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder);
  // The solution a level's template is replayed with: "level_03.json" has "level_03.solution.json".
  static std::string SolutionPath(const std::string& templatePath);

  void SetHand(TutorialHand* hand) { _hand = hand; }
  void Inject(engine::Container& container) override;

  void OnHintRequested();

  // LevelHints.
  bool HintUsedThisPlay() const override { return _hintUsedThisPlay; }

  Phase CurrentPhase() const { return _phase; }
  const FailedTries& Tries() const { return _tries; }
  bool Offered() const { return _offered; }
  // The level on screen, -1 without one.
  int32_t LevelId() const { return _levelData ? _levelData->LevelId : -1; }
  int HintCount() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLevelLoaded(const LevelData& level);
  void OnLevelUnloaded(const LevelData& level);
  void OnRunStarted();
  void OnRunStopped();
  void OnRestartPressed();
  void OnGoalReached(bool, bool);
  bool BeginDemonstration();
  void EndDemonstration();
  void RestartLevel();
  void ShowOffer();
  void LightPickedItem();
  Level* CurrentLevel() const;

  engine::Container* _container = nullptr;
  LevelsManager* _levels = nullptr;
  const LevelsList* _levelsList = nullptr;
  UILevelButtons* _buttons = nullptr;
  engine::GameLoop* _loop = nullptr;
  engine::Settings* _settings = nullptr;
  TutorialHand* _hand = nullptr;
  UIToolbox* _toolbox = nullptr;
  const engine::Camera* _camera = nullptr;
  engine::ActionExpanders _expanders;
  std::optional<engine::ActionScriptPlayer> _player;

  FailedTries _tries;
  std::optional<LevelData> _levelData;
  // Weak: on teardown the scene may destroy the level, its manager and the buttons first.
  engine::WeakRef<Level> _subscribedLevel;
  engine::WeakRef<LevelsManager> _levelsAlive;
  engine::WeakRef<UILevelButtons> _buttonsAlive;
  Phase _phase = Phase::Idle;
  bool _offered = false;
  bool _hintUsedThisPlay = false;
  // The next load is a restart of the level on screen (not a new visit), and the play was won.
  bool _restarting = false;
  bool _playWon = false;
  bool _runMayTimeOut = false;
  bool _subscribed = false;
  UITool* _litItem = nullptr;
};

}  // namespace game
