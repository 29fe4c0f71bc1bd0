// What the screens and the level's buttons ask of the game flow: the changes of screen and the
// overlays above them. The flow controller implements it; callers hold this face, so lower folders
// and tests need nothing of the flow itself.
#pragma once

#include <cstdint>
#include <functional>

namespace game {

struct LevelData;
enum class LevelTheme : int32_t;

enum class StoryType : int32_t { Intro = 0, Outro1 = 1, Outro2 = 2 };

class GameFlow {
 public:
  virtual ~GameFlow() = default;

  // To the title screen.
  virtual void LoadMainMenu() = 0;
  // To the map, or to a story first when one is due; the map's cat then walks to the newest
  // unlocked level when asked to.
  virtual void LoadLevelSelect(bool navigateToNextLevel) = 0;
  // To the game screen with one level.
  virtual void LoadGameWithLevel(const LevelData& levelData, LevelTheme theme) = 0;
  virtual void ShowStory(StoryType storyType, std::function<void()> onComplete) = 0;
  // To free play, the sandbox, whose back button returns to the screen it was opened from. A face
  // that has no sandbox (a test's stand-in) leaves it alone.
  virtual void LoadSandbox() {}

  // The options overlay; a level under it is paused while it is open.
  virtual void ShowOptions() = 0;
  virtual void HideOptions() = 0;
  virtual bool OptionsOpen() const = 0;
  virtual void ShowStoryBrowser() = 0;
  // The rating prompt, the story browser or the options is open.
  virtual bool AnyOverlayPopupOpen() const = 0;
  // Inside a level back to the map; elsewhere the application quits.
  virtual void Quit() = 0;
};

}  // namespace game
