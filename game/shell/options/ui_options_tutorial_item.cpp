/*
 * Shows one tool's icon on a button and passes each tap to a callback together with the tool type.
 * Build makes the bare button, Inject looks up the tool catalogue, and Initialize then fills in
 * the icon from it. Initialize has to come after Inject, because without the catalogue the icon
 * stays blank.
 */
#include "game/shell/options/ui_options_tutorial_item.h"

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/ui_elements.h"
#include "game/tools/tools_data_list.h"

namespace game {

namespace {
constexpr engine::Color SlotTint{0.93F, 0.80F, 0.62F, 1.0F};
}

void UIOptionsTutorialItem::Inject(engine::Container& container) {
  _toolsDataList = container.TryResolve<ToolsDataList>();
}

void UIOptionsTutorialItem::Initialize(ToolType tutorial, std::function<void(ToolType)> onTutorialClick) {
  _toolType = tutorial;
  _onTutorialClick = std::move(onTutorialClick);
  gameObject().SetName(ObjectName(tutorial));
  const ToolData* data = _toolsDataList != nullptr ? _toolsDataList->GetToolDataByType(tutorial) : nullptr;
  // The name and the click action are already set by now, so an item whose tool has no data gets
  // no icon but still reports its tap.
  if (_icon == nullptr || data == nullptr) return;
  std::string folder = _iconFolder.empty() ? std::string(SANDCAT_GENERATED_DIR) + "/art" : _iconFolder;
  _icon->SetSprite(ui_elements::LoadArt(folder, data->Icon));
  _icon->SetColor(data->IconTint);
}

void UIOptionsTutorialItem::OnClick() {
  if (_onTutorialClick) _onTutorialClick(_toolType);
}

std::string UIOptionsTutorialItem::ObjectName(ToolType tool) { return std::string("Tutorial ") + ToolTypeName(tool); }

std::unique_ptr<engine::GameObject> UIOptionsTutorialItem::Build() {
  namespace ui = engine::ui;
  std::unique_ptr<engine::GameObject> root = ui::NewElement("Tutorial Item");
  // Fills whatever slot it is made in.
  ui::Stretch(*root->GetComponent<ui::RectTransform>());
  std::string folder = std::string(SANDCAT_GENERATED_DIR) + "/art";
  ui_elements::AddSliced(*root, ui_elements::LoadArt(folder, "ui_button"), ui_elements::ButtonBorder, SlotTint);
  auto& item = root->AddComponent<UIOptionsTutorialItem>();
  root->AddComponent<ui::Button>().OnClick.Add([&item] { item.OnClick(); });
  ui::Image& icon = ui_elements::AddPicture(*root, "Icon", nullptr);
  // The two vertical insets still add up to 12, so FaceLift shifts the icon without changing its
  // height.
  ui::Stretch(icon.rectTransform(), 6.0F, 6.0F + ui_elements::FaceLift, 6.0F, 6.0F - ui_elements::FaceLift);
  item.SetIcon(&icon);
  return root;
}

}  // namespace game
