// Makes the whole level select screen from content/map/map.json: the world-space map (the long
// landscape in the seven themes, the roads, a button with a collider per level, the cat at its
// starting sign) and its interface canvas (the scroll view that drags the map, and the bar with
// home, options and story). The root comes back inactive and not injected: the composition root
// instantiates it through the container (see LevelSelectController for what must be bound) and
// the game flow activates it.
//
// A map file that fails its checks is logged, and the screen shows the error in place of the
// buttons; the rest of the game runs on without it.
#pragma once

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Templates;
}  // namespace engine

namespace game {

class LevelSelectController;
class LevelsList;
struct LevelSelectMap;

class LevelSelectBuilder {
 public:
  static constexpr const char* TemplateName = "LevelSelect";
  static constexpr const char* CanvasName = "LevelSelectInterface";
  static constexpr const char* MessageName = "Map Message";
  // Above the world, below the popups that open over the map.
  static constexpr int SortingOrder = 10;
  // One picture of the landscape per theme, side by side, each this wide and tall (world units).
  static constexpr float PanelWidth = 12.0F;
  static constexpr float PanelHeight = 14.0F;

  LevelSelectBuilder() = delete;

  // Loads and checks the map file against the levels.
  static std::unique_ptr<engine::GameObject> Build(const LevelsList& levels,
                                                   const std::string& mapPath = DefaultMapPath(),
                                                   const std::string& artFolder = DefaultArtFolder());
  static std::unique_ptr<engine::GameObject> Build(const LevelSelectMap& map,
                                                   const std::string& artFolder = DefaultArtFolder());
  // The screen without buttons, showing why.
  static std::unique_ptr<engine::GameObject> BuildBroken(const std::string& message,
                                                         const std::string& artFolder = DefaultArtFolder());
  // Registers Build under TemplateName; the levels must outlive the templates.
  static void RegisterTemplate(engine::Templates& templates, const LevelsList& levels);

  // The controller of a built screen; throws std::logic_error when it has none.
  static LevelSelectController& Controller(engine::GameObject& root);

  static std::string DefaultMapPath();
  static std::string DefaultArtFolder();
};

}  // namespace game
