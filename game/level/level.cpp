/*
 * Takes a level from its authored objects to the end of play. Initialize turns the terrain into
 * sand, listens to the goal zones, fills the toolbox and builds the missions manager, so Inject,
 * SetTools and SetContainers have to come first. The StartUp routine then sets _levelStarted,
 * which lets Update run the mission clock. Goal events lead through OnGoalSuccess to
 * CompleteLevel, which sets _levelCompleted, and that flag stops the clock and keeps the tools
 * off.
 */
#include "game/level/level.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "game/level/level_hooks.h"
#include "game/level/objects/goal_zone.h"
#include "game/level/objects/simulated_world_object.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/level_progress_tracker.h"
#include "game/level/themes/theme_manager.h"
#include "game/level/undo_action_simulated_objects_positions.h"
#include "game/level/undo_action_start_simulation.h"
#include "game/sand/lava_drop_helper.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/tools/toolbox.h"
#include "game/undo/undo_action_map.h"
#include "game/undo/undo_manager.h"

namespace game {

Level::Level() = default;
Level::~Level() = default;

void Level::Inject(engine::Container& container) {
  _viewToSandConverter = &container.Resolve<ViewToSandConverter>();
  _toolbox = &container.Resolve<Toolbox>();
  _sandWorld = &container.Resolve<SandWorldPro>();
  _undoManager = &container.Resolve<UndoManager>();
  _levelProgressTracker = &container.Resolve<LevelProgressTracker>();
  // Screens and services the level can do without: the authoring tools and tests run bare.
  _themeManager = container.TryResolve<ThemeManager>();
  // These come back as references, so later calls need no null test; the theme manager can be null
  // and is tested in Initialize.
  _levelTimer = &container.ResolveOrSilent<LevelTimerView>();
  _tutorialsManager = &container.ResolveOrSilent<LevelTutorials>();
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
}

// Keeps plain pointers for Initialize to read. A null container is skipped there: without closed
// areas the collider list stays empty.
void Level::SetContainers(engine::GameObject* sand, engine::GameObject* finishes, engine::GameObject* closedAreas) {
  _sandContainer = sand;
  _finishesContainer = finishes;
  _closedAreaContainer = closedAreas;
}

void Level::Initialize(LevelTheme theme, const LevelMissions* missions, bool levelAlreadyCompleted,
                       bool timeMissionCompleted, bool challengeMissionCompleted) {
  _theme = theme;
  _sandWorld->ClearMap();
  if (_sandContainer != nullptr) {
    // The theme has to go on before the conversion, which uses up the sprites.
    if (_themeManager != nullptr) _themeManager->ApplyThemeToTilesContainer(theme, *_sandContainer);
    _viewToSandConverter->ConvertContainer(*_sandContainer);
    _sandContainer = nullptr;  // the converter destroys it
  }
  if (_finishesContainer != nullptr)
    for (GoalZone* zone : _finishesContainer->GetComponentsInChildren<GoalZone>()) {
      // Zones are appended and subscribed without clearing, so Initialize is to run once per
      // level; OnDestroy undoes the subscription.
      _finishes.push_back(zone);
      zone->OnGoalSuccessEvent.Add(this, &Level::OnGoalSuccess);
    }
  _simulatedWorldObjects = gameObject().GetComponentsInChildren<SimulatedWorldObject>();
  if (_closedAreaContainer != nullptr)
    _closedAreaColliders = _closedAreaContainer->GetComponentsInChildren<engine::Collider2D>();
  _toolbox->ClearTools();
  _toolbox->InitializeTools(_tools);
  _toolbox->SetToolsEnabled(true);
  _undoManager->Dispose();
  LevelMissions defaults;
  if (missions == nullptr) {
    engine::Log::Error("Missions null");
    missions = &defaults;
  }
  // The tracker and the timer below read the manager, so it is made first.
  _missionsManager = std::make_unique<LevelMissionsManager>(gameObject(), missions, *_toolbox, levelAlreadyCompleted,
                                                            timeMissionCompleted, challengeMissionCompleted);
  _levelProgressTracker->SetLevelStartValues(*_missionsManager);
  // The label would show the last play's time through the start-up second.
  _levelTimer->UpdateTime(_missionsManager->Timer());
  StartRoutine(StartUp());
  _soundsManager->PlayGameMusic();
}

// Polls the tutorials once a frame, so the mission clock stands still until the last one has
// closed.
engine::Routine Level::StartUp() {
  co_await engine::WaitForSeconds(StartDelay);
  _tutorialsManager->Run();
  while (_tutorialsManager->Running()) co_await engine::NextFrame();
  _levelStarted = true;
}

void Level::Update() {
  if (!_levelStarted || _levelCompleted || _missionsManager == nullptr) return;
  // A pause is passed on to Tick instead of returning early, and the display is still refreshed.
  _missionsManager->Tick(_paused, scene().time().deltaTime);
  _levelTimer->UpdateTime(_missionsManager->Timer());
}

void Level::StartSimulation() {
  _sandWorld->LavaDropHelper().StartFloodFall();
  // The undo actions are made and recorded as one step before the bodies start and the tools go
  // off, while the state to return to still stands.
  std::vector<std::unique_ptr<UndoAction>> actions;
  actions.push_back(std::make_unique<UndoActionMap>(*_sandWorld));
  actions.push_back(std::make_unique<UndoActionStartSimulation>(*_toolbox));
  actions.push_back(std::make_unique<UndoActionSimulatedObjectsPositions>(_simulatedWorldObjects));
  _undoManager->Record(std::move(actions));
  for (SimulatedWorldObject* object : _simulatedWorldObjects) object->StartSimulation();
  _toolbox->SetToolsEnabled(false);
}

void Level::Pause() {
  // Saves the tool state on the first call only. A second Pause would read the tools as already
  // off, and Unpause would then leave them off.
  if (!_paused) _toolsEnabledBeforePause = _toolbox->ToolsEnabled();
  _toolbox->SetToolsEnabled(false);
  _paused = true;
}

void Level::Unpause() {
  _paused = false;
  _toolbox->SetToolsEnabled(_toolsEnabledBeforePause && !_levelCompleted);
}

bool Level::PointInClosedArea(engine::Vector2 point) const {
  for (const engine::Collider2D* collider : _closedAreaColliders) {
    engine::Vector2 closest = engine::PhysicsWorld::ClosestPoint(*collider, point);
    engine::Vector2 d = closest - point;
    // The limit is on the squared distance: 1e-10 means within 0.00001 units, so a gap of 0.001
    // (squared 1e-6) is outside.
    if (d.x * d.x + d.y * d.y < 1e-10F) return true;
  }
  return false;
}

// Runs on each zone's success and checks the whole list again: with two zones, the first success
// finds the other unfinished and returns.
void Level::OnGoalSuccess() {
  for (const GoalZone* zone : _finishes)
    if (!zone->Succeeded()) return;
  CompleteLevel();
}

void Level::CompleteWithMissionsMet() {
  if (_levelCompleted || _missionsManager == nullptr) return;
  // Has to come before CompleteLevel, which reads the mission results for its event.
  _missionsManager->MeetAllMissions();
  CompleteLevel();
}

void Level::CompleteLevel() {
  if (_levelCompleted) {
    engine::Log::Error("Level was already completed");
    return;
  }
  if (_demonstration) {
    // Setting the flag stops the clock; returning here skips both events and the tracker.
    _levelCompleted = true;
    _toolbox->SetToolsEnabled(false);
    return;
  }
  _missionsManager->OnLevelCompleted();
  bool time = _missionsManager->TimeMissionStatus();
  bool challenge = _missionsManager->ChallengeMissionStatus();
  // Listeners run while LevelCompleted() still returns false and before the tracker takes the end
  // values.
  LevelCompletedEvent.Raise(time, challenge);
  _levelProgressTracker->SetLevelEndValues(*_missionsManager);
  _levelCompleted = true;
  _toolbox->SetToolsEnabled(false);
  StartRoutine(EndLevel());
}

engine::Routine Level::EndLevel() {
  // The fade lasts as long as the wait, so the victory music follows once the fade is due to end.
  _soundsManager->FadeOutMusic(EndDelay);
  co_await engine::WaitForSeconds(EndDelay);
  _soundsManager->PlayVictoryMusic();
  LevelEndEvent.Raise();
}

void Level::OnDestroy() {
  // Unsubscribes so that no zone calls a destroyed level; the zones must still exist here.
  for (GoalZone* zone : _finishes) zone->OnGoalSuccessEvent.Remove(this, &Level::OnGoalSuccess);
  _finishes.clear();
}

}  // namespace game
