// Builds the in-level interface on its own canvas: the toolbox bar (with its item template) along
// the bottom edge, where levels keep deep terrain rather than the surfaces the player works on,
// and the level buttons and the timer in the corners, all mirrored for a left-handed player
// (LeftHandedLayout on the root). Every control is at least 64 canvas units
// across (about 9 mm at 1280 x 592), so a thumb on a phone hits it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Container;
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
}

namespace game {

class UILevelButtons;
class UILevelTimer;
class UIToolbox;

// The parts of a built interface that the rest of the game screen talks to.
struct LevelUI {
  engine::GameObject* canvas = nullptr;
  UIToolbox* toolbox = nullptr;
  UILevelButtons* buttons = nullptr;
  UILevelTimer* timer = nullptr;
  // Wraps everything on the canvas; the screen's fader of the in-level buttons drives it.
  engine::ui::CanvasGroup* buttonsGroup = nullptr;
};

class LevelUIBuilder {
 public:
  static constexpr const char* CanvasName = "LevelInterface";
  // Above the world; popups of the game screen draw above this.
  static constexpr int SortingOrder = 10;
  static constexpr float Margin = 12.0F;
  static constexpr float ButtonSize = 68.0F;
  static constexpr float StartButtonSize = 84.0F;
  static constexpr float ItemSize = 76.0F;
  static constexpr float ItemSpacing = 8.0F;
  static constexpr engine::Vector2 UndoButtonSize{150.0F, 64.0F};

  LevelUIBuilder() = delete;

  // The canvas tree, not yet in a scene and not injected. Pictures come from artFolder; a missing
  // one is logged with its file and its element shows its colour alone.
  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder = DefaultArtFolder());
  // One toolbox item: a tile with the icon, the count label and the selection highlight.
  static std::unique_ptr<engine::GameObject> BuildToolItem(const std::string& artFolder = DefaultArtFolder());
  // The parts of a tree that Build made; throws std::logic_error when one is missing.
  static LevelUI Find(engine::GameObject& canvas);
  // Builds the interface, instantiates it through the container into the scene and binds
  // UIToolbox, UILevelButtons and UILevelTimer (also as the level's LevelTimerView), so it must
  // run before the container is initialised and before the first level is made.
  static LevelUI Create(engine::Container& container, engine::Scene& scene, engine::GameObject* parent = nullptr,
                        const std::string& artFolder = DefaultArtFolder());

  static std::string DefaultArtFolder();
};

}  // namespace game
