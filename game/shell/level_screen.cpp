/*
 * Builds the playable level screen in two stages. First BindServices or BindPlayServices fills the
 * container, then Open adds the sounds, effects, interface, game object and backdrop to the scene
 * and starts the loading routine. The container is the shared state: components look each other up
 * there, so whatever one of them resolves in Inject must be bound before that component is
 * instantiated. LevelsManager stands at the centre, as the buttons' events lead to it and its
 * LevelLoadedEvent tells the backdrop when to change its picture.
 */
#include "game/shell/level_screen.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/audio/audio_device.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/settings.h"
#include "game/level/level.h"
#include "game/level/effects_manager.h"
#include "game/level/level_mission_star_collectible.h"
#include "game/level/level_progress_tracker.h"
#include "game/level/levels_list.h"
#include "game/level/levels_manager.h"
#include "game/level/player_experience_settings.h"
#include "game/level/player_experience_tracker.h"
#include "game/level/progress_manager.h"
#include "game/level/theme_manager.h"
#include "game/level/world_object_templates.h"
#include "game/services/analytics_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/canvas_group_screen_fade.h"
#include "game/level_ui/level_ui_builder.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_tool.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/tools/eraser_controller.h"
#include "game/tools/sand_tools_controller.h"
#include "game/tools/world/world_tool_templates.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/undo/undo_manager.h"

namespace game {
namespace {

// Shows the level's theme behind the sand until the interface canvas carries the background.
class LevelBackdrop : public engine::Component, public engine::Injectable {
 public:
  // The themes are optional, and without them the backdrop stays without a sprite. The levels
  // manager and the camera bound as "MainCamera" are required, so both must be bound before this
  // object is instantiated.
  void Inject(engine::Container& container) override {
    _themes = container.TryResolve<ThemeManager>();
    _levels = &container.Resolve<LevelsManager>();
    _camera = &container.Resolve<engine::Camera>("MainCamera");
  }

 protected:
  // Works whichever comes first, this Start or the level. The subscription catches a level loaded
  // later, and the check after it catches one that is current already, whose event has passed.
  void Start() override {
    _renderer = &gameObject().AddComponent<engine::SpriteRenderer>();
    _renderer->SetSortingLayerName("Background");
    _levels->LevelLoadedEvent.Add(this, &LevelBackdrop::OnLevelLoaded);
    if (_levels->CurrentLevel() != nullptr) Show();
  }
  // Fitted again every frame, and late in it, so the picture keeps covering the view when the
  // camera moves or zooms.
  void LateUpdate() override { _renderer->CoverView(*_camera); }
  // Undoes the subscription made in Start, as the manager would otherwise keep a handler on a
  // destroyed component.
  void OnDestroy() override { _levels->LevelLoadedEvent.Remove(this, &LevelBackdrop::OnLevelLoaded); }

 private:
  void OnLevelLoaded(const LevelData&) { Show(); }
  // Reads the current level without a null check: Start tests for one first, and OnLevelLoaded
  // relies on the manager having set it before raising the event.
  void Show() {
    if (_themes != nullptr && _renderer != nullptr) _renderer->SetSprite(_themes->GetBackgroundForTheme(_levels->CurrentLevel()->Theme()));
  }

  const ThemeManager* _themes = nullptr;
  LevelsManager* _levels = nullptr;
  const engine::Camera* _camera = nullptr;
  engine::SpriteRenderer* _renderer = nullptr;
};

// The in-level interface's tool items and buttons, as far as they are shown now.
class LevelInterfaceHitTest : public engine::Component, public InterfaceHitTest {
 public:
  // The walk starts at the object this component sits on. Open puts it on the interface canvas, so
  // the whole interface is searched.
  bool Covers(engine::Vector2 screenPosition) const override { return Covers(gameObject(), screenPosition); }

 private:
  // Searches depth first and stops at the first hit. An inactive object rules out its whole
  // subtree, so hidden buttons never block the sand beneath them.
  static bool Covers(const engine::GameObject& object, engine::Vector2 screen) {
    if (!object.ActiveInHierarchy()) return false;
    // Only buttons and tool items count. Plain pictures and empty containers do not, so a point
    // between two buttons is not covered.
    bool target = object.GetComponent<engine::ui::Button>() != nullptr || object.GetComponent<UITool>() != nullptr;
    if (target)
      if (auto* rect = object.GetComponent<engine::ui::RectTransform>(); rect != nullptr && rect->ContainsScreenPoint(screen))
        return true;
    // Children are searched even when their parent is a target that was missed, since a child may
    // reach outside its parent's rectangle.
    for (size_t i = 0; i < object.ChildCount(); ++i)
      if (Covers(object.Child(i), screen)) return true;
    return false;
  }
};

}  // namespace

void LevelScreen::BindServices(engine::Container& container) {
  container.BindValue(ToolsDataList::LoadFile(ToolsDataList::DefaultPath()));
  LevelsList& levels = container.BindValue(LevelsList::LoadFile(LevelsList::DefaultPath()));
  // The same list under its interface type. It is the object the container holds, not a second
  // copy, so both lookups see the same levels.
  container.BindInstance<LevelEntries>(levels);
  container.BindValue(PlayerExperienceSettings::Load(PlayerExperienceSettings::DefaultPath()));
  BindPlayServices(container);
  // Keeps a language manager that is bound already, so the game has one and not two.
  if (container.TryResolve<LanguageManager>() == nullptr) container.BindSingle<LanguageManager>();
}

void LevelScreen::BindPlayServices(engine::Container& container) {
  container.BindSingle<AnalyticsManager>();
  container.BindSingle<UndoManager>();
  container.BindSingle<Toolbox>();
  container.BindSingle<ProgressManager>();
  container.BindSingle<PlayerExperienceTracker>();
  container.BindSingle<LevelProgressTracker>();
}

namespace {

// The screen's sounds and effects, and the templates level files and tools create.
void AddScreenServices(engine::Container& container, engine::Scene& scene) {
  auto& templates = container.Resolve<engine::Templates>();
  // Registered before Open starts the loading routine, so the templates are there when a level
  // asks for them.
  WorldObjectTemplates::Register(templates);
  WorldToolTemplates::Register(templates);
  LevelMissionStarCollectible::RegisterTemplate(templates);
  auto sounds = std::make_unique<engine::GameObject>("Sounds");
  auto& manager = sounds->AddComponent<SoundsManager>();
  // A silent run (headless, lockstep) needs no decoded clips: every play is a no-op anyway.
  if (engine::AudioDevice::Current().Available()) manager.SetClips(SoundsManager::LoadClips());
  // Bound by its own type and by the interface, both naming one component. The reference stays
  // good when the object is moved into the scene below, because only the ownership changes hands.
  container.BindInstance(manager);
  container.BindInstance<GameSounds>(manager);
  auto effects = std::make_unique<engine::GameObject>("Effects");
  // A factory: each call builds a new explosion object and hands its ownership to the caller. It
  // captures nothing, so it can outlive this function.
  effects->AddComponent<EffectsManager>().explosion = [] {
    auto explosion = std::make_unique<engine::GameObject>("Explosion");
    WorldObjectTemplates::BuildExplosion(*explosion);
    return explosion;
  };
  container.Instantiate(std::move(sounds), scene);
  container.Instantiate(std::move(effects), scene);
}

}  // namespace

LevelsManager& LevelScreen::Open(engine::Container& container, engine::Scene& scene, int levelId) {
  const LevelsList& levels = container.Resolve<LevelsList>();
  const LevelData* level = levels.Find(levelId);
  // Checked before anything is added, so an unknown id leaves the scene and the container as they
  // were.
  if (level == nullptr)
    throw std::runtime_error("There is no level " + std::to_string(levelId) + " in " + LevelsList::DefaultPath() +
                             " (it lists " + std::to_string(levels.Count()) + ")");
  AddScreenServices(container, scene);
  LevelUI ui = LevelUIBuilder::Create(container, scene);
  container.BindInstance<InterfaceHitTest>(ui.canvas->AddComponent<LevelInterfaceHitTest>());
  // The fade is given the buttons' group alone, and it is bound by name so that users can ask for
  // this particular fade.
  auto& fade = ui.canvas->AddComponent<CanvasGroupScreenFade>();
  fade.SetGroup(ui.buttonsGroup);
  container.BindInstance<ScreenFade>(fade, "GameplayButtonsFade");
  auto object = std::make_unique<engine::GameObject>("GameScreen");
  auto& manager = object->AddComponent<LevelsManager>();
  // Bound while the object is still outside the scene, so its components and the backdrop can find
  // the manager and the tools once they are instantiated.
  container.BindInstance(manager);
  container.BindInstance<LevelPlayArea>(manager);
  container.BindInstance(object->AddComponent<SandToolsController>());
  auto& eraser = object->AddComponent<EraserController>();
  container.BindInstance(eraser);
  // The eraser's reach, shown under the finger while it erases.
  engine::GameObject& reach = object->CreateChild("EraserRadius");
  auto& reachSprite = reach.AddComponent<engine::SpriteRenderer>();
  reachSprite.SetSprite(WorldObjectTemplates::LoadArt("eraser_radius", 256.0F));
  reachSprite.SetSortingLayerName("Effects");
  // The visualizer is a child of the eraser's own object, so the two live and die together.
  eraser.SetRadiusVisualizer(&reach);
  // The buttons' requests go to the manager, which outlives nothing on this screen.
  ui.buttons->StartSimulationEvent.Add(&manager, &LevelsManager::OnStartSimulation);
  ui.buttons->RestartLevelEvent.Add(&manager, &LevelsManager::OnRestartLevel);
  ui.buttons->ShowTasksPopupEvent.Add(&manager, &LevelsManager::OnShowTasks);
  engine::GameObject& screen = container.Instantiate(std::move(object), scene);
  // Comes after the manager is bound, because LevelBackdrop resolves it in Inject.
  auto backdrop = std::make_unique<engine::GameObject>("Backdrop");
  backdrop->AddComponent<LevelBackdrop>();
  container.Instantiate(std::move(backdrop), scene);
  // Until the level map chooses themes, each level takes the next theme in turn.
  auto theme = static_cast<LevelTheme>(levelId % LevelThemeCount);
  // Started last, when everything the level may look up is bound and in the scene. Callers get the
  // manager back without a promise that the level is loaded yet.
  manager.StartRoutine(manager.LoadLevel(*level, theme));
  (void)screen;
  return manager;
}

}  // namespace game
