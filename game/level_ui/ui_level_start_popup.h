// The popup the level select map opens when the cat reaches a level: the level's number and state,
// and either the stars a locked level still needs or the three missions with the stars already
// earned, the tools the level gives and the button that starts it. It opens beside the cat, on
// the side of the screen away from it, and scales open and shut.
//
// Needs bound in the container: ProgressManager, LevelsList, LanguageManager, ToolsDataList (the
// tools' icons) and engine::Camera under the id "MainCamera". SoundsManager is optional: without
// it the start button is silent.
//
// Build makes the whole tree, inactive, on a screen-space canvas of its own; instantiate it
// through the container. Its root carries the tag "Popup" and the component; its two buttons are
// the objects "StartButton" and "CloseButton". While it is open a dimming backdrop takes every
// tap, so nothing beneath reacts; a tap on the backdrop closes it like the close button.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/di/injectable.h"
#include "engine/tween/tween.h"
#include "game/level/progress/level_progress.h"
#include "game/level_ui/level_start_popup.h"
#include "game/tools/level_tool_data.h"

namespace engine {
class Settings;
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class LevelsList;
class ProgressManager;
class SoundsManager;
class ToolsDataList;
class UILevelStartTool;
struct LevelData;
struct LevelMissions;

class UILevelStartPopup : public engine::Component, public engine::Injectable, public LevelStartPopup {
 public:
  // Heights of the challenge row: without and with the tools-usage line.
  static constexpr float SmallItemSize = 150.0F;
  static constexpr float BigItemSize = 185.0F;
  static constexpr int MissionCount = 3;
  // Canvas units between the cat and the popup's centre, times the canvas scale factor.
  static constexpr float ContentOffset = 400.0F;
  // Canvas units the panel keeps from the screen's edges when the cat stands near one.
  static constexpr float ScreenMargin = 8.0F;
  static constexpr float AnimationDuration = 0.1F;
  // Light enough that the cat beside the popup stays in view.
  static constexpr float BackdropAlpha = 0.4F;

  static constexpr const char* PopupTag = "Popup";
  static constexpr const char* CanvasName = "LevelStartPopup";
  static constexpr const char* StartButtonName = "StartButton";
  static constexpr const char* CloseButtonName = "CloseButton";
  // Above the map and its buttons.
  static constexpr int SortingOrder = 40;

  static constexpr const char* LevelNumberTemplate = "[LEVEL] {0}";
  static constexpr const char* ToolsUsageTemplate = "[{0}] {1}/{2}";
  static constexpr const char* LockedHintTemplate = "[STARS_TO_UNLOCK]";
  static constexpr const char* StartButtonTemplate = "[PLAY]";
  static constexpr const char* ToolsTitleTemplate = "[TOOLS]";
  static constexpr const char* HintUsedTemplate = "[HINT_USED]";

  // The layout's objects, set by the builder.
  struct Parts {
    engine::GameObject* animationContainer = nullptr;
    engine::GameObject* content = nullptr;
    engine::ui::Text* levelNumberText = nullptr;
    engine::ui::Text* levelStateText = nullptr;
    engine::ui::Text* levelNumberLockedText = nullptr;
    engine::ui::Text* levelStateLockedText = nullptr;
    engine::ui::Text* starsRequirementText = nullptr;
    // One filled star per mission, in mission order; each lies over an empty one.
    std::array<engine::GameObject*, MissionCount> stars{};
    std::array<engine::ui::Text*, MissionCount> descriptions{};
    engine::ui::Text* toolsUsageText = nullptr;
    // What holds the tools-usage label, shown and hidden with it.
    engine::GameObject* toolsUsage = nullptr;
    engine::GameObject* lockedContent = nullptr;
    engine::GameObject* unlockedContent = nullptr;
    engine::ui::RectTransform* challengeItemRectTransform = nullptr;
    // The row of the level's tools, and the rectangle its items are laid out in.
    engine::GameObject* toolsRow = nullptr;
    engine::ui::RectTransform* toolsContainer = nullptr;
    // Dims what lies beneath; faded with the opening and closing.
    engine::ui::CanvasGroup* backdrop = nullptr;
    // Fixed words, translated when the popup opens.
    engine::ui::Text* lockedHintText = nullptr;
    engine::ui::Text* startButtonText = nullptr;
    engine::ui::Text* toolsTitleText = nullptr;
    // "Hint used", shown once a hint of the level was taken; optional.
    engine::ui::Text* hintUsedText = nullptr;
  };
  void SetParts(const Parts& parts);
  const Parts& GetParts() const { return _parts; }
  // Makes one item of the tools row (an object with a UILevelStartTool).
  void SetToolItemTemplate(engine::Templates::Builder itemTemplate) { _toolItemTemplate = std::move(itemTemplate); }

  void SetStateColors(engine::Color completed, engine::Color locked, engine::Color unlocked);

  void Inject(engine::Container& container) override;

  void Show(int levelId, engine::Vector2 catWorldPosition) override;
  void Close() override;
  bool IsOpen() const override;

  // Shows or hides the star of mission `index` (0 to 2) and sets its description template.
  void SetMissionState(int index, bool starEnabled, const std::string& description);

  // Bound to the buttons (the backdrop closes too), each with its click sound. A second press
  // while the popup closes does nothing, so a level is asked for once.
  void OnStartButtonClick();
  void OnCloseButtonClick();

  // The tools row's items now showing, in the allowance's order.
  std::vector<const UILevelStartTool*> ShownTools() const;

  // The popup's tree, inactive, not yet in a scene and not injected. Pictures come from
  // artFolder; a missing one is logged with its file and its element shows its colour alone.
  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder = DefaultArtFolder());
  static std::string DefaultArtFolder();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RequireParts() const;
  void PlaceContent(engine::Vector2 catWorldPosition);
  void PlayOpening();
  void ShowLocked(int levelId);
  void ShowUnlocked(const LevelData& level, LevelProgress progress);
  void ShowChallengeRow(const LevelMissions& missions);
  void ShowTools(const LevelData& level);
  std::vector<LevelToolData> ReadAllowance(const LevelData& level) const;
  UILevelStartTool* ToolItem(size_t index);
  void FadeBackdrop(float alpha);

  Parts _parts;
  engine::Templates::Builder _toolItemTemplate;
  std::vector<UILevelStartTool*> _toolItems;
  engine::Color _stateCompletedColor{0.30F, 0.66F, 0.17F, 1.0F};
  engine::Color _stateLockedColor{0.56F, 0.47F, 0.42F, 1.0F};
  engine::Color _stateUnlockedColor{0.94F, 0.55F, 0.08F, 1.0F};

  ProgressManager* _progressManager = nullptr;
  SoundsManager* _soundsManager = nullptr;
  engine::Settings* _settings = nullptr;
  const LevelsList* _levelsList = nullptr;
  const ToolsDataList* _toolsDataList = nullptr;
  const engine::Camera* _camera = nullptr;
  engine::ui::Canvas* _canvas = nullptr;

  bool _closing = false;
};

}  // namespace game
