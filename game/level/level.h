// The root of a level object: it turns the level's authored content (terrain sprites, goal zones,
// closed areas, tool allowance, simulated bodies) into a playable state, runs the mission timer,
// starts the simulation and decides when the level is complete.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/injectable.h"
#include "game/level/level_hooks.h"
#include "game/level/progress/level_missions.h"
#include "game/level/themes/level_theme.h"
#include "game/services/game_sounds.h"
#include "game/tools/level_tool_data.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class GoalZone;
class LevelMissionsManager;
class LevelProgressTracker;
class SandWorldPro;
class SimulatedWorldObject;
class ThemeManager;
class Toolbox;
class UndoManager;
class ViewToSandConverter;

class Level : public engine::Component, public engine::Injectable {
 public:
  static constexpr float StartDelay = 1.0F;
  static constexpr float EndDelay = 1.5F;

  // Raised 1.5 s after completion, when the level-completed popup may open.
  engine::Event<> LevelEndEvent;
  engine::Event<bool, bool> LevelCompletedEvent;

  Level();
  ~Level() override;

  void Inject(engine::Container& container) override;

  // Authored content, set by the level's builder.
  void SetTools(std::vector<LevelToolData> tools) { _tools = std::move(tools); }
  void SetContainers(engine::GameObject* sand, engine::GameObject* finishes, engine::GameObject* closedAreas);

  void Initialize(LevelTheme theme, const LevelMissions* missions, bool levelAlreadyCompleted,
                  bool timeMissionCompleted, bool challengeMissionCompleted);
  void StartSimulation();
  void Pause();
  void Unpause();
  bool PointInClosedArea(engine::Vector2 point) const;
  void OnGoalSuccess();
  // Completes the level at once as if every mission were met (a development shortcut).
  void CompleteWithMissionsMet();
  // A demonstration (a hint played to the player) reaches the goal without completing anything:
  // no progress, no stars, no popup.
  void SetDemonstration(bool demonstration) { _demonstration = demonstration; }
  bool Demonstration() const { return _demonstration; }

  LevelTheme Theme() const { return _theme; }
  LevelMissionsManager* MissionsManager() const { return _missionsManager.get(); }
  const std::vector<LevelToolData>& Tools() const { return _tools; }
  bool LevelStarted() const { return _levelStarted; }
  bool LevelCompleted() const { return _levelCompleted; }
  bool Paused() const { return _paused; }
  const std::vector<GoalZone*>& Finishes() const { return _finishes; }
  const std::vector<SimulatedWorldObject*>& SimulatedWorldObjects() const { return _simulatedWorldObjects; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void CompleteLevel();
  engine::Routine StartUp();
  engine::Routine EndLevel();

  ViewToSandConverter* _viewToSandConverter = nullptr;
  Toolbox* _toolbox = nullptr;
  SandWorldPro* _sandWorld = nullptr;
  UndoManager* _undoManager = nullptr;
  const ThemeManager* _themeManager = nullptr;
  LevelTimerView* _levelTimer = &LevelTimerView::Silent();
  LevelProgressTracker* _levelProgressTracker = nullptr;
  LevelTutorials* _tutorialsManager = &LevelTutorials::Silent();
  GameSounds* _soundsManager = &GameSounds::Silent();

  std::vector<LevelToolData> _tools;
  engine::GameObject* _sandContainer = nullptr;
  engine::GameObject* _finishesContainer = nullptr;
  engine::GameObject* _closedAreaContainer = nullptr;

  std::vector<GoalZone*> _finishes;
  std::vector<SimulatedWorldObject*> _simulatedWorldObjects;
  bool _levelCompleted = false;
  bool _levelStarted = false;
  std::vector<engine::Collider2D*> _closedAreaColliders;
  LevelTheme _theme = LevelTheme::Meadow;
  std::unique_ptr<LevelMissionsManager> _missionsManager;
  bool _paused = false;
  bool _demonstration = false;
  // What Unpause gives back: a pause opened while simulating or after completion must not
  // hand the tools back to the player.
  bool _toolsEnabledBeforePause = true;
};

}  // namespace game
