// The screens and overlays the game flow drives, as it sees them. Each screen implements its
// face; an overlay that is not built yet is bound to a silent stand-in by the composition root.
#pragma once

#include <functional>

#include "game/services/game_flow.h"

namespace game {

// The title screen (sand landscape, bombs, the tap that starts the game).
class TitleScreen {
 public:
  virtual ~TitleScreen() = default;
  // Called right after the title's root is activated.
  virtual void Initialize() = 0;
  // Chooses the look of the next Initialize and decodes its pictures, a frame ahead of it.
  virtual void PrepareLook() {}
};

// The level select map.
class LevelSelectScreen {
 public:
  virtual ~LevelSelectScreen() = default;
  // Walks the cat to the newest unlocked level's button, if there is one.
  virtual void NavigateToNextLevel() = 0;
  // Places the cat beside the newest unlocked level without walking.
  virtual void MoveToDefaultPosition() = 0;
  // Starts level `index` through the flow with the theme of its map button.
  virtual void LoadLevelByIndex(int index) = 0;
};

// The story screen: shows one story and calls onComplete once when it ends.
class StoryScreen {
 public:
  virtual ~StoryScreen() = default;
  virtual void ShowStory(StoryType storyType, std::function<void()> onComplete) = 0;
  // Reads the story and measures its pictures ahead of showing it, so they can be decoded while
  // the old screen fades; showing it without this reads it then.
  virtual void PrepareStory(StoryType) {}
};

// An overlay that lies above any screen (options, story browser, rating prompt).
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
};

// The rating prompt, which the map offers each time it opens.
class RatingPrompt : public Overlay {
 public:
  // Opens the prompt when enough levels are completed and the player has not declined it.
  virtual void TryToShow() = 0;
};

}  // namespace game
