// Makes a level object from its checked description: the Level root with its containers (sand
// sprites, goal zones, closed areas), the cats, crates and star. Instantiate the result through
// the game screen's container so every part gets its services before it wakes.
#pragma once

#include <memory>
#include <vector>

#include "game/level/level_template.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelBuilder {
 public:
  static constexpr const char* SandContainerName = "Sand";
  static constexpr const char* FinishesContainerName = "Finishes";
  static constexpr const char* ClosedAreaContainerName = "ClosedAreas";

  static std::unique_ptr<engine::GameObject> Build(const LevelTemplate& level);
  // The sand sprites of the shapes as children of the container: outlines take the theme's look,
  // coloured shapes are plain blocks of one colour.
  static void BuildSand(engine::GameObject& container, const std::vector<LevelTemplate::SandShape>& shapes);
};

}  // namespace game
