// One icon of the options' row of tools: it shows the tool's icon from the catalogue, and a tap
// asks for that tool's tutorial.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/di/injectable.h"
#include "game/tools/tool_type.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace game {

class ToolsDataList;

class UIOptionsTutorialItem : public engine::Component, public engine::Injectable {
 public:
  void Inject(engine::Container& container) override;
  void SetIcon(engine::ui::Image* icon) { _icon = icon; }
  void SetIconFolder(std::string folder) { _iconFolder = std::move(folder); }

  // Shows the tool's icon (nothing for a tool the catalogue lacks) and keeps the click action.
  void Initialize(ToolType tutorial, std::function<void(ToolType)> onTutorialClick);
  // Bound to the icon's button.
  void OnClick();
  ToolType GetToolType() const { return _toolType; }

  // The template: a square button with the icon on it, not yet injected. Its name is
  // ObjectName(tool) once initialised.
  static std::unique_ptr<engine::GameObject> Build();
  static std::string ObjectName(ToolType tool);

 private:
  engine::ui::Image* _icon = nullptr;
  const ToolsDataList* _toolsDataList = nullptr;
  ToolType _toolType = ToolType::Bomb;
  std::function<void(ToolType)> _onTutorialClick;
  std::string _iconFolder;
};

}  // namespace game
