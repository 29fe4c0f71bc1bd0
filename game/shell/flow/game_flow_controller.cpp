#include "game/shell/flow/game_flow_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/loop/game_loop.h"
#include "engine/render/sprite.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas_group.h"
#include "game/level/level.h"
#include "game/level/levels_manager.h"
#include "game/level/progress/progress_manager.h"
#include "game/level/themes/theme_manager.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/sand/sand_world_pro.h"
#include "game/sandbox/sandbox_controller.h"
#include "game/services/sounds_manager.h"
#include "game/shell/flow/camera_size_controller.h"
#include "game/shell/flow/screens.h"

namespace game {

void GameFlowController::Inject(engine::Container& container) {
  _sandWorld = &container.Resolve<SandWorldPro>();
  _preloaderFade = &container.Resolve<CanvasGroupFade>("PreloaderFade");
  _gameplayFade = &container.Resolve<CanvasGroupFade>("GameplayFade");
  _sandFade = &container.Resolve<CanvasGroupFade>("SandFade");
  _soundsManager = &container.Resolve<SoundsManager>();
  _levelsManager = &container.Resolve<LevelsManager>();
  _titleScreenController = &container.Resolve<TitleScreen>();
  _levelSelectController = &container.Resolve<LevelSelectScreen>();
  _cameraSizeController = &container.Resolve<CameraSizeController>();
  _storyController = &container.Resolve<StoryScreen>();
  _progressManager = &container.Resolve<ProgressManager>();
  _settings = &container.Resolve<engine::Settings>();
  _gameLoop = &container.Resolve<engine::GameLoop>();
  _themeManager = container.TryResolve<ThemeManager>();
}

void GameFlowController::Awake() {
  // The world lives as long as the application; a lockstep world was made by its owner already.
  if (!_sandWorld->Created()) _sandWorld->CreateWorld();
}

void GameFlowController::Start() {
  _gameLoop->SetTargetFrameRate(TargetFrameRate);
  DisableAll();
  _preloaderFade->Show(0.0F);
  if (_firstScreen)
    _firstScreen();
  else
    LoadMainMenu();
}

void GameFlowController::OnDestroy() { StopAllRoutines(); }

void GameFlowController::RunTransition(engine::Routine routine) {
  // Counted so scripts and the report can tell a screen that is still arriving.
  ++_transitions;
  StartRoutine([](GameFlowController* self, engine::Routine body) -> engine::Routine {
    co_await std::move(body);
    --self->_transitions;
  }(this, std::move(routine)));
}

bool GameFlowController::CoveredAtStart() const {
  return ActiveScreen() == Screen::None && _preloaderFade->Group().Alpha() >= 1.0F;
}

engine::Routine GameFlowController::FirstFrameShowsOnlyThePreloader() {
  // The process's first frame is drawn under the opaque preloader: it comes sooner when the first
  // screen (its backdrop alone is 14 ms of decoding) opens a frame later. Lockstep runs keep every
  // change of screen on the frame it always had.
  if (CoveredAtStart() && !_sandWorld->Lockstep()) co_await engine::NextFrame();
}

engine::Routine GameFlowController::DeinitializeAndFadeOut() {
  // The first screen opens behind the preloader that start-up made opaque: nothing to wait for.
  bool alreadyCovered = CoveredAtStart();
  _gameplayFade->Hide(FadeTime);
  _sandFade->Hide(FadeTime);
  _preloaderFade->Show(FadeTime);
  if (!alreadyCovered) {
    StartRoutine(DecodePicturesWhileFading());
    _fadingOut = true;
    co_await engine::WaitForSeconds(FadeTime);
    _fadingOut = false;
  }
  DisableAll();
  _sandWorld->ClearMap();
}

engine::Routine GameFlowController::DecodePicturesWhileFading() {
  // Screens built at start (the map, the story browser) leave their big pictures undecoded, so
  // start-up does not pay for them: the first change of screen decodes them, a few a frame, while
  // the old screen fades and then once the new one has settled.
  if (_decodingPictures) co_return;
  _decodingPictures = true;
  while (engine::Sprite::PendingCount() > 0) {
    co_await engine::NextFrame();
    // A new screen's first frames are heavy enough: what the fade left waits until it has settled.
    if (!_fadingOut && Transitioning()) continue;
    engine::Sprite::DecodePending(DecodePixelsPerFrame);
  }
  _decodingPictures = false;
}

void GameFlowController::LoadMainMenu() { RunTransition(MainMenuRoutine()); }

engine::Routine GameFlowController::MainMenuRoutine() {
  if (CoveredAtStart() && !_sandWorld->Lockstep()) {
    // The first frame shows only the preloader; the title's backdrop is decoded in the next,
    // a frame before the title is laid out.
    co_await engine::NextFrame();
    _titleScreenController->PrepareLook();
    co_await engine::NextFrame();
  }
  co_await DeinitializeAndFadeOut();
  _soundsManager->PlayTitleScreenMusic();
  _cameraSizeController->SetScaleMode(CameraSizeController::ScaleMode::Gameplay);
  _roots.titleScreen->SetActive(true);
  _titleScreenController->Initialize();
  _sandFade->Show(0.0F);
  co_await engine::WaitForSecondsRealtime(0.1);
  _preloaderFade->Hide(FadeTime);
}

void GameFlowController::LoadLevelSelect(bool navigateToNextLevel) {
  // A development setting: the map is the only way on.
  if (!_properFlow) {
    RunTransition(LevelSelectRoutine(navigateToNextLevel));
    return;
  }
  if (!StoredFlag(IntroScreenDisplayedKey)) {
    StoreFlag(IntroScreenDisplayedKey);
    ShowStory(StoryType::Intro, [this] { _levelSelectController->LoadLevelByIndex(0); });
    return;
  }
  if (!_progressManager->LastLevelCompleted()) {
    RunTransition(LevelSelectRoutine(navigateToNextLevel));
    return;
  }
  if (_progressManager->GetTotalStarsEarned() < _progressManager->GetTotalStars()) {
    if (StoredFlag(Outro1ScreenDisplayedKey)) {
      RunTransition(LevelSelectRoutine(navigateToNextLevel));
      return;
    }
    StoreFlag(Outro1ScreenDisplayedKey);
    ShowStory(StoryType::Outro1, [this] { LoadLevelSelect(false); });
    return;
  }
  if (StoredFlag(Outro2ScreenDisplayedKey)) {
    RunTransition(LevelSelectRoutine(navigateToNextLevel));
    return;
  }
  StoreFlag(Outro1ScreenDisplayedKey);
  StoreFlag(Outro2ScreenDisplayedKey);
  ShowStory(StoryType::Outro2, [this] { LoadLevelSelect(false); });
}

engine::Routine GameFlowController::LevelSelectRoutine(bool navigateToNextLevel) {
  co_await FirstFrameShowsOnlyThePreloader();
  co_await DeinitializeAndFadeOut();
  _soundsManager->PlayLevelSelectMusic();
  _cameraSizeController->SetScaleMode(CameraSizeController::ScaleMode::LevelSelect);
  _roots.levelSelect->SetActive(true);
  _preloaderFade->Hide(FadeTime);
  if (!navigateToNextLevel) {
    _levelSelectController->MoveToDefaultPosition();
    co_return;
  }
  co_await engine::WaitForSeconds(0.5);
  _levelSelectController->NavigateToNextLevel();
}

void GameFlowController::LoadGameWithLevel(const LevelData& levelData, LevelTheme theme) {
  RunTransition(GameRoutine(levelData, theme));
}

engine::Routine GameFlowController::GameRoutine(LevelData levelData, LevelTheme theme) {
  co_await FirstFrameShowsOnlyThePreloader();
  // Decoded while the old screen fades, not in the frame that builds the level.
  if (_themeManager != nullptr) _themeManager->PrepareTheme(theme);
  co_await DeinitializeAndFadeOut();
  _cameraSizeController->SetScaleMode(CameraSizeController::ScaleMode::Gameplay);
  _roots.game->SetActive(true);
  co_await _levelsManager->LoadLevel(std::move(levelData), theme);
  // The sand shows behind the preloader first, so the level's first visible frame never has its
  // objects standing on terrain that is not drawn yet.
  _sandFade->Show(0.0F);
  co_await engine::WaitForSecondsRealtime(0.1);
  _gameplayFade->Show(FadeTime);
  _preloaderFade->Hide(FadeTime);
}

void GameFlowController::ShowStory(StoryType storyType, std::function<void()> onComplete) {
  RunTransition(StoryRoutine(storyType, std::move(onComplete)));
}

engine::Routine GameFlowController::StoryRoutine(StoryType storyType, std::function<void()> onComplete) {
  // Its pictures join the queue the fade decodes, so the frame that opens the story need not.
  _storyController->PrepareStory(storyType);
  co_await DeinitializeAndFadeOut();
  _soundsManager->PlayLevelSelectMusic();
  _roots.story->SetActive(true);
  _storyController->ShowStory(storyType, std::move(onComplete));
  _preloaderFade->Hide(FadeTime);
}

void GameFlowController::LoadSandbox() {
  if (_roots.sandbox == nullptr) return;
  // Back leads where the player came from; from anywhere else, to the title.
  Screen from = ActiveScreen() == Screen::LevelSelect ? Screen::LevelSelect : Screen::Title;
  RunTransition(SandboxRoutine(from));
}

engine::Routine GameFlowController::SandboxRoutine(Screen returnTo) {
  co_await DeinitializeAndFadeOut();
  _soundsManager->PlayLevelSelectMusic();
  _cameraSizeController->SetScaleMode(CameraSizeController::ScaleMode::Gameplay);
  _roots.sandbox->SetActive(true);
  if (auto* sandbox = _roots.sandbox->GetComponent<SandboxController>())
    sandbox->Open([this, returnTo] {
      if (Transitioning()) return;
      if (returnTo == Screen::LevelSelect)
        LoadLevelSelect(false);
      else
        LoadMainMenu();
    });
  _sandFade->Show(0.0F);
  co_await engine::WaitForSecondsRealtime(0.1);
  _preloaderFade->Hide(FadeTime);
}

void GameFlowController::ShowOptions() {
  Level* level = _levelsManager->CurrentLevel();
  // A level the missions popup holds still stays still when the options close again.
  if (!_overlays.options->IsOpen()) _levelHeldBeforeOptions = level != nullptr && level->Paused();
  _overlays.options->Open();
  if (level != nullptr) level->Pause();
}

void GameFlowController::HideOptions() {
  _overlays.options->Close();
  if (Level* level = _levelsManager->CurrentLevel(); level != nullptr && !_levelHeldBeforeOptions) level->Unpause();
  _levelHeldBeforeOptions = false;
}

bool GameFlowController::OptionsOpen() const { return _overlays.options->IsOpen(); }

void GameFlowController::ShowStoryBrowser() { _overlays.storyBrowser->Open(); }

bool GameFlowController::AnyOverlayPopupOpen() const {
  return _overlays.rateGame->IsOpen() || _overlays.storyBrowser->IsOpen() || _overlays.options->IsOpen();
}

const char* GameFlowController::OpenOverlayName() const {
  if (_overlays.rateGame->IsOpen()) return "rateGame";
  if (_overlays.storyBrowser->IsOpen()) return "storyBrowser";
  if (_overlays.options->IsOpen()) return "options";
  return nullptr;
}

void GameFlowController::Quit() {
  // The game screen, also when its level could not be loaded, leads back to the map.
  if (ActiveScreen() == Screen::Game || _levelsManager->CurrentLevel() != nullptr) {
    LoadLevelSelect(true);
    return;
  }
  engine::Log::Info("Quitting");
  _gameLoop->RequestQuit();
}

void GameFlowController::DisableAll() {
  for (engine::GameObject* root : {_roots.game, _roots.titleScreen, _roots.levelSelect, _roots.story, _roots.sandbox})
    if (root != nullptr) root->SetActive(false);
}

void GameFlowController::DeinitializeSandWorld() { _sandWorld->ClearMap(); }

void GameFlowController::ShowBareScene() {
  _preloaderFade->Hide(0.0F);
  _sandFade->Show(0.0F);
}

GameFlowController::Screen GameFlowController::ActiveScreen() const {
  if (_roots.game != nullptr && _roots.game->ActiveSelf()) return Screen::Game;
  if (_roots.titleScreen != nullptr && _roots.titleScreen->ActiveSelf()) return Screen::Title;
  if (_roots.levelSelect != nullptr && _roots.levelSelect->ActiveSelf()) return Screen::LevelSelect;
  if (_roots.story != nullptr && _roots.story->ActiveSelf()) return Screen::Story;
  if (_roots.sandbox != nullptr && _roots.sandbox->ActiveSelf()) return Screen::Sandbox;
  return Screen::None;
}

bool GameFlowController::StoredFlag(const char* key) const { return _settings->GetInt(key) != 0; }

void GameFlowController::StoreFlag(const char* key) {
  _settings->SetInt(key, 1);
  _settings->Save();
}

}  // namespace game
