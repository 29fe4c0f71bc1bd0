// The title, the level select map (with its level-start popup) and the story screen's roots, each
// built inactive for the flow to activate, and bound under the faces the flow and the map reach
// them by: TitleScreen, LevelSelectScreen, LevelStartPopup, StoryScreen; and the story browser
// overlay, bound as the Overlay "StoryBrowser".
#pragma once

namespace engine {
class Container;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class LevelSelectController;
class StoryController;
class UIStoryBrowser;
class UILevelStartPopup;

struct ScreenRoots {
  engine::GameObject* title = nullptr;
  engine::GameObject* levelSelect = nullptr;
  engine::GameObject* story = nullptr;
  engine::GameObject* sandbox = nullptr;
  LevelSelectController* levelSelectController = nullptr;
  UILevelStartPopup* startPopup = nullptr;
  StoryController* storyController = nullptr;
  // The overlay above every screen, opened from the map.
  UIStoryBrowser* storyBrowser = nullptr;

  // Needs the game flow, the sand world, the content and the level services bound.
  static ScreenRoots Create(engine::Container& container, engine::Scene& scene);
};

}  // namespace game
