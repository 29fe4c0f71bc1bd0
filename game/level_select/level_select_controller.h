// The level select map: level buttons on a long landscape that scrolls sideways, and the cat
// that walks from button to button along the roads. A tap on a button walks the cat there (a walk
// still under way first jumps to its end); when it arrives the level-start popup opens, whose
// start button loads the level through the game flow. After a level the flow asks the cat to walk
// to the newest unlocked level. Escape goes back to the title screen.
//
// A tap is a press that lifts within the scroll view's drag threshold of where it went down, so
// a drag that begins on a button scrolls the map and opens nothing. Presses on interface in front
// of the map (its bar, the popup, an overlay) and presses while the popup or an overlay is open
// are not taps on the map.
//
// The container must bind: game::GameFlow, game::RatingPrompt, game::LevelStartPopup,
// game::LevelsList, game::ProgressManager, engine::Camera under "MainCamera", engine::Touch,
// engine::Keys and engine::PhysicsWorld. game::ThemeManager (a button whose theme it lacks is
// logged) and game::SoundsManager (taps and the bar's clicks) are used when bound. LevelSelectBuilder makes the whole
// map for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/di/injectable.h"
#include "game/shell/flow/screens.h"

namespace engine {
class Camera;
class GameObject;
class Keys;
class PhysicsWorld;
class Touch;
class Transform;
struct Finger;
}  // namespace engine
namespace engine::ui {
class ScrollRect;
}

namespace game {

class GameFlow;
class LevelSelectButton;
class LevelSelectButtonsConnections;
class LevelSelectScroll;
class LevelStartPopup;
class LevelsList;
class ProgressManager;
class SoundsManager;
class ThemeManager;

class LevelSelectController : public engine::Component, public engine::Injectable, public LevelSelectScreen {
 public:
  static constexpr float WalkSecondsPerPoint = 0.1F;
  // A press that travels this far (pixels) is a drag, not a tap; the event system's threshold.
  static constexpr float TapSlop = 10.0F;

  // The map's objects, set by its builder. The buttons container's child 0 is the cat's starting
  // place, child i + 1 the button of level i.
  struct Parts {
    engine::Transform* cat = nullptr;
    LevelSelectButtonsConnections* buttonsConnections = nullptr;
    LevelSelectButton* defaultLevelSelectButton = nullptr;
    engine::GameObject* buttonsContainer = nullptr;
    LevelSelectScroll* scroll = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;
  };
  void SetParts(const Parts& parts);

  void Inject(engine::Container& container) override;

  // LevelSelectScreen, called by the game flow.
  void NavigateToNextLevel() override;
  void MoveToDefaultPosition() override;
  void LoadLevelByIndex(int index) override;

  void NavigateToButton(LevelSelectButton* button);
  // The lowest level id whose progress is exactly Unlocked, or -1.
  int GetNewestUnlockedLevelId() const;
  void ShowStartPopup();
  void OnLevelStartClicked();
  void OnOptionsClick();
  void OnStoryButtonClick();
  // The spade: free play, which comes back to the map.
  void OnSandboxButtonClick();
  // The click of the map's bar buttons.
  void PlayButtonSound() const;

  // For scripts and reports. Scrolls so the button stands near the middle of the screen, as a
  // finger's drag would leave it (kept inside the map's ends); false when there is no such button.
  bool BringButtonIntoView(int levelId);
  // Screen pixels, origin bottom-left, y up; none when there is no such button.
  std::optional<engine::Vector2> ButtonScreenPosition(int levelId) const;
  // The button the cat stands on or walks to; -1 before there is one.
  int CurrentButtonLevelId() const;
  bool CatWalking() const;
  LevelSelectButton* FindButton(int levelId) const;
  // The cat's place in the map (local to the map root).
  engine::Vector2 CatPosition() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void CollectButtons();
  void OnFingerDown(const engine::Finger& finger);
  void OnFingerUpdateOrUp(const engine::Finger& finger);
  bool InputBlocked() const;
  // True when nothing of the interface but the scroll view lies over the position.
  bool OnlyMapUnder(engine::Vector2 screenPosition) const;
  // The level button under the screen position, or null.
  LevelSelectButton* ButtonAt(engine::Vector2 screenPosition) const;
  void Walk(const std::vector<engine::Vector2>& worldPath);
  void StopWalking(bool complete);
  void ScrollMapTo(float mapX);
  // Keeps a walking cat on screen until a finger drags the map.
  void FollowCat();
  void CheckThemes() const;

  engine::Transform* _cat = nullptr;
  LevelSelectButtonsConnections* _buttonsConnections = nullptr;
  LevelSelectButton* _defaultLevelSelectButton = nullptr;
  LevelStartPopup* _levelStartPopup = nullptr;
  engine::GameObject* _buttonsContainer = nullptr;
  GameFlow* _gameFlowController = nullptr;
  engine::Camera* _camera = nullptr;
  const LevelsList* _levelsList = nullptr;
  ProgressManager* _progressManager = nullptr;
  RatingPrompt* _rateGame = nullptr;
  LevelSelectButton* _currentButton = nullptr;
  // Indexed by level id; null where a level has no button.
  std::vector<LevelSelectButton*> _buttons;
  engine::Vector2 _startPosition;

  LevelSelectScroll* _scroll = nullptr;
  engine::ui::ScrollRect* _scrollRect = nullptr;
  engine::Touch* _touch = nullptr;
  engine::Keys* _keys = nullptr;
  engine::PhysicsWorld* _physics = nullptr;
  const ThemeManager* _themeManager = nullptr;
  SoundsManager* _soundsManager = nullptr;
  // The finger whose press on a button may become a tap, or -1, and that button.
  int _pressFinger = -1;
  LevelSelectButton* _pressedButton = nullptr;
  // Set while a walk is cut short, so its arrival opens no popup.
  bool _cuttingWalkShort = false;
  // The view follows the cat from the start of a walk until it has caught up with it.
  bool _followingCat = false;
};

}  // namespace game
