// The game screen's root: the in-level interface with its two fades ("GameplayFade" over the whole
// interface, "GameplayButtonsFade" over the buttons), the missions popup with its fade
// ("TasksPopupFade"), the LevelsManager with the pouring and erasing controllers, the theme's
// backdrop, and the message shown in place of a level that could not be loaded. Built inactive:
// the flow activates it for a level, and deactivating it unloads the level.
#pragma once

namespace engine {
class Container;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class LevelsManager;

struct GameScreen {
  engine::GameObject* root = nullptr;
  LevelsManager* levelsManager = nullptr;
};

class GameScreenBuilder {
 public:
  static constexpr const char* RootName = "GameScreen";

  // Binds what the level's objects receive: the interface (UIToolbox, UILevelButtons, UILevelTimer),
  // InterfaceHitTest, the fades, UIMissionsPopup, LevelScreens, LevelsManager, SandToolsController
  // and EraserController.
  // Needs the level services, the sand world, the camera "MainCamera" and the game flow bound.
  static GameScreen Create(engine::Container& container, engine::Scene& scene);
};

}  // namespace game
