#include "game/composition/game_screen_builder.h"

#include "game/composition/continue_after_level_end.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/level/level.h"
#include "game/level/level_hooks.h"
#include "game/level/levels_manager.h"
#include "game/level/theme_manager.h"
#include "game/level/world_object_templates.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/level_ui/child_canvas_group_fader.h"
#include "game/level_ui/level_ui_builder.h"
#include "game/level_ui/ui_missions_popup.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_level_load_failed.h"
#include "game/level_ui/ui_tool.h"
#include "game/tools/eraser_controller.h"
#include "game/tools/level_play_area.h"
#include "game/tools/sand_tools_controller.h"

namespace game {
namespace {

// Shows the level's theme behind the sand.
class LevelBackdrop : public engine::Component, public engine::Injectable {
 public:
  void Inject(engine::Container& container) override {
    _themes = container.TryResolve<ThemeManager>();
    _levels = &container.Resolve<LevelsManager>();
    _camera = &container.Resolve<engine::Camera>("MainCamera");
  }

 protected:
  void Awake() override {
    _renderer = &gameObject().AddComponent<engine::SpriteRenderer>();
    _renderer->SetSortingLayerName("Background");
    _levels->LevelLoadedEvent.Add(this, &LevelBackdrop::OnLevelLoaded);
  }
  void LateUpdate() override { _renderer->CoverView(*_camera); }
  void OnDestroy() override { _levels->LevelLoadedEvent.Remove(this, &LevelBackdrop::OnLevelLoaded); }

 private:
  void OnLevelLoaded(const LevelData&) {
    if (_themes != nullptr) _renderer->SetSprite(_themes->GetBackgroundForTheme(_levels->CurrentLevel()->Theme()));
  }

  const ThemeManager* _themes = nullptr;
  LevelsManager* _levels = nullptr;
  const engine::Camera* _camera = nullptr;
  engine::SpriteRenderer* _renderer = nullptr;
};

// The in-level interface's tool items and buttons, as far as they are shown now.
class LevelInterfaceHitTest : public engine::Component, public InterfaceHitTest {
 public:
  bool Covers(engine::Vector2 screenPosition) const override { return Covers(gameObject(), screenPosition); }

 private:
  static bool Covers(const engine::GameObject& object, engine::Vector2 screen) {
    if (!object.ActiveInHierarchy()) return false;
    bool target = object.GetComponent<engine::ui::Button>() != nullptr || object.GetComponent<UITool>() != nullptr;
    if (target)
      if (auto* rect = object.GetComponent<engine::ui::RectTransform>(); rect != nullptr && rect->ContainsScreenPoint(screen))
        return true;
    for (size_t i = 0; i < object.ChildCount(); ++i)
      if (Covers(object.Child(i), screen)) return true;
    return false;
  }
};

// The popups a level opens over the game screen. The level-completed popup is still to come; until
// it is built, ContinueAfterLevelEnd leads on from a finished level.
class GameScreenPopups : public engine::Component, public LevelScreens {
 public:
  void SetMissionsPopup(UIMissionsPopup* popup) { _missionsPopup = popup; }
  void ShowLevelCompleted() override {}
  void ShowMissions(LevelMissionsManager& missions) override { _missionsPopup->Initialize(missions); }

 private:
  UIMissionsPopup* _missionsPopup = nullptr;
};

// The missions popup on its own canvas above the interface, with its fade as the levels manager
// finds it, and the screens face that fills it.
UIMissionsPopup& CreateMissionsPopup(engine::Container& container, engine::Scene& scene, engine::GameObject& root) {
  std::unique_ptr<engine::GameObject> tree = UIMissionsPopup::Build();
  UIMissionsPopup& popup = *tree->GetComponent<UIMissionsPopup>();
  container.Instantiate(std::move(tree), scene, &root);
  CanvasGroupFade& fade = *popup.GetParts().fade;
  container.BindInstance(fade, "TasksPopupFade");
  container.BindInstance<ScreenFade>(fade, "TasksPopupFade");
  container.BindInstance(popup);
  auto& screens = root.AddComponent<GameScreenPopups>();
  screens.SetMissionsPopup(&popup);
  container.BindInstance<LevelScreens>(screens);
  return popup;
}

void BindInterfaceFades(engine::Container& container, const LevelUI& ui) {
  // Over the whole interface; the screen's activation, not the fade, decides whether it exists.
  ui.canvas->AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.0F);
  auto& gameplay = ui.canvas->AddComponent<CanvasGroupFade>();
  gameplay.SetChangeObjectActive(false);
  container.BindInstance(gameplay, "GameplayFade");
  auto& buttons = ui.buttons->gameObject().AddComponent<CanvasGroupFade>();
  buttons.SetCanvasGroup(ui.buttonsGroup);
  buttons.SetChangeObjectActive(false);
  container.BindInstance(buttons, "GameplayButtonsFade");
  container.BindInstance<ScreenFade>(buttons, "GameplayButtonsFade");
  container.BindInstance<InterfaceHitTest>(ui.canvas->AddComponent<LevelInterfaceHitTest>());
}

std::unique_ptr<engine::GameObject> BuildLevels(engine::Container& container) {
  auto object = std::make_unique<engine::GameObject>("Levels");
  auto& levels = object->AddComponent<LevelsManager>();
  container.BindInstance(levels);
  container.BindInstance<LevelPlayArea>(levels);
  container.BindInstance(object->AddComponent<SandToolsController>());
  auto& eraser = object->AddComponent<EraserController>();
  container.BindInstance(eraser);
  // The eraser's reach, shown under the finger while it erases.
  engine::GameObject& reach = object->CreateChild("EraserRadius");
  auto& reachSprite = reach.AddComponent<engine::SpriteRenderer>();
  reachSprite.SetSprite(WorldObjectTemplates::LoadArt("eraser_radius", 256.0F));
  reachSprite.SetSortingLayerName("Effects");
  eraser.SetRadiusVisualizer(&reach);
  return object;
}

}  // namespace

GameScreen GameScreenBuilder::Create(engine::Container& container, engine::Scene& scene) {
  auto root = std::make_unique<engine::GameObject>(RootName);
  root->SetActive(false);
  // Every visit starts with the screen's popups and groups hidden; the flow and the level show them.
  root->AddComponent<ChildCanvasGroupFader>();
  GameScreen screen;
  screen.root = &container.Instantiate(std::move(root), scene);
  LevelUI ui = LevelUIBuilder::Create(container, scene, screen.root);
  BindInterfaceFades(container, ui);
  UIMissionsPopup& missions = CreateMissionsPopup(container, scene, *screen.root);
  engine::GameObject& levels = container.Instantiate(BuildLevels(container), scene, screen.root);
  screen.levelsManager = levels.GetComponent<LevelsManager>();
  // The buttons' requests go to the manager; both live and die with this screen.
  ui.buttons->StartSimulationEvent.Add(screen.levelsManager, &LevelsManager::OnStartSimulation);
  ui.buttons->RestartLevelEvent.Add(screen.levelsManager, &LevelsManager::OnRestartLevel);
  ui.buttons->ShowTasksPopupEvent.Add(screen.levelsManager, &LevelsManager::OnShowTasks);
  missions.TasksPopupClosedEvent.Add(screen.levelsManager, &LevelsManager::OnTasksClosed);
  auto backdrop = std::make_unique<engine::GameObject>("Backdrop");
  backdrop->AddComponent<LevelBackdrop>();
  container.Instantiate(std::move(backdrop), scene, screen.root);
  container.Instantiate(UILevelLoadFailed::Build(LevelUIBuilder::DefaultArtFolder()), scene, screen.root);
  auto levelEnd = std::make_unique<engine::GameObject>("LevelEnd");
  levelEnd->AddComponent<ContinueAfterLevelEnd>();
  container.Instantiate(std::move(levelEnd), scene, screen.root);
  return screen;
}

}  // namespace game
