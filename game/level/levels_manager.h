// The game screen's keeper of the current level: loads one level at a time from its descriptor
// (the template read on a worker thread, polled each frame), wires it up, starts it with the
// mission state of stored progress, forwards start, restart and tasks requests, and on
// completion stores progress. Disabling the manager (leaving the game screen) unloads the level.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/weak_ref.h"
#include "engine/di/injectable.h"
#include "game/level/level_hooks.h"
#include "game/level/loading/level_data.h"
#include "game/level/loading/level_template.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/level/themes/level_theme.h"
#include "game/tools/level_play_area.h"

namespace engine {
class Camera;
}

namespace game {

class Level;
class LevelMissionsManager;
class GameFlow;
class LevelScreens;
class LevelsList;
class ProgressManager;
class SandWorldPro;
class UILevelBackground;

class LevelsManager : public engine::Component, public engine::Injectable, public LevelPlayArea {
 public:
  static constexpr float FadeTime = 0.25F;

  engine::Event<const LevelData&> LevelLoadedEvent;
  engine::Event<const LevelData&> LevelUnloadedEvent;
  // A level's template could not be read; with the reason, which is also logged.
  engine::Event<const std::string&> LevelLoadFailedEvent;

  void Inject(engine::Container& container) override;
  void SetLevelBackground(UILevelBackground* background) { _levelBackground = background; }

  // Over several frames (exactly one in lockstep); the caller may await it.
  engine::Routine LoadLevel(LevelData levelData, LevelTheme theme);
  void UnloadCurrentLevel();
  // True while a load is under way.
  bool Loading() const { return _loading; }

  bool InBoundsWorldPosition(engine::Vector2 worldPosition) const override;
  bool InBoundsScreenPosition(engine::Vector2 screenPosition) const override;

  void OnStartSimulation();
  void OnRestartLevel();
  void OnShowTasks();
  void OnTasksClosed();
  void OnLevelGoalCompleted(bool timeMissionCompleted, bool challengeMissionCompleted);
  void OnLevelCompleted();

  Level* CurrentLevel() const { return _currentLevel.Get(); }
  bool LevelLoaded() const override { return CurrentLevel() != nullptr; }
  engine::GameObject* PlacedObjectsParent() const override;
  LevelMissionsManager* CurrentLevelMissionsManager() const;
  const LevelData* CurrentLevelData() const { return _levelData ? &*_levelData : nullptr; }
  // The last load's failure (a broken template), empty when it went well.
  const std::string& LoadError() const { return _loadError; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool InBoundsCell(engine::Vector2Int cell) const;

  engine::Container* _diContainer = nullptr;
  const LevelsList* _levelsList = nullptr;
  SandWorldPro* _sandWorld = nullptr;
  engine::Camera* _mainCamera = nullptr;
  ProgressManager* _progressManager = nullptr;
  UILevelBackground* _levelBackground = nullptr;
  ScreenFade* _gameplayButtonsFade = nullptr;
  ScreenFade* _levelCompletedPopupFade = &ScreenFade::Silent();
  ScreenFade* _tasksPopupFade = &ScreenFade::Silent();
  LevelScreens* _screens = nullptr;
  GameFlow* _gameFlow = nullptr;
  const InterfaceHitTest* _interface = &InterfaceHitTest::Silent();
  BigCatPresenter* _uiBigCat = &BigCatPresenter::Silent();

  // Weak: on shutdown the scene may tear the level down before the manager.
  engine::WeakRef<Level> _currentLevel;
  std::optional<LevelData> _levelData;
  // The loaded template, released on unload.
  std::shared_ptr<const LevelTemplate> _loadedTemplate;
  bool _loading = false;
  std::string _loadError;
};

}  // namespace game
