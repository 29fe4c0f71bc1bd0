// The sandbox's bar, the level's toolbox bar in the sandbox's service: along the bottom a tile for
// every grain kind and tool (sand, pinned, static, water, lava, acid, the eraser, the bomb, the
// mine, the portal, the attractor, a crate, the cat), none of them counted, the chosen one in its
// golden rim; in the top-left corner back, undo, clear and the theme; in the top-right corner the
// three slots, save and load. Every element is named "Sandbox <item>", as scripts press them.
#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class SandboxController;

class SandboxBar : public engine::Component {
 public:
  static constexpr const char* CanvasName = "SandboxInterface";
  static constexpr float ItemSize = 76.0F;
  static constexpr float ItemSpacing = 8.0F;
  static constexpr float ButtonSize = 68.0F;
  static constexpr float Margin = 12.0F;

  // The bar's canvas under root; its buttons call the controller.
  static SandboxBar& Build(engine::GameObject& root, SandboxController& controller, const std::string& artFolder);
  static std::string ObjectName(const std::string& item) { return "Sandbox " + item; }

  // The rims follow the controller's choice of kind, tool and slot; the status line its message.
  void Refresh(const SandboxController& controller);
  // The name of the chosen item of the bottom row ("Water", "Bomb"...).
  const std::string& SelectedItem() const { return _selectedItem; }

 protected:
  // On a screen narrower than the bottom row (a 4:3 tablet) the row shrinks to fit across it;
  // on a phone it keeps its full size.
  void LateUpdate() override;

 private:
  engine::ui::RectTransform* _row = nullptr;
  std::map<std::string, engine::GameObject*> _rims;
  engine::ui::Text* _status = nullptr;
  std::string _selectedItem;
};

}  // namespace game
