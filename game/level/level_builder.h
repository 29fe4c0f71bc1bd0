// Makes a level object from its checked description: the Level root with its containers (sand
// sprites, goal zones, closed areas), the cats, crates and star, and the world tools a level
// places itself (skull boxes, the exit portal), made by name from the templates. Instantiate the
// result through the game screen's container so every part gets its services before it wakes.
#pragma once

#include <memory>
#include <vector>

#include "game/level/loading/level_template.h"

namespace engine {
class GameObject;
class Templates;
}  // namespace engine

namespace game {

class LevelBuilder {
 public:
  static constexpr const char* SandContainerName = "Sand";
  static constexpr const char* FinishesContainerName = "Finishes";
  static constexpr const char* ClosedAreaContainerName = "ClosedAreas";
  // The world tools' templates a level uses.
  static constexpr const char* SkullBoxTemplate = "SkullBox";
  static constexpr const char* ExitPortalTemplate = "ExitPortal";

  // The templates are asked only for what the level places (a level without skull boxes or an
  // exit portal needs none of them).
  static std::unique_ptr<engine::GameObject> Build(const LevelTemplate& level, const engine::Templates& templates);
  // The sand sprites of the shapes as children of the container: outlines take the theme's look,
  // coloured shapes are plain blocks of one colour.
  static void BuildSand(engine::GameObject& container, const std::vector<LevelTemplate::SandShape>& shapes);
};

}  // namespace game
