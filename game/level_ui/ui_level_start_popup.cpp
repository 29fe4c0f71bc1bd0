/*
 * Fills, places and animates the level-start popup of the map. Show looks the level up, places the
 * panel beside the cat, activates the object, which starts the opening through OnEnable, and then
 * fills the locked or the unlocked content from the player's progress. Close shrinks the panel and
 * deactivates the object when that ends; OnDisable clears up however the popup was shut. The
 * _closing flag ties these together: it blocks further presses, lets Show reverse a closing and
 * tells OnDisable whether the popup must stay shut. Parts, tool template and injection must be in
 * place before the first Show.
 */
#include "game/level_ui/ui_level_start_popup.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/loading/level_template.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/hint_settings.h"
#include "game/level/progress/mission_utilities.h"
#include "game/level/progress/progress_manager.h"
#include "game/level_ui/ui_elements.h"
#include "game/level_ui/ui_level_start_tool.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/tools/tool_utilities.h"
#include "game/tools/tools_data_list.h"
#include "game/ui_helpers/utilities.h"

namespace game {
namespace {

// The mission rows as the description texts number them.
constexpr int LevelCompletedItem = 0;
constexpr int TimeItem = 1;
constexpr int ChallengeItem = 2;

using ui_elements::RectOf;

void SetState(engine::ui::Text& label, const char* key, engine::Color color) {
  LanguageManager::SetDynamicText(label, key);
  label.SetColor(color);
}

}  // namespace

void UILevelStartPopup::SetParts(const Parts& parts) { _parts = parts; }

void UILevelStartPopup::SetStateColors(engine::Color completed, engine::Color locked, engine::Color unlocked) {
  _stateCompletedColor = completed;
  _stateLockedColor = locked;
  _stateUnlockedColor = unlocked;
}

void UILevelStartPopup::Inject(engine::Container& container) {
  _progressManager = &container.Resolve<ProgressManager>();
  _levelsList = &container.Resolve<LevelsList>();
  _toolsDataList = &container.Resolve<ToolsDataList>();
  _camera = &container.Resolve<engine::Camera>("MainCamera");
  // Made current by resolving, so the labels can be translated at the first Show.
  container.Resolve<LanguageManager>();
  _soundsManager = container.TryResolve<SoundsManager>();
  _settings = container.TryResolve<engine::Settings>();
}

// Throws unless the layout, the tool template and the injection are in place, so later code can
// dereference the parts freely. hintUsedText is left out because it is optional and tested where
// it is used; _progressManager alone stands for the injection.
void UILevelStartPopup::RequireParts() const {
  const Parts& p = _parts;
  bool complete = p.animationContainer != nullptr && p.content != nullptr && p.levelNumberText != nullptr &&
                  p.levelStateText != nullptr && p.levelNumberLockedText != nullptr &&
                  p.levelStateLockedText != nullptr && p.starsRequirementText != nullptr &&
                  p.toolsUsageText != nullptr && p.lockedContent != nullptr && p.unlockedContent != nullptr &&
                  p.challengeItemRectTransform != nullptr && p.toolsRow != nullptr && p.toolsContainer != nullptr &&
                  p.backdrop != nullptr && p.lockedHintText != nullptr && p.startButtonText != nullptr &&
                  p.toolsTitleText != nullptr && p.toolsUsage != nullptr && _toolItemTemplate;
  for (int i = 0; i < MissionCount; ++i) complete = complete && p.stars[i] != nullptr && p.descriptions[i] != nullptr;
  if (!complete) throw std::logic_error("UILevelStartPopup on " + gameObject().Name() + " lacks some of its parts");
  if (_progressManager == nullptr)
    throw std::logic_error("UILevelStartPopup on " + gameObject().Name() + " is used before it was injected");
}

void UILevelStartPopup::Show(int levelId, engine::Vector2 catWorldPosition) {
  RequireParts();
  const LevelData* level = _levelsList->Find(levelId);
  if (level == nullptr) {
    // The map has a button per level, so this is a content fault; the player keeps the map.
    engine::Log::Error("The level-start popup cannot show level {0}: the levels list has no such level", levelId);
    return;
  }
  // Placed before activation, so that the opening does not start at the previous cat's spot.
  PlaceContent(catWorldPosition);
  // Activating a shut popup reaches PlayOpening through OnEnable. One that is already active gets
  // no OnEnable, so if caught while closing it is reopened by hand; one fully open just changes
  // its contents.
  if (!gameObject().ActiveSelf())
    gameObject().SetActive(true);
  else if (_closing)
    PlayOpening();

  // Level ids count from zero: id 0 is shown as level 1.
  std::string number = fmt::format(LevelNumberTemplate, levelId + 1);
  LanguageManager::SetDynamicText(*_parts.levelNumberText, number);
  LanguageManager::SetDynamicText(*_parts.levelNumberLockedText, number);
  LevelProgress progress = _progressManager->GetProgress(WorldType::World1, levelId);
  // Both are hidden first because the popup may still show the other kind from an earlier level.
  _parts.lockedContent->SetActive(false);
  _parts.unlockedContent->SetActive(false);
  if (progress == LevelProgress::Locked)
    ShowLocked(levelId);
  else
    ShowUnlocked(*level, progress);
}

// Works in screen pixels to set the panel beside the cat, then in canvas units to keep it on the
// canvas. With a scale factor of 2 and the cat at pixel 1500 on the right half, the offset is 400
// * 2 = 800, giving 700 pixels or 350 units.
void UILevelStartPopup::PlaceContent(engine::Vector2 catWorldPosition) {
  if (_canvas == nullptr) _canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
  if (_canvas == nullptr) throw std::logic_error("UILevelStartPopup on " + gameObject().Name() + " is on no canvas");
  // A shut canvas has not followed the screen; the camera's screen is the one the cat stands on.
  _canvas->UpdateScreen(_camera->PixelSize());
  float scale = _canvas->ScaleFactor();
  // The world height passed is 0, so the cat's own height does not move the panel.
  engine::Vector2 cat = _camera->WorldToScreenPoint({catWorldPosition.x, 0.0F});
  float offset = ContentOffset * scale;
  engine::Vector2 screen{catWorldPosition.x > 0.0F ? cat.x - offset : cat.x + offset, cat.y};

  // Near an edge the panel would hang off the screen; it slides in just enough to be whole.
  engine::Vector2 position = screen / scale;
  engine::Vector2 canvas = _canvas->CanvasSize();
  engine::Rect panel = RectOf(*_parts.animationContainer).Rect();
  // For a panel 600 wide on a canvas of 960 the centre may lie from 308 to 652, so 200 becomes
  // 308. When the panel and its margins do not fit, low exceeds high, for which std::clamp is
  // undefined, and the panel is centred instead.
  auto keep = [](float value, float half, float size) {
    float low = half + ScreenMargin;
    float high = size - half - ScreenMargin;
    return low <= high ? std::clamp(value, low, high) : size * 0.5F;
  };
  position = {keep(position.x, panel.width * 0.5F, canvas.x), keep(position.y, panel.height * 0.5F, canvas.y)};
  RectOf(*_parts.content).SetAnchoredPosition(position);
}

void UILevelStartPopup::ShowLocked(int levelId) {
  _parts.lockedContent->SetActive(true);
  LanguageManager::SetDynamicText(*_parts.lockedHintText, LockedHintTemplate);
  SetState(*_parts.levelStateLockedText, "[LOCKED]", _stateLockedColor);
  _parts.starsRequirementText->SetText(fmt::format("{0}/{1}", _progressManager->GetTotalStarsEarned(),
                                                   ProgressManager::GetStarsRequirementForLevel(levelId)));
}

void UILevelStartPopup::ShowUnlocked(const LevelData& level, LevelProgress progress) {
  _parts.unlockedContent->SetActive(true);
  LanguageManager::SetDynamicText(*_parts.startButtonText, StartButtonTemplate);
  LanguageManager::SetDynamicText(*_parts.toolsTitleText, ToolsTitleTemplate);
  if (progress == LevelProgress::Completed)
    SetState(*_parts.levelStateText, "[COMPLETED]", _stateCompletedColor);
  else
    SetState(*_parts.levelStateText, "[UNLOCKED]", _stateUnlockedColor);

  for (engine::GameObject* star : _parts.stars) star->SetActive(false);
  if (_parts.hintUsedText != nullptr) {
    bool used = _settings != nullptr && HintSettings(*_settings).HintCount(level.LevelId) > 0;
    _parts.hintUsedText->gameObject().SetActive(used);
    if (used) LanguageManager::SetDynamicText(*_parts.hintUsedText, HintUsedTemplate);
  }
  const LevelMissions& missions = level.Missions;
  int32_t id = level.LevelId;
  SetMissionState(LevelCompletedItem, progress == LevelProgress::Completed,
                  Utilities::GetMissionDescriptionText(missions, LevelCompletedItem));
  SetMissionState(TimeItem, _progressManager->TimeMissionCompleted(WorldType::World1, id),
                  Utilities::GetMissionDescriptionText(missions, TimeItem));
  ShowChallengeRow(missions);
  SetMissionState(ChallengeItem, _progressManager->ChallengeMissionCompleted(WorldType::World1, id),
                  Utilities::GetMissionDescriptionText(missions, ChallengeItem));
  ShowTools(level);
}

// Sizes the challenge row for its extra line. Of a tools-usage challenge just the first tool is
// shown: with 3 uses allowed, its bracketed name is followed by 0/3. The type, the presence of the
// usage data and the list are tested in that order, so front() is reached only when there is an
// entry.
void UILevelStartPopup::ShowChallengeRow(const LevelMissions& missions) {
  using Axis = engine::ui::RectTransform::Axis;
  engine::ui::Text& label = *_parts.toolsUsageText;
  // The list is checked when the levels are read; an empty one has no first tool to show.
  bool limited = missions.ChallengeType == MissionChallengeType::ToolsUsage && missions.ChallengeToolsUsage &&
                 !missions.ChallengeToolsUsage->ToolsUsage.empty();
  _parts.toolsUsage->SetActive(limited);
  if (!limited) {
    _parts.challengeItemRectTransform->SetSizeWithCurrentAnchors(Axis::Vertical, SmallItemSize);
    return;
  }
  _parts.challengeItemRectTransform->SetSizeWithCurrentAnchors(Axis::Vertical, BigItemSize);
  const LevelToolData& first = missions.ChallengeToolsUsage->ToolsUsage.front();
  // Nothing is used before the level starts.
  LanguageManager::SetDynamicText(
      label, fmt::format(ToolsUsageTemplate, Utilities::GetToolNameInDescription(first.ToolType), 0, first.Uses));
}

void UILevelStartPopup::SetMissionState(int index, bool starEnabled, const std::string& description) {
  // Checked before the cast, since a negative index would turn into a huge size_t.
  if (index < 0 || index >= MissionCount)
    throw std::out_of_range(fmt::format("The level-start popup has no mission {0}", index));
  RequireParts();
  _parts.stars[static_cast<size_t>(index)]->SetActive(starEnabled);
  LanguageManager::SetDynamicText(*_parts.descriptions[static_cast<size_t>(index)], description);
}

// Items are reused from one Show to the next. The counter moves on just for tools the catalogue
// knows, so the shown items stay contiguous: known, unknown, known fills items 0 and 1, and item 2
// onward, left from a fuller level, is hidden.
void UILevelStartPopup::ShowTools(const LevelData& level) {
  size_t shown = 0;
  for (const LevelToolData& tool : ReadAllowance(level)) {
    const ToolData* data = _toolsDataList->GetToolDataByType(tool.ToolType);
    if (data == nullptr) continue;  // the catalogue has logged it
    ToolItem(shown++)->Show(*data, tool.Uses);
  }
  for (size_t i = shown; i < _toolItems.size(); ++i) _toolItems[i]->gameObject().SetActive(false);
  _parts.toolsRow->SetActive(shown > 0);
}

// Reads the level's template file on every call. A failure is logged and gives an empty list,
// which makes ShowTools hide the row.
std::vector<LevelToolData> UILevelStartPopup::ReadAllowance(const LevelData& level) const {
  try {
    return LevelTemplate::LoadFile(_levelsList->TemplatePath(level)).tools;
  } catch (const std::exception& ex) {
    // The popup still offers the level; loading it will report the same fault.
    engine::Log::Error("The level-start popup shows no tools for level {0}: {1}", level.LevelId, ex.what());
    return {};
  }
}

// Grows the pool until the index exists. The container's object owns the items and _toolItems
// merely points at them, so they must not be destroyed while the popup lives.
UILevelStartTool* UILevelStartPopup::ToolItem(size_t index) {
  while (_toolItems.size() <= index) {
    std::unique_ptr<engine::GameObject> item = _toolItemTemplate();
    auto* tool = item->GetComponent<UILevelStartTool>();
    if (tool == nullptr) throw std::logic_error("The popup's tool template makes no UILevelStartTool");
    _parts.toolsContainer->gameObject().AddChild(std::move(item));
    _toolItems.push_back(tool);
  }
  return _toolItems[index];
}

std::vector<const UILevelStartTool*> UILevelStartPopup::ShownTools() const {
  std::vector<const UILevelStartTool*> shown;
  // Items keep their own active flag when the row or the popup is hidden, so the row's state in
  // the hierarchy is asked first.
  if (_parts.toolsRow == nullptr || !_parts.toolsRow->ActiveInHierarchy()) return shown;
  for (const UILevelStartTool* item : _toolItems)
    if (item->gameObject().ActiveSelf()) shown.push_back(item);
  return shown;
}

bool UILevelStartPopup::IsOpen() const { return gameObject().ActiveSelf(); }

void UILevelStartPopup::OnEnable() { PlayOpening(); }

void UILevelStartPopup::OnDisable() {
  // Shut from outside (the map leaving) as much as by the closing animation.
  if (_parts.animationContainer != nullptr) scene().tweens().Kill(&_parts.animationContainer->transform());
  if (_parts.backdrop != nullptr) {
    scene().tweens().Kill(_parts.backdrop);
    _parts.backdrop->SetAlpha(0.0F);
  }
  // A screen hidden while its popup was closing must not bring it back when it shows again.
  bool wasClosing = _closing;
  // Cleared before SetActive, so a nested OnDisable would find no closing left to finish. A popup
  // that was fully open keeps its active flag and plays its opening again when the screen returns.
  _closing = false;
  if (wasClosing) gameObject().SetActive(false);
}

// Starts from a flat panel, even when it interrupts a closing. Killing the old scale tween matters
// most then: left running, it would deactivate the popup on completing.
void UILevelStartPopup::PlayOpening() {
  RequireParts();
  _closing = false;
  engine::Transform& container = _parts.animationContainer->transform();
  engine::TweenManager& tweens = scene().tweens();
  tweens.Kill(&container);
  container.SetLocalScale({1.0F, 0.0F});
  tweens.Scale(container, 1.0F, AnimationDuration).SetEase(engine::Ease::OutExpo);
  FadeBackdrop(BackdropAlpha);
}

// The object stays active, and IsOpen true, until the 0.1 second tween completes; _closing tells
// this stretch apart from fully open.
void UILevelStartPopup::Close() {
  if (!IsOpen() || _closing) return;
  _closing = true;
  engine::Transform& container = _parts.animationContainer->transform();
  engine::TweenManager& tweens = scene().tweens();
  tweens.Kill(&container);
  tweens.Scale(container, engine::Vector2{1.0F, 0.0F}, AnimationDuration).OnComplete([this] {
    gameObject().SetActive(false);
  });
  FadeBackdrop(0.0F);
}

// Fades from whatever alpha the backdrop has now, so reversing half way does not jump. The
// backdrop is also passed as the tween's target, which is what Kill finds it by, here and in
// OnDisable.
void UILevelStartPopup::FadeBackdrop(float alpha) {
  engine::ui::CanvasGroup* backdrop = _parts.backdrop;
  scene().tweens().Kill(backdrop);
  scene()
      .tweens()
      .To([backdrop] { return backdrop->Alpha(); }, [backdrop](float a) { backdrop->SetAlpha(a); }, alpha,
          AnimationDuration, backdrop)
      .SetEase(engine::Ease::Linear);
}

void UILevelStartPopup::OnStartButtonClick() {
  if (!IsOpen() || _closing) return;
  // Closing first sets _closing, so a press arriving while the listeners run is ignored.
  Close();
  LevelStartClickedEvent.Raise();
  if (_soundsManager != nullptr) _soundsManager->PlayButtonPositive();
}

void UILevelStartPopup::OnCloseButtonClick() {
  if (!IsOpen() || _closing) return;
  Close();
  // The cancelling click, as every cancelling button of the game gives.
  if (_soundsManager != nullptr) _soundsManager->PlayButtonNegative();
}

}  // namespace game
