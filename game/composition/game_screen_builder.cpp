#include "game/composition/game_screen_builder.h"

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
#include "game/hints/hint_director.h"
#include "game/level/levels_manager.h"
#include "game/level/objects/world_object_templates.h"
#include "game/level/themes/ui_level_background.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/level_ui/child_canvas_group_fader.h"
#include "game/level_ui/level_ui_builder.h"
#include "game/level_ui/ui_big_cat.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_level_completed_popup.h"
#include "game/level_ui/ui_level_load_failed.h"
#include "game/level_ui/ui_missions_popup.h"
#include "game/level_ui/ui_tool.h"
#include "game/tools/eraser_controller.h"
#include "game/tools/level_play_area.h"
#include "game/tools/sand_tools_controller.h"

namespace game {
namespace {

// The in-level interface's tool items and buttons, as far as they are shown now.
// Overlays that take presses over the whole level (an open tutorial clip) are bound as "Overlays".
class LevelInterfaceHitTest : public engine::Component, public InterfaceHitTest {
 public:
  void SetContainer(engine::Container* container) { _container = container; }
  bool Covers(engine::Vector2 screenPosition) const override {
    if (const auto* overlays = _container->TryResolve<InterfaceHitTest>("Overlays"))
      if (overlays->Covers(screenPosition)) return true;
    return Covers(gameObject(), screenPosition);
  }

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

  engine::Container* _container = nullptr;
};

// The popups a level opens over the game screen.
class GameScreenPopups : public engine::Component, public LevelScreens {
 public:
  void SetMissionsPopup(UIMissionsPopup* popup) { _missionsPopup = popup; }
  void SetLevelCompletedPopup(UILevelCompletedPopup* popup) { _levelCompletedPopup = popup; }
  void ShowLevelCompleted() override { _levelCompletedPopup->Initialize(); }
  void ShowMissions(LevelMissionsManager& missions) override { _missionsPopup->Initialize(missions); }

 private:
  UIMissionsPopup* _missionsPopup = nullptr;
  UILevelCompletedPopup* _levelCompletedPopup = nullptr;
};

// The big cat on its own canvas above every popup, bound for the level's objects and the popup.
void CreateBigCat(engine::Container& container, engine::Scene& scene, engine::GameObject& root) {
  std::unique_ptr<engine::GameObject> tree = UIBigCat::Build(LevelUIBuilder::DefaultArtFolder());
  UIBigCat& bigCat = *tree->GetComponent<UIBigCat>();
  container.Instantiate(std::move(tree), scene, &root);
  container.BindInstance(bigCat);
  container.BindInstance<BigCatPresenter>(bigCat);
}

// The level-completed popup's tree with its fade bound as the levels manager finds it. The popup
// needs the manager in turn, so the tree joins the scene only once the manager exists.
std::unique_ptr<engine::GameObject> BuildLevelCompletedPopup(engine::Container& container) {
  std::unique_ptr<engine::GameObject> tree = UILevelCompletedPopup::Build();
  UILevelCompletedPopup& popup = *tree->GetComponent<UILevelCompletedPopup>();
  CanvasGroupFade& fade = *popup.GetParts().fade;
  container.BindInstance(fade, "LevelCompletedPopupFade");
  container.BindInstance<ScreenFade>(fade, "LevelCompletedPopupFade");
  container.BindInstance(popup);
  return tree;
}

// The theme's picture behind the sand, bound for the levels manager.
void CreateBackground(engine::Container& container, engine::Scene& scene, engine::GameObject& root) {
  auto object = std::make_unique<engine::GameObject>("Background");
  auto& background = object->AddComponent<UILevelBackground>();
  container.Instantiate(std::move(object), scene, &root);
  container.BindInstance(background);
}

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
  auto& hitTest = ui.canvas->AddComponent<LevelInterfaceHitTest>();
  hitTest.SetContainer(&container);
  container.BindInstance<InterfaceHitTest>(hitTest);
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
  CreateBigCat(container, scene, *screen.root);
  std::unique_ptr<engine::GameObject> completedTree = BuildLevelCompletedPopup(container);
  UILevelCompletedPopup& completed = *completedTree->GetComponent<UILevelCompletedPopup>();
  auto& screens = screen.root->AddComponent<GameScreenPopups>();
  screens.SetMissionsPopup(&missions);
  screens.SetLevelCompletedPopup(&completed);
  container.BindInstance<LevelScreens>(screens);
  CreateBackground(container, scene, *screen.root);
  engine::GameObject& levels = container.Instantiate(BuildLevels(container), scene, screen.root);
  screen.levelsManager = levels.GetComponent<LevelsManager>();
  // Before the completed popup, which asks it whether this play followed a hint.
  engine::GameObject& hints =
      container.Instantiate(HintDirector::Build(LevelUIBuilder::DefaultArtFolder()), scene, screen.root);
  container.BindInstance<LevelHints>(*hints.GetComponent<HintDirector>());
  container.BindInstance(*hints.GetComponent<HintDirector>());
  container.Instantiate(std::move(completedTree), scene, screen.root);
  // The buttons' requests go to the manager; both live and die with this screen.
  ui.buttons->StartSimulationEvent.Add(screen.levelsManager, &LevelsManager::OnStartSimulation);
  ui.buttons->RestartLevelEvent.Add(screen.levelsManager, &LevelsManager::OnRestartLevel);
  ui.buttons->ShowTasksPopupEvent.Add(screen.levelsManager, &LevelsManager::OnShowTasks);
  missions.TasksPopupClosedEvent.Add(screen.levelsManager, &LevelsManager::OnTasksClosed);
  completed.RestartLevelEvent.Add(screen.levelsManager, &LevelsManager::OnRestartLevel);
  container.Instantiate(UILevelLoadFailed::Build(LevelUIBuilder::DefaultArtFolder()), scene, screen.root);
  return screen;
}

}  // namespace game
