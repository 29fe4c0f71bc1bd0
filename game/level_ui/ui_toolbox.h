// The toolbox bar: one item per tool of the level with its icon and uses, the selected tool
// highlighted, hidden while tools are disabled. It follows the toolbox's events and keeps no
// game state: items are made from the item template on a type's first appearance, in the order
// types first appear during the scene's life, and afterwards only hidden and shown again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/di/injectable.h"
#include "game/services/game_sounds.h"
#include "game/tools/tool_type.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class Tool;
class Toolbox;
class ToolsDataList;
class UITool;
struct ToolData;

class UIToolbox : public engine::Component, public engine::Injectable {
 public:
  // The toolbox and the catalogue are required; the sounds are optional (a bare screen is silent).
  void Inject(engine::Container& container) override;
  // Scene data: the rectangle whose layout arranges the items in child order, and the template
  // of one item (an object with a UITool).
  void SetItemsContainer(engine::ui::RectTransform* itemsContainer) { _itemsContainer = itemsContainer; }
  void SetItemTemplate(engine::Templates::Builder itemTemplate) { _itemTemplate = std::move(itemTemplate); }
  engine::ui::RectTransform* ItemsContainer() const { return _itemsContainer; }

  // An item was pressed: selects its tool when the toolbox allows it, with the positive sound.
  void TryToSelectTool(const ToolData& toolData);
  // The position of that tool's item as its Transform gives it (screen pixels on the bar's
  // screen-space canvas), laid out afresh; (0, 0) when the bar has no item for it.
  engine::Vector2 GetItemPosition(ToolType toolType);
  // The item of that type, or null when none was made yet.
  UITool* FindItem(ToolType toolType) const;

  void OnToolboxUpdated(const std::vector<Tool>& tools);
  void OnToolsStatusChanged(bool toolsEnabled);
  void OnToolSelected(const Tool* tool);

  static std::string DefaultIconFolder();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Null (after the catalogue's error line) when the catalogue has no entry for the type.
  UITool* GetOrCreateToolItem(ToolType toolType);

  Toolbox* _toolbox = nullptr;
  const ToolsDataList* _toolsDataList = nullptr;
  GameSounds* _soundsManager = &GameSounds::Silent();
  engine::ui::RectTransform* _itemsContainer = nullptr;
  engine::Templates::Builder _itemTemplate;
  std::map<ToolType, UITool*> _spawnedItems;
  bool _subscribed = false;
};

}  // namespace game
