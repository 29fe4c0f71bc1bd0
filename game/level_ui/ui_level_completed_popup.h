// The popup that ends a level: the three missions with their check boxes (met before, met now, or
// missed), the stars of the level with the new ones popping in one by one, the level's time, and
// the experience bar counting up what this play earned; the big cat waves beside it. Continue
// goes back to the map and on to the next level; restart plays the level again.
//
// It is filled from the start and end values of LevelProgressTracker. Needs bound in the
// container: LevelProgressTracker, LevelsManager, GameFlow, LanguageManager, and what UIExpBar
// needs. GameSounds and UIBigCat are optional: without them the stars are silent and no cat
// shows.
//
// Build makes the whole tree, inactive and transparent, on a screen-space canvas of its own above
// the level's interface; instantiate it through the container and show it through its
// CanvasGroupFade. Its root carries the tag "Popup"; its buttons are the objects
// "ContinueButton" and "RestartButton".
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/di/injectable.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Text;
class UIParticleBurst;
}  // namespace engine::ui

namespace game {

class CanvasGroupFade;
class GameFlow;
class GameSounds;
class LevelHints;
class LevelProgressTracker;
class LevelsManager;
class UIBigCat;
class UIExpBar;
class UILevelCompletedMission;

class UILevelCompletedPopup : public engine::Component, public engine::Injectable {
 public:
  static constexpr int StarCount = 3;
  static constexpr int StarParticles = 30;
  static constexpr float StarPopTime = 0.25F;
  static constexpr float FadeTime = 0.25F;
  // How far the panel grows into place while the popup fades in.
  static constexpr float OpeningScale = 0.85F;

  static constexpr const char* PopupTag = "Popup";
  static constexpr const char* CanvasName = "LevelCompletedPopup";
  static constexpr const char* ContinueButtonName = "ContinueButton";
  static constexpr const char* RestartButtonName = "RestartButton";
  // Above the level's interface (10) and the missions popup (20), below the big cat.
  static constexpr int SortingOrder = 25;

  static constexpr const char* LevelCompletedTemplate = "[LEVEL_COMPLETED]!";
  static constexpr const char* TimeLabelTemplate = "[TIME]:";
  static constexpr const char* ContinueTemplate = "[CONTINUE]";
  static constexpr const char* HintUsedTemplate = "[HINT_USED]";

  engine::Event<> RestartLevelEvent;

  // The layout's objects, set by the builder.
  struct Parts {
    CanvasGroupFade* fade = nullptr;
    engine::ui::Text* timeText = nullptr;
    UILevelCompletedMission* levelMission = nullptr;
    UILevelCompletedMission* timeMission = nullptr;
    UILevelCompletedMission* challengeMission = nullptr;
    std::array<engine::GameObject*, StarCount> stars{};
    engine::ui::UIParticleBurst* starsParticleSystem = nullptr;
    UIExpBar* expBar = nullptr;
    engine::ui::Text* levelCompletedText = nullptr;
    engine::ui::Text* timeLabelText = nullptr;
    // "Hint used", shown for a play that followed a hint; optional.
    engine::ui::Text* hintUsedText = nullptr;
    // The continue button's label; optional.
    engine::ui::Text* continueText = nullptr;
    // The panel, which grows into place as the popup opens; optional.
    engine::GameObject* animationContainer = nullptr;
  };
  void SetParts(const Parts& parts) { _parts = parts; }
  const Parts& GetParts() const { return _parts; }
  std::array<UILevelCompletedMission*, 3> Missions() const;

  void Inject(engine::Container& container) override;

  // Fills the popup from the tracker and starts its animations. The caller shows the fade.
  void Initialize();
  void OnContinueButton();
  void OnRestartButton();
  // From Initialize until a button is pressed or the popup is shut.
  bool IsOpen() const { return _open; }
  // Stars showing now, counted from the first.
  int StarsShown() const;

  // "hh:mm:ss" of whole seconds; negative times show as zero.
  static std::string FormatTime(float seconds);

  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder = DefaultArtFolder());
  static std::string DefaultArtFolder();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void RequireParts() const;
  engine::Routine AnimateStar(engine::GameObject& star, int index);
  void Close();

  Parts _parts;
  GameFlow* _gameFlowController = nullptr;
  const LevelProgressTracker* _levelProgressTracker = nullptr;
  LevelsManager* _levelsManager = nullptr;
  GameSounds* _soundsManager = nullptr;
  UIBigCat* _uiBigCat = nullptr;
  const LevelHints* _hints = nullptr;
  bool _open = false;
};

}  // namespace game
