// What a level tells the in-level screens that come with the interface: the mission timer's
// display and the tutorials shown when a level starts. The composition root binds them; where
// nothing is bound (tests, the authoring tools) each face's Silent() does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "game/tools/tool_type.h"

namespace game {

class LevelTimerView {
 public:
  virtual ~LevelTimerView() = default;
  static LevelTimerView& Silent();
  virtual void UpdateTime(float seconds) = 0;
};

class LevelTutorials {
 public:
  virtual ~LevelTutorials() = default;
  // Runs nothing and is never running.
  static LevelTutorials& Silent();
  virtual void Run() = 0;
  virtual bool Running() const = 0;
};

// Replays one tool's tutorial on request (the options' row of tool icons), seen or not.
class TutorialReplay {
 public:
  virtual ~TutorialReplay() = default;
  // Knows no tutorial and replays nothing.
  static TutorialReplay& Silent();
  virtual bool HasTutorial(ToolType type) const = 0;
  virtual void Replay(ToolType type) = 0;
};

}  // namespace game

namespace game {

class LevelMissionsManager;
struct LevelData;
enum class LevelTheme : int32_t;

// Whether the play on screen follows a hint the player took: the level's popups say so.
class LevelHints {
 public:
  virtual ~LevelHints() = default;
  // Never used.
  static LevelHints& Silent();
  virtual bool HintUsedThisPlay() const = 0;
};

// A canvas fader of the game screen (the in-level buttons, a popup).
class ScreenFade {
 public:
  virtual ~ScreenFade() = default;
  // Shows and hides nothing, and with nothing to fade a completion runs at once.
  static ScreenFade& Silent();
  virtual void Show(float duration, std::function<void()> onComplete = {}) = 0;
  virtual void Hide(float duration) = 0;
};

// Whether a screen point lies on the in-level interface (the toolbox bar, a button): tools never
// act through it, even where it lies over the play field.
class InterfaceHitTest {
 public:
  virtual ~InterfaceHitTest() = default;
  // Covers nothing.
  static InterfaceHitTest& Silent();
  virtual bool Covers(engine::Vector2 screenPosition) const = 0;
};

// The popups a level opens.
class LevelScreens {
 public:
  virtual ~LevelScreens() = default;
  virtual void ShowLevelCompleted() = 0;
  virtual void ShowMissions(LevelMissionsManager& missions) = 0;
};

}  // namespace game
