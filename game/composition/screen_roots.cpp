/*
 * Builds each screen as a detached object tree, binds its controller in the container, then hands
 * the tree over through AddInactive. Binding comes before instantiation, so a screen's controller
 * can already be resolved when its own tree goes through the container. The raw pointers kept in
 * ScreenRoots stay good after the move, since moving a unique_ptr leaves the object where it is.
 * Order across screens matters too: the popup is bound before the map is instantiated, and the map
 * must be in the scene before it can become the popup's parent.
 */
#include "game/composition/screen_roots.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "game/level/loading/levels_list.h"
#include "game/level_select/level_select_builder.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_ui/child_canvas_group_fader.h"
#include "game/level_ui/ui_level_start_popup.h"
#include "game/sandbox/sandbox_controller.h"
#include "game/shell/title/title_screen_controller.h"
#include "game/story/story_controller.h"
#include "game/story/story_screen_builder.h"
#include "game/story/ui_story_browser.h"

namespace game {
namespace {

// Throws with the root's name when a builder left its controller out, so a null is never
// dereferenced into a binding.
template <typename T>
T& FindIn(engine::GameObject& root) {
  T* found = root.GetComponentInChildren<T>(true);
  if (found == nullptr) throw std::logic_error("The screen " + root.Name() + " lacks its controller");
  return *found;
}

engine::GameObject& AddInactive(engine::Container& container, engine::Scene& scene,
                                std::unique_ptr<engine::GameObject> root, engine::GameObject* parent = nullptr) {
  // Switched off while still detached, so the tree is already inactive when it reaches the
  // container and the scene.
  root->SetActive(false);
  return container.Instantiate(std::move(root), scene, parent);
}

}  // namespace

ScreenRoots ScreenRoots::Create(engine::Container& container, engine::Scene& scene) {
  ScreenRoots roots;
  std::unique_ptr<engine::GameObject> title = TitleScreenController::Build();
  // Bound only as TitleScreen, so this binding doesn't offer the concrete controller type.
  container.BindInstance<TitleScreen>(FindIn<TitleScreenController>(*title));
  roots.title = &AddInactive(container, scene, std::move(title));

  // The popup belongs to the map: it goes when the map goes.
  std::unique_ptr<engine::GameObject> popup = UILevelStartPopup::Build();
  roots.startPopup = &FindIn<UILevelStartPopup>(*popup);
  container.BindInstance(*roots.startPopup);
  container.BindInstance<LevelStartPopup>(*roots.startPopup);
  std::unique_ptr<engine::GameObject> map = LevelSelectBuilder::Build(container.Resolve<LevelsList>());
  roots.levelSelectController = &LevelSelectBuilder::Controller(*map);
  map->AddComponent<ChildCanvasGroupFader>();
  container.BindInstance(*roots.levelSelectController);
  container.BindInstance<LevelSelectScreen>(*roots.levelSelectController);
  roots.levelSelect = &AddInactive(container, scene, std::move(map));
  AddInactive(container, scene, std::move(popup), roots.levelSelect);

  std::unique_ptr<engine::GameObject> story = StoryScreenBuilder::Build();
  roots.storyController = &StoryScreenBuilder::Controller(*story);
  container.BindInstance(*roots.storyController);
  container.BindInstance<StoryScreen>(*roots.storyController);
  roots.story = &AddInactive(container, scene, std::move(story));

  std::unique_ptr<engine::GameObject> sandbox = SandboxController::Build();
  container.BindInstance(FindIn<SandboxController>(*sandbox));
  roots.sandbox = &AddInactive(container, scene, std::move(sandbox));

  std::unique_ptr<engine::GameObject> browser = UIStoryBrowser::Build();
  roots.storyBrowser = browser->GetComponent<UIStoryBrowser>();
  container.BindInstance(*roots.storyBrowser);
  container.BindInstance<Overlay>(*roots.storyBrowser, "StoryBrowser");
  // The browser's root isn't recorded in ScreenRoots; callers reach it through the storyBrowser
  // component.
  AddInactive(container, scene, std::move(browser));
  return roots;
}

}  // namespace game
