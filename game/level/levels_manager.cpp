#include "game/level/levels_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "game/level/level.h"
#include "game/level/level_builder.h"
#include "game/level/level_hooks.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/progress_manager.h"
#include "game/level/themes/ui_level_background.h"
#include "game/sand/sand_world_pro.h"
#include "game/services/game_flow.h"

namespace game {

void LevelsManager::Inject(engine::Container& container) {
  _diContainer = &container;
  _levelsList = &container.Resolve<LevelsList>();
  _sandWorld = &container.Resolve<SandWorldPro>();
  _mainCamera = &container.Resolve<engine::Camera>("MainCamera");
  _progressManager = &container.Resolve<ProgressManager>();
  // The screens around the level; a bare game screen (tests, headless checks) runs without them:
  // without the game flow the manager reloads a level itself, and without the buttons' fade it
  // waits as long as the fade would before a closed popup lets the level go on.
  if (_levelBackground == nullptr) _levelBackground = container.TryResolve<UILevelBackground>();
  _gameplayButtonsFade = container.TryResolve<ScreenFade>("GameplayButtonsFade");
  _levelCompletedPopupFade = &container.ResolveOrSilent<ScreenFade>("LevelCompletedPopupFade");
  _tasksPopupFade = &container.ResolveOrSilent<ScreenFade>("TasksPopupFade");
  _screens = container.TryResolve<LevelScreens>();
  _gameFlow = container.TryResolve<GameFlow>();
  _interface = &container.ResolveOrSilent<InterfaceHitTest>();
  _uiBigCat = &container.ResolveOrSilent<BigCatPresenter>();
}

engine::Routine LevelsManager::LoadLevel(LevelData levelData, LevelTheme theme) {
  // A cat still waving from the last play must not greet the next one.
  _uiBigCat->Hide(true, 0.0F);
  UnloadCurrentLevel();
  _levelData = levelData;
  _loading = true;
  _loadError.clear();
  std::string path = _levelsList->TemplatePath(levelData);
  std::future<std::shared_ptr<const LevelTemplate>> load = std::async(std::launch::async, [path] {
    return std::make_shared<const LevelTemplate>(LevelTemplate::LoadFile(path));
  });
  co_await engine::NextFrame();
  // Lockstep runs (replays, solutions, tests) must see the level on the same frame every time,
  // so there the first poll waits for the reader instead of counting frames.
  if (_sandWorld->Lockstep()) load.wait();
  while (load.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame();
  try {
    _loadedTemplate = load.get();
  } catch (const std::exception& ex) {
    // A broken level changes nothing else: the reason goes to the log, and the screen says so.
    _loadError = ex.what();
    engine::Log::Error("{}", _loadError);
    _levelData.reset();
    _loading = false;
    // The message stands on a plain screen, not on the last level's picture.
    if (_levelBackground != nullptr) _levelBackground->Clear();
    LevelLoadFailedEvent.Raise(_loadError);
    co_return;
  }
  // A bare game screen has no templates and loads only levels that place no world tools.
  static const engine::Templates noTemplates;
  const engine::Templates* templates = _diContainer->TryResolve<engine::Templates>();
  engine::GameObject& object = _diContainer->Instantiate(
      LevelBuilder::Build(*_loadedTemplate, templates != nullptr ? *templates : noTemplates), scene());
  _currentLevel = engine::WeakRef<Level>(object.GetComponent<Level>());
  _currentLevel->LevelEndEvent.Add(this, &LevelsManager::OnLevelCompleted);
  _currentLevel->LevelCompletedEvent.Add(this, &LevelsManager::OnLevelGoalCompleted);
  WorldType world = WorldType::World1;
  int32_t id = levelData.LevelId;
  bool completed = _progressManager->GetProgress(world, id) == LevelProgress::Completed;
  _currentLevel->Initialize(theme, &_levelData->Missions, completed, _progressManager->TimeMissionCompleted(world, id),
                            _progressManager->ChallengeMissionCompleted(world, id));
  if (_levelBackground != nullptr) _levelBackground->SetBackground(_currentLevel->Theme());
  if (_gameplayButtonsFade != nullptr) _gameplayButtonsFade->Show(FadeTime);
  _loading = false;
  LevelLoadedEvent.Raise(*_levelData);
}

void LevelsManager::UnloadCurrentLevel() {
  Level* level = _currentLevel.Get();
  if (level == nullptr && !_levelData) return;
  if (level != nullptr) {
    level->LevelEndEvent.Remove(this, &LevelsManager::OnLevelCompleted);
    level->LevelCompletedEvent.Remove(this, &LevelsManager::OnLevelGoalCompleted);
    scene().Destroy(level->gameObject());
  }
  if (_levelData) {
    LevelUnloadedEvent.Raise(*_levelData);
    _loadedTemplate.reset();
    _levelData.reset();
  }
  _currentLevel = {};
}

void LevelsManager::OnDisable() { UnloadCurrentLevel(); }

void LevelsManager::OnDestroy() { UnloadCurrentLevel(); }

engine::GameObject* LevelsManager::PlacedObjectsParent() const {
  Level* level = CurrentLevel();
  return level != nullptr ? &level->gameObject() : nullptr;
}

LevelMissionsManager* LevelsManager::CurrentLevelMissionsManager() const {
  Level* level = CurrentLevel();
  return level != nullptr ? level->MissionsManager() : nullptr;
}

bool LevelsManager::InBoundsCell(engine::Vector2Int cell) const {
  return cell.x >= 0 && cell.x <= _sandWorld->WorldWidth() - 1 && cell.y >= 0 && cell.y <= _sandWorld->WorldHeight() - 1;
}

bool LevelsManager::InBoundsWorldPosition(engine::Vector2 worldPosition) const {
  if (_currentLevel != nullptr && _currentLevel->PointInClosedArea(worldPosition)) return false;
  return InBoundsCell(_sandWorld->WorldToSandPosition(worldPosition));
}

bool LevelsManager::InBoundsScreenPosition(engine::Vector2 screenPosition) const {
  if (_currentLevel == nullptr) return false;
  // A press on the toolbox bar or a button is not a press on the level under it.
  if (_interface->Covers(screenPosition)) return false;
  engine::Vector2 world = _mainCamera->ScreenToWorldPoint(screenPosition);
  if (_currentLevel->PointInClosedArea(world)) return false;
  return InBoundsCell(_sandWorld->ScreenToSandPosition(screenPosition));
}

void LevelsManager::OnStartSimulation() {
  if (_currentLevel != nullptr) _currentLevel->StartSimulation();
}

void LevelsManager::OnRestartLevel() {
  if (!_levelData || _currentLevel == nullptr) return;
  LevelData level = *_levelData;
  LevelTheme theme = _currentLevel->Theme();
  // Through the flow, so the restart fades like any change of screen.
  if (_gameFlow != nullptr) {
    _gameFlow->LoadGameWithLevel(level, theme);
    return;
  }
  // Without the game flow the manager reloads the level itself, the same way.
  StartRoutine(LoadLevel(level, theme));
}

void LevelsManager::OnShowTasks() {
  if (_currentLevel == nullptr) return;
  // Without the missions popup nothing could close it again: the level would stay paused.
  if (_screens == nullptr) {
    engine::Log::Info("No missions popup on this screen; the level goes on");
    return;
  }
  _currentLevel->Pause();
  _tasksPopupFade->Show(FadeTime);
  if (_screens != nullptr && _currentLevel->MissionsManager() != nullptr)
    _screens->ShowMissions(*_currentLevel->MissionsManager());
  if (_gameplayButtonsFade != nullptr) _gameplayButtonsFade->Hide(FadeTime);
}

void LevelsManager::OnTasksClosed() {
  Level* level = _currentLevel.Get();
  if (level == nullptr) return;
  if (_gameplayButtonsFade != nullptr) {
    _gameplayButtonsFade->Show(FadeTime, [this, level] {
      if (_currentLevel == level) level->Unpause();
    });
    return;
  }
  StartRoutine([](LevelsManager* self, Level* paused) -> engine::Routine {
    co_await engine::WaitForSeconds(FadeTime);
    if (self->_currentLevel == paused) paused->Unpause();
  }(this, level));
}

void LevelsManager::OnLevelGoalCompleted(bool timeMissionCompleted, bool challengeMissionCompleted) {
  if (_gameplayButtonsFade != nullptr) _gameplayButtonsFade->Hide(FadeTime);
  if (!_levelData || _currentLevel == nullptr || _currentLevel->MissionsManager() == nullptr) return;
  _progressManager->CompleteLevel(_levelData->WorldType, _levelData->LevelId, timeMissionCompleted,
                                  challengeMissionCompleted, _currentLevel->MissionsManager()->Timer());
}

void LevelsManager::OnLevelCompleted() {
  _levelCompletedPopupFade->Show(FadeTime);
  if (_screens != nullptr) _screens->ShowLevelCompleted();
}

}  // namespace game
