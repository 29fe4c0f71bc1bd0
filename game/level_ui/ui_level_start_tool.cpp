#include "game/level_ui/ui_level_start_tool.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/tools/tool_data.h"

namespace game {
namespace {

// Icons are drawn at twice the canvas resolution, as all interface art.
constexpr float IconPixelsPerUnit = 2.0F;

}  // namespace

void UILevelStartTool::SetParts(engine::ui::Image* icon, engine::ui::Text* usesLabel) {
  _icon = icon;
  _usesLabel = usesLabel;
}

void UILevelStartTool::Show(const ToolData& toolData, int32_t uses) {
  if (_icon == nullptr || _usesLabel == nullptr)
    throw std::logic_error("UILevelStartTool on " + gameObject().Name() + " lacks its icon or uses label");
  if (_shownIcon != toolData.Icon) {
    // A missing picture is logged with its file; the item then shows its tint only.
    _icon->SetSprite(engine::Sprite::TryLoad(_iconFolder + "/" + toolData.Icon + ".png", IconPixelsPerUnit));
    _shownIcon = toolData.Icon;
  }
  _icon->SetColor(toolData.IconTint);
  _usesLabel->SetText(fmt::format("x{0}", uses));
  _usesLabel->gameObject().SetActive(toolData.ShowUseCount);
  gameObject().SetActive(true);
}

}  // namespace game
