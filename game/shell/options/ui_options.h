// The options overlay, on the map and inside a level (where the level pauses while it is open): the
// language with its own name and previous and next buttons that wrap at both ends, the music and
// effects volumes applied as the sliders move, a row of tool icons that replays each tool's
// tutorial, the accessibility switches (reduced motion, text size, left-handed), the hints switch,
// the privacy page, close, and quit (inside a level back to the map, elsewhere the game quits).
// Escape while it is open is quit.
//
// Open and Close activate and deactivate its object, which is what the flow counts as open. Every
// label is a localisation key, so the whole panel follows a change of language at once.
//
// Needs GameFlow, SoundsManager, engine::Localization, engine::Keys and LanguageManager bound;
// TutorialReplay and AppLinks are optional (without them the icons and the privacy button do
// nothing visible). Build makes the tree on a canvas of its own above the level's popups.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/di/injectable.h"
#include "game/shell/flow/screens.h"
#include "game/tools/tool_type.h"

namespace engine {
class Container;
class GameObject;
class Keys;
class Localization;
class Settings;
class Sprite;
struct Locale;
}  // namespace engine
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class AppLinks;
class GameFlow;
class SoundsManager;
class UIOptionsTutorialItem;

class UIOptions : public engine::Component, public engine::Injectable, public Overlay {
 public:
  static constexpr const char* CanvasName = "Options";
  // Above the level's popups (20), the map's level-start popup (40) and the rating prompt.
  static constexpr int SortingOrder = 60;
  static constexpr float OpeningTime = 0.25F;
  // The tag of the overlays' roots, by which scripts find their controls.
  static constexpr const char* OverlayTag = "Overlay";

  // The layout's objects, set by the builder.
  struct Parts {
    engine::ui::Slider* musicSlider = nullptr;
    engine::ui::Slider* soundSlider = nullptr;
    // One slot child per tutorial icon, in order.
    engine::GameObject* tutorialItemsContainer = nullptr;
    engine::GameObject* content = nullptr;
    engine::ui::Text* currentLanguage = nullptr;
    // The panel's words, each with its localisation template ("[MUSIC]").
    std::vector<std::pair<engine::ui::Text*, std::string>> labels;
    // The hints switch: its face greys and its bulb turns to a cross while hints are never offered.
    engine::ui::Image* hintsFace = nullptr;
    engine::ui::Image* hintsIcon = nullptr;
    std::shared_ptr<engine::Sprite> hintsOnIcon;
    std::shared_ptr<engine::Sprite> hintsOffIcon;
    // An accessibility switch: its face, and its box, ticked while the switch is on.
    struct Switch {
      engine::ui::Image* face = nullptr;
      engine::ui::Image* box = nullptr;
    };
    Switch reducedMotion;
    Switch leftHanded;
    // The text size's switch: its face, coloured while the text is enlarged, and its label, which
    // names the size.
    struct SizeSwitch {
      engine::ui::Image* face = nullptr;
      engine::ui::Text* label = nullptr;
    };
    SizeSwitch textSize;
    std::shared_ptr<engine::Sprite> switchOnIcon;
    std::shared_ptr<engine::Sprite> switchOffIcon;
  };
  void SetParts(const Parts& parts) { _parts = parts; }
  const Parts& GetParts() const { return _parts; }
  // The tools whose tutorials are offered, in slot order.
  void SetTutorials(std::vector<ToolType> tutorials) { _tutorials = std::move(tutorials); }
  const std::vector<ToolType>& Tutorials() const { return _tutorials; }

  void Inject(engine::Container& container) override;

  // Overlay.
  void Open() override;
  void Close() override;
  bool IsOpen() const override;

  // Bound to the panel's controls.
  void OnMusicSlider(float value);
  void OnSoundSlider(float value);
  void OnNextLanguageButton() { ChangeLanguage(1); }
  void OnPreviousLanguageButton() { ChangeLanguage(-1); }
  void OnPrivacyClick();
  // Offers hints or never does; stored at once, and the level's button follows.
  void OnHintsClick();
  // Turns reduced motion on or off; stored at once, and the next slide or fade follows.
  void OnReducedMotionClick();
  // Mirrors the level's and the sandbox's bars for a left thumb, or puts them back; stored at once.
  void OnLeftHandedClick();
  // The next text size (100, 125, 150 %, then 100 again); stored, and every open screen follows.
  void OnTextSizeClick();
  void OnCloseClick();
  void OnQuitClick();

  void ChangeLanguage(int offset);
  // The tutorial items made so far, in slot order.
  const std::vector<UIOptionsTutorialItem*>& TutorialItems() const { return _items; }

  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder = DefaultArtFolder());
  static std::string DefaultArtFolder();
  // Every tool, in catalogue order: each one's icon, and its tutorial where it has one.
  static std::vector<ToolType> DefaultTutorials();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateTutorialItems();
  void UpdateSelectedLanguage();
  void ShowHintsSwitch();
  void ShowAccessibilitySwitches();
  void ShowSwitch(const Parts::Switch& control, bool on);
  void OnSelectedLocaleChanged(const engine::Locale& locale);
  void OnTutorialClick(ToolType toolType);

  Parts _parts;
  std::vector<ToolType> _tutorials;
  std::vector<UIOptionsTutorialItem*> _items;
  engine::Container* _instantiator = nullptr;
  SoundsManager* _soundsManager = nullptr;
  engine::Settings* _settings = nullptr;
  GameFlow* _gameFlowController = nullptr;
  engine::Localization* _localization = nullptr;
  engine::Keys* _keys = nullptr;
  const AppLinks* _links = nullptr;
  bool _subscribed = false;
};

}  // namespace game
