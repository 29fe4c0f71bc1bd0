// The map's interface canvas: the full-screen scroll view whose content the map follows, the bar
// of round buttons (home on the left; free play, story and options on the right, out of the path's way) and
// a panel for a message in place of the map. Every button is 76 canvas units across, well over a
// thumb's 64.
#pragma once

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class LevelSelectController;

struct LevelSelectInterface {
  static constexpr float ButtonSize = 76.0F;
  static constexpr float Margin = 14.0F;

  engine::ui::ScrollRect* scrollRect = nullptr;
  engine::ui::RectTransform* content = nullptr;
  engine::GameObject* bar = nullptr;
  engine::GameObject* message = nullptr;
  engine::ui::Text* messageText = nullptr;

  // Adds the canvas as a child of root; the buttons call the controller and the bar's
  // UILevelSelectButtons.
  static LevelSelectInterface Build(engine::GameObject& root, const std::string& artFolder,
                                    LevelSelectController& controller);
  void ShowMessage(const std::string& text) const;
};

}  // namespace game
