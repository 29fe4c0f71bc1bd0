// Builds the story screen's root: the StoryController, one container per sequence (each playing
// its content file through a StorySequencePlayer) and the screen's interface: the curtain that
// dips between panels, the caption on its backdrop and the skip hint.
#pragma once

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class StoryController;

struct StoryScreenBuilder {
  static constexpr const char* RootName = "StoryScreen";
  static constexpr const char* CanvasName = "StoryCanvas";
  // Above the screens' own interface, below the overlays and the preloader.
  static constexpr int SortingOrder = 15;

  // The root, not yet in a scene; instantiate it through the container. storyFolder holds
  // intro.json, outro1.json and outro2.json; the pictures come from artFolder.
  static std::unique_ptr<engine::GameObject> Build(const std::string& storyFolder = DefaultStoryFolder(),
                                                   const std::string& artFolder = DefaultArtFolder());
  static StoryController& Controller(engine::GameObject& root);
  static std::string DefaultStoryFolder();
  static std::string DefaultArtFolder();
};

}  // namespace game
