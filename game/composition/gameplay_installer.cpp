#include "game/composition/gameplay_installer.h"

#include <future>
#include <memory>
#include <utility>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/debug/debug_panel.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/loop/game_loop.h"
#include "engine/loop/texture_warmup.h"
#include "engine/render/sprite.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/background_work.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas_group.h"
#include "game/composition/game_screen_builder.h"
#include "game/composition/sand_world_factory.h"
#include "game/composition/screen_roots.h"
#include "game/composition/settings_initializer.h"
#include "game/level/levels_manager.h"
#include "game/level/loading/levels_list.h"
#include "game/level/objects/effects_manager.h"
#include "game/level/objects/level_mission_star_collectible.h"
#include "game/level/objects/world_object_templates.h"
#include "game/level/progress/level_progress_tracker.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level/progress/player_experience_tracker.h"
#include "game/level/progress/progress_manager.h"
#include "game/level/themes/theme_manager.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/level_ui/ui_missions_popup.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_display.h"
#include "game/sand_view/sand_renderer.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/services/analytics_manager.h"
#include "game/services/app_links.h"
#include "game/services/game_sounds.h"
#include "game/services/language_manager.h"
#include "game/services/review_service.h"
#include "game/services/sounds_manager.h"
#include "game/shell/debug/debug_options_behaviour.h"
#include "game/shell/debug/fps_display.h"
#include "game/shell/flow/camera_size_controller.h"
#include "game/shell/flow/game_flow_controller.h"
#include "game/shell/flow/sand_layer_fade.h"
#include "game/shell/flow/ui_preloader.h"
#include "game/shell/options/ui_options.h"
#include "game/shell/rating/ui_rate_game.h"
#include "game/story/ui_story_browser.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/tools/world/world_tool_templates.h"
#include "game/tutorials/tutorials_manager.h"
#include "game/ui_helpers/accessibility_settings.h"
#include "game/ui_helpers/ui_raycaster.h"
#include "game/undo/undo_manager.h"

namespace game {
namespace {

// The play field is 16 x 8 units: a half-height of 4 shows all of it at the phone's 2.16 aspect,
// with the interface around it. The title and the map fill the screen a little wider.
constexpr CameraSizeController::ScaleModeSettings BorderScale{4.0F, 2.16F};
constexpr CameraSizeController::ScaleModeSettings FullscreenScale{4.2F, 2.16F};
constexpr engine::Color CameraBackground{0.1F, 0.12F, 0.18F, 1.0F};

// Loads one content file; a broken one is logged with its name and field, and the game goes on
// with the fallback (no levels, no tools), which every screen shows as such.
template <typename T, typename Load>
T LoadOr(Load&& load, T fallback) {
  try {
    return load();
  } catch (const std::exception& ex) {
    engine::Log::Error("{}", ex.what());
    return fallback;
  }
}

// One experience level worth a level's three missions, so a play still counts up to something.
PlayerExperienceSettings FallbackExperience() {
  return PlayerExperienceSettings({3 * PlayerExperienceSettings::DefaultExperiencePerTask});
}

}  // namespace

GameplayInstaller::GameplayInstaller(engine::Container& container, const EngineServices& services,
                                     InstallOptions options)
    : _container(container), _services(services), _options(options) {}

GameplayInstaller::~GameplayInstaller() { UIRaycaster::SetScene(nullptr); }

void GameplayInstaller::InstallBindings() {
  BindEngine();
  // Interface hit tests read the one scene's canvases.
  UIRaycaster::SetScene(&_services.scene);
  // Before any screen is built, so the first layout already has the player's text size.
  AccessibilitySettings(_services.settings).ApplyTextSize();
  CreateCamera();
  CreateSandWorld();
  BindContent();
  BindSingles();
  CreateSceneServices();
  CreateFades();
  CreateFlow();
  CreateOverlays();
  CreateScreens();
  CreateDebugPage();
  _container.Instantiate(std::move(_flowObject), _services.scene);
}

void GameplayInstaller::BindEngine() {
  engine::Container& c = _container;
  c.BindInstance(_services.platform);
  c.BindInstance(_services.scene);
  c.BindInstance(_services.touch);
  c.BindInstance(_services.keys);
  c.BindInstance(_services.settings);
  c.BindInstance(_services.loop);
  c.BindInstance(_services.templates);
  c.BindInstance(_services.physics);
  c.BindInstance(_services.localization);
  if (_services.debugPanel != nullptr) c.BindInstance(*_services.debugPanel);
  _services.loop.SetPhysicsStep([&physics = _services.physics](float dt) { physics.Step(dt); });
}

void GameplayInstaller::CreateCamera() {
  engine::GameObject& object = _services.scene.CreateObject("MainCamera");
  _camera = &object.AddComponent<engine::Camera>();
  _camera->SetBackgroundColor(CameraBackground);
  _camera->SetOrthographicSize(BorderScale.DefaultSize);
  auto& sizer = object.AddComponent<CameraSizeController>();
  sizer.SetCamera(_camera);
  sizer.SetBorderScaleSettings(BorderScale);
  sizer.SetFullscreenScaleSettings(FullscreenScale);
  _container.BindInstance(*_camera, "MainCamera");
  _container.BindInstance(sizer);
  _services.loop.SetCamera(_camera);
}

void GameplayInstaller::CreateSandWorld() {
  SandWorldObjects sand = SandWorldFactory::Create(_services.scene, *_camera, _options.lockstep, _options.seed);
  _sandWorld = sand.world;
  _container.BindInstance(*sand.world);
  _container.BindInstance(*sand.renderer);
  _container.BindInstance(*sand.extensions);
  if (_options.lockstep) _services.loop.OnFrameStart.Add([world = sand.world] { world->LockstepFrame(); });
  auto& converter = sand.root->AddComponent<ViewToSandConverter>();
  converter.SetSandWorld(sand.world);
  _container.BindInstance(converter);
  // The flow fades the sand with the screens.
  engine::GameObject& fadeObject = _services.scene.CreateObject("SandFade");
  fadeObject.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.0F);
  auto& fade = fadeObject.AddComponent<CanvasGroupFade>();
  fade.SetChangeObjectActive(false);
  std::vector<engine::Renderer*> layers{sand.display};
  if (engine::GameObject* water = sand.root->FindChild("WaterDisplay"))
    layers.push_back(water->GetComponent<WaterDisplay>());
  fadeObject.AddComponent<SandLayerFade>().SetLayers(std::move(layers));
  _container.BindInstance(fade, "SandFade");
}

void GameplayInstaller::BindContent() {
  try {
    _container.BindValue(
        ThemeManager(ThemeManager::LoadThemes(ThemeManager::DefaultThemesPath(), ThemeManager::DefaultArtFolder())));
  } catch (const std::exception& ex) {
    // Without themes the screens fall back to their plain looks; the error says what to fix.
    engine::Log::Error("{}", ex.what());
  }
  _container.BindValue(LoadOr([] { return ToolsDataList::LoadFile(ToolsDataList::DefaultPath()); }, ToolsDataList{}));
  LevelsList& levels =
      _container.BindValue(LoadOr([] { return LevelsList::LoadFile(LevelsList::DefaultPath()); }, LevelsList{}));
  _container.BindInstance<LevelEntries>(levels);
  // A broken level is named at start, not only when a player opens it.
  for (const std::string& problem : levels.CheckTemplates()) engine::Log::Error("{}", problem);
  _container.BindValue(LoadOr([] { return PlayerExperienceSettings::Load(PlayerExperienceSettings::DefaultPath()); },
                              FallbackExperience()));
  // Without the file the privacy button and the store review say so when pressed.
  const AppLinks& links = _container.BindValue(LoadOr([] { return AppLinks::LoadFile(AppLinks::DefaultPath()); }, AppLinks{}));
  _reviewService = std::make_unique<StoreReviewService>(links.StoreUrl());
  _container.BindInstance<ReviewService>(*_reviewService);
}

void GameplayInstaller::BindPlayServices(engine::Container& container) {
  container.BindSingle<AnalyticsManager>();
  container.BindSingle<UndoManager>();
  container.BindSingle<Toolbox>();
  container.BindSingle<ProgressManager>();
  container.BindSingle<PlayerExperienceTracker>();
  container.BindSingle<LevelProgressTracker>();
}

void GameplayInstaller::BindSingles() {
  _container.BindSingle<SettingsInitializer>();
  BindPlayServices(_container);
  _container.BindSingle<LanguageManager>();
}

void GameplayInstaller::CreateSceneServices() {
  engine::Templates& templates = _services.templates;
  WorldObjectTemplates::Register(templates);
  WorldToolTemplates::Register(templates);
  LevelMissionStarCollectible::RegisterTemplate(templates);
  auto sounds = std::make_unique<engine::GameObject>("Sounds");
  auto& manager = sounds->AddComponent<SoundsManager>();
  // A silent run (headless, lockstep) needs no decoded clips: every play is a no-op anyway.
  if (engine::AudioDevice::Current().Available()) LoadClipsBesideFirstFrames(manager);
  _container.BindInstance(manager);
  _container.BindInstance<GameSounds>(manager);
  _container.Instantiate(std::move(sounds), _services.scene);
  auto effects = std::make_unique<engine::GameObject>("Effects");
  effects->AddComponent<EffectsManager>().explosion = [] {
    auto explosion = std::make_unique<engine::GameObject>("Explosion");
    WorldObjectTemplates::BuildExplosion(*explosion);
    return explosion;
  };
  _container.Instantiate(std::move(effects), _services.scene);
}

void GameplayInstaller::LoadClipsBesideFirstFrames(SoundsManager& manager) {
  // Decoding every clip takes about a third of a second, far longer than the rest of start-up:
  // the first screens go on without sound meanwhile, and their music starts once it arrives.
  auto clips = std::make_shared<std::future<SoundsManager::Clips>>(
      engine::RunInBackground([] { return SoundsManager::LoadClips(); }));
  auto handle = std::make_shared<engine::EventHandle>();
  *handle = _services.loop.OnFrameStart.Add([this, &manager, clips, handle] {
    if (!engine::Finished(*clips)) return;
    manager.SetClips(clips->get());
    _services.loop.OnFrameStart.Remove(*handle);
  });
}

void GameplayInstaller::CreateFades() {
  engine::GameObject& preloader = _container.Instantiate(UIPreloader::Build(), _services.scene);
  _container.BindInstance(*preloader.GetComponent<CanvasGroupFade>(), "PreloaderFade");
}

void GameplayInstaller::CreateFlow() {
  // Made first and added to the scene last: every screen receives the flow, and the flow receives
  // every screen.
  _flowObject = std::make_unique<engine::GameObject>("GameFlow");
  _flow = &_flowObject->AddComponent<GameFlowController>();
  _flow->SetProperFlow(_options.properFlow);
  _container.BindInstance(*_flow);
  _container.BindInstance<GameFlow>(*_flow);
}

void GameplayInstaller::CreateOverlays() {
  // Scene roots of their own: the flow's changes of screen leave them alone.
  _optionsOverlay = _container.Instantiate(UIOptions::Build(), _services.scene).GetComponent<UIOptions>();
  _container.BindInstance(*_optionsOverlay);
  _container.BindInstance<Overlay>(*_optionsOverlay, "Options");
  _rateGame = _container.Instantiate(UIRateGame::Build(), _services.scene).GetComponent<UIRateGame>();
  _container.BindInstance(*_rateGame);
  _container.BindInstance<RatingPrompt>(*_rateGame);
}

void GameplayInstaller::CreateDebugPage() {
  if (_services.debugPanel == nullptr) return;
  auto page = std::make_unique<engine::GameObject>("DebugGameOptions");
  page->AddComponent<DebugGameOptions>();
  _container.Instantiate(std::move(page), _services.scene);
  _container.Instantiate(FPSDisplay::Build(), _services.scene);
}

void GameplayInstaller::WarmScreensAtStart(std::vector<engine::GameObject*> roots) {
  // The first frame is drawn under the opaque preloader: the screens' pictures are uploaded then,
  // not in the frame a screen first appears (the map's landscape alone is several megabytes).
  // Not in the first frames, though: the first shows only the preloader, and shows it sooner so,
  // and the second opens the first screen.
  auto handle = std::make_shared<engine::EventHandle>();
  *handle = _services.loop.OnBeforeRender.Add([this, roots, handle, framesToWait = 2]() mutable {
    if (framesToWait-- > 0) return;
    int pictures = 0;
    for (engine::GameObject* root : roots) pictures += engine::WarmTextures(*root, _services.platform.graphics());
    engine::Log::Info("{} pictures of the screens made ready", pictures);
    _services.loop.OnBeforeRender.Remove(*handle);
  });
  // Pictures left to decode on use get their textures in the frame after they are decoded.
  _services.loop.OnBeforeRender.Add([this] { engine::Sprite::MakeTexturesOfDecoded(_services.platform.graphics()); });
}

void GameplayInstaller::CreateTutorials() {
  std::unique_ptr<engine::GameObject> tree = TutorialsManager::Build(UIMissionsPopup::DefaultArtFolder());
  TutorialsManager& tutorials = *tree->GetComponent<TutorialsManager>();
  tutorials.SetTutorials(TutorialClips::All(TutorialClips::DefaultFolder()));
  tutorials.SetRecorderMode(_options.tutorialRecorder);
  _container.BindInstance(tutorials);
  _container.BindInstance<LevelTutorials>(tutorials);
  _container.BindInstance<TutorialReplay>(tutorials);
  // The level under an open clip takes no presses.
  _container.BindInstance<InterfaceHitTest>(tutorials, "Overlays");
  _tutorials = &tutorials;
  _container.Instantiate(std::move(tree), _services.scene);
}

void GameplayInstaller::CreateScreens() {
  GameScreen game = GameScreenBuilder::Create(_container, _services.scene);
  _levelsManager = game.levelsManager;
  CreateTutorials();
  ScreenRoots roots = ScreenRoots::Create(_container, _services.scene);
  _levelSelect = roots.levelSelectController;
  _startPopup = roots.startPopup;
  _flow->SetRoots({game.root, roots.title, roots.levelSelect, roots.story, roots.sandbox});
  // The title is drawn in the first frame anyway; the map would upload its landscape later.
  WarmScreensAtStart({roots.levelSelect});
  _flow->SetOverlays({_optionsOverlay, roots.storyBrowser, _rateGame});
}

}  // namespace game
