// The missions ("tasks") popup the tasks button opens during a level: how many of the level's three
// missions are met, and a row for each with its state. The level stands still while it is open;
// its close button fades it out and tells the level's manager, which lets the level go on once
// the level's buttons are back.
//
// Needs LanguageManager bound in the container. GameSounds is optional: without it closing is
// silent.
//
// Build makes the whole tree, inactive and transparent, on a screen-space canvas of its own above
// the level's interface; instantiate it through the container and show it through its
// CanvasGroupFade. Its root carries the tag "Popup"; its close button is the object "CloseButton".
// While it is open a dimming backdrop takes every tap, so nothing beneath reacts; a tap on the
// backdrop closes it like the close button.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/di/injectable.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class CanvasGroupFade;
class GameSounds;
class LevelMissionsManager;
class UIMissionItem;

class UIMissionsPopup : public engine::Component, public engine::Injectable {
 public:
  static constexpr int MissionCount = 3;
  static constexpr float FadeTime = 0.25F;
  // How far the panel grows into place while the popup fades in.
  static constexpr float OpeningScale = 0.9F;

  static constexpr const char* PopupTag = "Popup";
  static constexpr const char* CanvasName = "MissionsPopup";
  static constexpr const char* CloseButtonName = "CloseButton";
  // Above the level's interface (10) and below the game's overlays.
  static constexpr int SortingOrder = 20;

  static constexpr const char* MissionsCompletedTemplate = "[TASKS_COMPLETED] {0}/3";

  engine::Event<> TasksPopupClosedEvent;

  // The layout's objects, set by the builder.
  struct Parts {
    CanvasGroupFade* fade = nullptr;
    engine::ui::Text* missionsCompletedText = nullptr;
    UIMissionItem* levelCompletedMissionItem = nullptr;
    UIMissionItem* timeMissionItem = nullptr;
    UIMissionItem* challengeMissionItem = nullptr;
    // The panel, which grows into place as the popup opens.
    engine::GameObject* animationContainer = nullptr;
  };
  void SetParts(const Parts& parts) { _parts = parts; }
  const Parts& GetParts() const { return _parts; }
  // The three rows in mission order.
  std::array<UIMissionItem*, MissionCount> Items() const;

  void Inject(engine::Container& container) override;

  // Fills the popup with the level's missions as they stand now. The caller shows the fade.
  void Initialize(const LevelMissionsManager& missionsManager);
  // Bound to the close button and the backdrop. Fades the popup out and raises
  // TasksPopupClosedEvent, once per opening: a second press while it fades does nothing.
  void OnCloseButton();
  // From Initialize until the close button is pressed (or the popup is shut from outside).
  bool IsOpen() const { return _open; }

  // The missions met, as the popup counts them: the level, the time mission as stored, and the
  // challenge as stored, or for a star challenge also the star collected in this play.
  static int CountCompletedMissions(const LevelMissionsManager& missionsManager);

  // The popup's tree, inactive, not yet in a scene and not injected. Pictures come from
  // artFolder; a missing one is logged with its file and its element shows its colour alone.
  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder = DefaultArtFolder());
  static std::string DefaultArtFolder();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RequireParts() const;

  Parts _parts;
  GameSounds* _soundsManager = nullptr;
  bool _open = false;
};

}  // namespace game
