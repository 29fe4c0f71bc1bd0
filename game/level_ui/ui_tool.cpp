/*
 * Draws one tool of the toolbox bar and passes presses on it up to the bar. SetParts has to come
 * first, since Initialize and the methods that change the item throw without the parts. Initialize
 * then binds a catalogue entry and finds the UIToolbox above, which from there on drives the
 * count, the visibility and the highlight.
 */
#include "game/level_ui/ui_tool.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level_ui/ui_toolbox.h"
#include "game/tools/tool_data.h"
#include "game/ui_helpers/ui_grayscale_button.h"

namespace game {
namespace {

// Icons are drawn at twice the canvas resolution, as all interface art.
constexpr float IconPixelsPerUnit = 2.0F;

}  // namespace

void UITool::SetParts(engine::ui::Text* countLabel, engine::ui::Image* icon, engine::GameObject* selection) {
  _countLabel = countLabel;
  _icon = icon;
  _selection = selection;
}

void UITool::RequireParts() const {
  if (_countLabel == nullptr || _icon == nullptr || _selection == nullptr)
    throw std::logic_error("UITool on " + gameObject().Name() + " lacks its count label, icon or selection");
}

void UITool::Initialize(const ToolData& toolData) {
  RequireParts();
  // Kept by address, not copied: the entry must outlive the item, which reads it again on each
  // press.
  _toolData = &toolData;
  _uiToolbox = gameObject().GetComponentInParent<UIToolbox>();
  if (_uiToolbox == nullptr) throw std::logic_error("UITool " + gameObject().Name() + " is not under a UIToolbox");
  // A missing picture is logged with its file; the item still works, showing its tint only.
  std::string folder = _iconFolder.empty() ? UIToolbox::DefaultIconFolder() : _iconFolder;
  _icon->SetSprite(engine::Sprite::TryLoad(folder + "/" + toolData.Icon + ".png", IconPixelsPerUnit));
  _icon->SetColor(toolData.IconTint);
  _selection->SetActive(false);
  _countLabel->gameObject().SetActive(toolData.ShowUseCount);
  if (!toolData.ShowUseCount) CentreIconVertically();
}

// Without its count line under it, the icon sits in the middle of the tile, at the same size.
void UITool::CentreIconVertically() {
  engine::ui::RectTransform& rect = _icon->rectTransform();
  engine::Vector2 min = rect.OffsetMin();
  engine::Vector2 max = rect.OffsetMax();
  // Half the difference of the vertical offsets keeps the height. With min.y 20 and max.y -4 the
  // inset is 12, giving 12 and -12: the span max.y - min.y stays -24.
  float inset = (min.y - max.y) * 0.5F;
  rect.SetOffsetMin({min.x, inset});
  rect.SetOffsetMax({max.x, -inset});
}

// A count of 0 leaves the item visible but not interactable; taking it off the bar is left to
// Hide.
void UITool::UpdateCount(int32_t count) {
  RequireParts();
  _countLabel->SetText(fmt::format("x{0}", count));
  if (_grayscaleButton != nullptr) _grayscaleButton->SetInteractable(count > 0);
  gameObject().SetActive(true);
}

void UITool::Hide() {
  RequireParts();
  gameObject().SetActive(false);
  // Without this, an item hidden while selected would come back highlighted when UpdateCount shows
  // it again.
  _selection->SetActive(false);
}

void UITool::SetSelectionActive(bool active) {
  RequireParts();
  _selection->SetActive(active);
}

bool UITool::IsSelected() const { return _selection != nullptr && _selection->ActiveSelf(); }

game::ToolType UITool::ToolType() const {
  if (_toolData == nullptr) throw std::logic_error("UITool " + gameObject().Name() + " was never initialised");
  return _toolData->ToolType;
}

void UITool::HandlePointerDown(engine::ui::PointerEventData&) {
  // A press before Initialize has run is ignored.
  if (_uiToolbox != nullptr && _toolData != nullptr) _uiToolbox->TryToSelectTool(*_toolData);
}

}  // namespace game
