// The owner of the screen flow: five screen roots (title, level select map, game, story, sandbox) in one
// scene, and the overlays above them (options, story browser, rating prompt). Every change of
// screen runs one pattern: the preloader fades in, all screens go and the sand world is cleared,
// the new screen is set up, and the preloader fades out.
//
// With proper flow on (the game's setting) the intro comes before the first level on a first
// start and each outro once after the last level; off, the title leads straight to the map.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/di/injectable.h"
#include "game/level/loading/level_data.h"
#include "game/level/themes/level_theme.h"
#include "game/services/game_flow.h"

namespace engine {
class GameLoop;
class GameObject;
class Settings;
}  // namespace engine

namespace game {

class CameraSizeController;
class CanvasGroupFade;
class LevelSelectScreen;
class LevelsManager;
class Overlay;
class ProgressManager;
class RatingPrompt;
class SandWorldPro;
class SoundsManager;
class StoryScreen;
class ThemeManager;
class TitleScreen;

class GameFlowController : public engine::Component, public engine::Injectable, public GameFlow {
 public:
  static constexpr const char* IntroScreenDisplayedKey = "IntroScreenDisplayed";
  static constexpr const char* Outro1ScreenDisplayedKey = "Outro1ScreenDisplayedKey";
  static constexpr const char* Outro2ScreenDisplayedKey = "Outro2ScreenDisplayedKey";
  static constexpr float FadeTime = 0.25F;
  static constexpr int TargetFrameRate = 30;
  // Pictures decoded in a frame of a change of screen: about one of the map's landscape
  // pictures, some 10 ms, so the fade never stutters.
  static constexpr int64_t DecodePixelsPerFrame = 800'000;

  // Which root is active; None between screens.
  enum class Screen { None, Title, LevelSelect, Game, Story, Sandbox };

  struct Roots {
    engine::GameObject* game = nullptr;
    engine::GameObject* titleScreen = nullptr;
    engine::GameObject* levelSelect = nullptr;
    engine::GameObject* story = nullptr;
    // Free play; optional (a flow without it leaves LoadSandbox alone).
    engine::GameObject* sandbox = nullptr;
  };
  struct Overlays {
    Overlay* options = nullptr;
    Overlay* storyBrowser = nullptr;
    RatingPrompt* rateGame = nullptr;
  };
  void SetRoots(const Roots& roots) { _roots = roots; }
  void SetOverlays(const Overlays& overlays) { _overlays = overlays; }
  void SetProperFlow(bool properFlow) { _properFlow = properFlow; }
  // The first screen is the title unless asked otherwise before Start (the command line's way in).
  void SetFirstScreen(std::function<void()> open) { _firstScreen = std::move(open); }

  void Inject(engine::Container& container) override;

  void LoadMainMenu() override;
  void LoadLevelSelect(bool navigateToNextLevel) override;
  void LoadGameWithLevel(const LevelData& levelData, LevelTheme theme) override;
  void ShowStory(StoryType storyType, std::function<void()> onComplete) override;
  void LoadSandbox() override;
  void ShowOptions() override;
  void HideOptions() override;
  bool OptionsOpen() const override;
  void ShowStoryBrowser() override;
  bool AnyOverlayPopupOpen() const override;
  // "rateGame", "storyBrowser" or "options" for the open overlay (tested in that order); null
  // when none is.
  const char* OpenOverlayName() const;
  void Quit() override;

  void DisableAll();
  void DeinitializeSandWorld();
  // For a scene outside the four screens (the sandbox, the gallery): no preloader, sand shown.
  void ShowBareScene();

  Screen ActiveScreen() const;
  // True while a change of screen is under way.
  bool Transitioning() const { return _transitions > 0; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // No screen yet, under the preloader that start-up made opaque.
  bool CoveredAtStart() const;
  engine::Routine FirstFrameShowsOnlyThePreloader();
  engine::Routine DeinitializeAndFadeOut();
  engine::Routine DecodePicturesWhileFading();
  engine::Routine MainMenuRoutine();
  engine::Routine LevelSelectRoutine(bool navigateToNextLevel);
  engine::Routine GameRoutine(LevelData levelData, LevelTheme theme);
  engine::Routine StoryRoutine(StoryType storyType, std::function<void()> onComplete);
  engine::Routine SandboxRoutine(Screen returnTo);
  void RunTransition(engine::Routine routine);
  bool StoredFlag(const char* key) const;
  void StoreFlag(const char* key);

  Roots _roots;
  Overlays _overlays;
  bool _properFlow = false;
  std::function<void()> _firstScreen;
  int _transitions = 0;
  bool _decodingPictures = false;
  bool _fadingOut = false;
  // The level was paused already (the missions popup) when the options opened over it.
  bool _levelHeldBeforeOptions = false;

  SandWorldPro* _sandWorld = nullptr;
  CanvasGroupFade* _preloaderFade = nullptr;
  CanvasGroupFade* _gameplayFade = nullptr;
  CanvasGroupFade* _sandFade = nullptr;
  SoundsManager* _soundsManager = nullptr;
  LevelsManager* _levelsManager = nullptr;
  TitleScreen* _titleScreenController = nullptr;
  LevelSelectScreen* _levelSelectController = nullptr;
  CameraSizeController* _cameraSizeController = nullptr;
  StoryScreen* _storyController = nullptr;
  ProgressManager* _progressManager = nullptr;
  engine::Settings* _settings = nullptr;
  engine::GameLoop* _gameLoop = nullptr;
  // Optional: without themes the levels keep their own looks.
  const ThemeManager* _themeManager = nullptr;
};

}  // namespace game
