/*
 * Mirrors the tools of the injected Toolbox as a row of items. Inject must run before Awake, which
 * checks its inputs, clears the container and subscribes to three toolbox events; OnDestroy undoes
 * the subscriptions. Changes flow from those events to the items, kept by tool type in
 * _spawnedItems. A press flows the other way through TryToSelectTool, which leaves the highlight
 * to the handler of ToolSelectedEvent.
 */
#include "game/level_ui/ui_toolbox.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level_ui/ui_tool.h"
#include "game/tools/tool.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/ui_helpers/utilities.h"

namespace game {

void UIToolbox::Inject(engine::Container& container) {
  _toolbox = &container.Resolve<Toolbox>();
  _toolsDataList = &container.Resolve<ToolsDataList>();
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
}

std::string UIToolbox::DefaultIconFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

void UIToolbox::Awake() {
  if (_toolbox == nullptr || _toolsDataList == nullptr)
    throw std::logic_error("UIToolbox on " + gameObject().Name() + " woke before it was injected");
  if (_itemsContainer == nullptr || !_itemTemplate)
    throw std::logic_error("UIToolbox on " + gameObject().Name() + " has no items container or item template");
  // Authored placeholders must not show beside the real items.
  Utilities::RemoveAllChildren(_itemsContainer->transform());
  _toolbox->ToolboxUpdatedEvent.Add(this, &UIToolbox::OnToolboxUpdated);
  _toolbox->ToolsStatusChangedEvent.Add(this, &UIToolbox::OnToolsStatusChanged);
  _toolbox->ToolSelectedEvent.Add(this, &UIToolbox::OnToolSelected);
  _subscribed = true;
}

void UIToolbox::OnDestroy() {
  // If Awake threw or never ran, nothing was subscribed and _toolbox may still be null.
  if (!_subscribed) return;
  _toolbox->ToolboxUpdatedEvent.Remove(this, &UIToolbox::OnToolboxUpdated);
  _toolbox->ToolsStatusChangedEvent.Remove(this, &UIToolbox::OnToolsStatusChanged);
  _toolbox->ToolSelectedEvent.Remove(this, &UIToolbox::OnToolSelected);
  _subscribed = false;
}

void UIToolbox::TryToSelectTool(const ToolData& toolData) {
  // The order matters: SelectTool is not called at all when CanUseTool refuses, and the sound
  // needs both to agree.
  if (!_toolbox->CanUseTool(toolData.ToolType) || !_toolbox->SelectTool(toolData.ToolType)) return;
  _soundsManager->PlayButtonPositive();
}

engine::Vector2 UIToolbox::GetItemPosition(ToolType toolType) {
  UITool* item = FindItem(toolType);
  if (item == nullptr) return {};
  // Items made this frame have not been laid out yet.
  if (HasScene()) engine::ui::Canvas::ForceUpdateCanvases(scene());
  return item->transform().Position();
}

UITool* UIToolbox::FindItem(ToolType toolType) const {
  auto found = _spawnedItems.find(toolType);
  return found != _spawnedItems.end() ? found->second : nullptr;
}

// Works in two passes. With items for A and B and a new list of B and C, A is hidden, B gets its
// new count and C is created after them.
void UIToolbox::OnToolboxUpdated(const std::vector<Tool>& tools) {
  for (auto& [type, item] : _spawnedItems) {
    // The capture needs its own initialiser, as a structured binding cannot be captured by name
    // before C++20.
    bool listed =
        std::any_of(tools.begin(), tools.end(), [type = type](const Tool& t) { return t.ToolType() == type; });
    if (!listed) item->Hide();
  }
  for (const Tool& tool : tools)
    if (UITool* item = GetOrCreateToolItem(tool.ToolType())) item->UpdateCount(tool.Uses());
}

UITool* UIToolbox::GetOrCreateToolItem(ToolType toolType) {
  if (UITool* item = FindItem(toolType)) return item;
  const ToolData* toolData = _toolsDataList->GetToolDataByType(toolType);
  if (toolData == nullptr) return nullptr;
  // The object joins the container before Initialize, which searches its parents for the UIToolbox
  // and throws if there is none.
  engine::GameObject& object = _itemsContainer->gameObject().AddChild(_itemTemplate());
  auto* item = object.GetComponent<UITool>();
  if (item == nullptr) throw std::logic_error("The toolbox item template " + object.Name() + " has no UITool");
  object.SetName("Tool " + ToolTypeName(toolType));
  item->Initialize(*toolData);
  // Recorded only after Initialize has succeeded, so FindItem does not hand out an item without
  // its tool data.
  _spawnedItems.emplace(toolType, item);
  return item;
}

void UIToolbox::OnToolSelected(const Tool* tool) {
  // A null tool means no selection and clears the highlight on every item.
  for (auto& [type, item] : _spawnedItems) item->SetSelectionActive(tool != nullptr && tool->ToolType() == type);
}

void UIToolbox::OnToolsStatusChanged(bool toolsEnabled) { _itemsContainer->gameObject().SetActive(toolsEnabled); }

}  // namespace game
