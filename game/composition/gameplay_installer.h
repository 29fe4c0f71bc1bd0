// The composition root: one registration table that binds every service and scene component of
// the game, with the identifiers of the fades and the main camera, and builds the one scene (the
// camera, the sand world, the four screen roots, the overlays, the preloader and the flow). Every
// component, and every object made later through the container, receives its references from
// here. Only the command line and the platform's backend are left to the program around it.
//
// Identified bindings: the camera "MainCamera"; the CanvasGroupFades "PreloaderFade",
// "GameplayFade", "GameplayButtonsFade", "TasksPopupFade" and "SandFade" ("StoryFade" is bound to
// nothing).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Container;
class DebugPanel;
class GameObject;
class GameLoop;
class Keys;
class Localization;
class PhysicsWorld;
class Platform;
class Scene;
class Settings;
class Templates;
class Touch;
}  // namespace engine

namespace game {

class GameFlowController;
class ReviewService;
class UIOptions;
class UIRateGame;
class LevelsManager;
class SoundsManager;
class LevelSelectController;
class SandWorldPro;
class TutorialsManager;
class UILevelStartPopup;
struct GameScreen;

// The engine's facilities, made by the program before the table runs.
struct EngineServices {
  engine::Platform& platform;
  engine::Scene& scene;
  engine::Touch& touch;
  engine::Keys& keys;
  engine::Settings& settings;
  engine::GameLoop& loop;
  engine::Templates& templates;
  engine::PhysicsWorld& physics;
  engine::Localization& localization;
  // The debug panel the loop draws; none leaves the game's debug page out.
  engine::DebugPanel* debugPanel = nullptr;
};

struct InstallOptions {
  // No simulation thread; the frame loop ticks the world (replays, tests, the demo).
  bool lockstep = false;
  uint64_t seed = 0;
  // The intro and the outros come when due; off, the title leads straight to the map.
  bool properFlow = true;
  // Authoring and recording tutorial clips: no clip opens, and the hand follows the finger.
  bool tutorialRecorder = false;
};

class GameplayInstaller {
 public:
  GameplayInstaller(engine::Container& container, const EngineServices& services, InstallOptions options);
  ~GameplayInstaller();

  // Binds the table and builds the scene; the container's initialise steps come after.
  void InstallBindings();

  // The services of level play over content bound already (the tool catalogue, the level list as
  // LevelsList and LevelEntries, the experience table, the settings): analytics, undo, the
  // toolbox, progress, experience and the progress tracker. Tests that play levels use it alone.
  static void BindPlayServices(engine::Container& container);

  GameFlowController& Flow() const { return *_flow; }
  LevelsManager& Levels() const { return *_levelsManager; }
  LevelSelectController* LevelSelect() const { return _levelSelect; }
  UILevelStartPopup* StartPopup() const { return _startPopup; }
  UIOptions& Options() const { return *_optionsOverlay; }
  UIRateGame& RateGame() const { return *_rateGame; }
  SandWorldPro& SandWorld() const { return *_sandWorld; }
  engine::Camera& MainCamera() const { return *_camera; }
  TutorialsManager& Tutorials() const { return *_tutorials; }

 private:

  void BindEngine();
  void CreateCamera();
  void CreateSandWorld();
  void BindContent();
  void BindSingles();
  void CreateSceneServices();
  void LoadClipsBesideFirstFrames(SoundsManager& manager);
  void CreateFades();
  void CreateScreens();
  void CreateTutorials();
  void CreateFlow();
  void CreateOverlays();
  void CreateDebugPage();
  void WarmScreensAtStart(std::vector<engine::GameObject*> roots);

  engine::Container& _container;
  EngineServices _services;
  InstallOptions _options;
  std::unique_ptr<engine::GameObject> _flowObject;
  engine::Camera* _camera = nullptr;
  SandWorldPro* _sandWorld = nullptr;
  LevelsManager* _levelsManager = nullptr;
  LevelSelectController* _levelSelect = nullptr;
  UILevelStartPopup* _startPopup = nullptr;
  GameFlowController* _flow = nullptr;
  UIOptions* _optionsOverlay = nullptr;
  UIRateGame* _rateGame = nullptr;
  std::unique_ptr<ReviewService> _reviewService;
  TutorialsManager* _tutorials = nullptr;
};

}  // namespace game
