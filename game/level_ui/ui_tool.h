// One item of the toolbox bar: the tool's icon, its remaining uses and the selection highlight.
// Pressing it asks the bar to select the tool; the bar does the rest.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"
#include "game/tools/tool_type.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct ToolData;
class UIGrayscaleButton;
class UIToolbox;

class UITool : public engine::Component, public engine::ui::PointerDownHandler, public engine::ui::PointerUpHandler {
 public:
  // The item template's parts, set when the template is built.
  void SetParts(engine::ui::Text* countLabel, engine::ui::Image* icon, engine::GameObject* selection);
  // Greys the item while its tool has no uses left; optional (a bare item is never greyed).
  void SetGrayscaleButton(UIGrayscaleButton* greying) { _grayscaleButton = greying; }
  UIGrayscaleButton* GrayscaleButton() const { return _grayscaleButton; }
  // Where the icon pictures ("<Icon>.png") are read from.
  void SetIconFolder(std::string folder) { _iconFolder = std::move(folder); }

  // Shows the catalogue entry; the item must already sit under a UIToolbox.
  void Initialize(const ToolData& toolData);
  // "x{count}" (also while the label is hidden), greyed at 0, and shows the item.
  void UpdateCount(int32_t count);
  // Hides the item and its highlight.
  void Hide();
  void SetSelectionActive(bool active);
  bool IsSelected() const;

  game::ToolType ToolType() const;
  const ToolData* GetToolData() const { return _toolData; }
  engine::ui::Text* CountLabel() const { return _countLabel; }
  engine::ui::Image* Icon() const { return _icon; }

  void HandlePointerDown(engine::ui::PointerEventData& data) override;
  void HandlePointerUp(engine::ui::PointerEventData& /*data*/) override {}

 private:
  void RequireParts() const;
  void CentreIconVertically();

  engine::ui::Text* _countLabel = nullptr;
  engine::ui::Image* _icon = nullptr;
  engine::GameObject* _selection = nullptr;
  UIGrayscaleButton* _grayscaleButton = nullptr;
  UIToolbox* _uiToolbox = nullptr;
  const ToolData* _toolData = nullptr;
  std::string _iconFolder;
};

}  // namespace game
