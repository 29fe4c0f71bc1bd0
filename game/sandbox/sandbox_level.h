// A level-like scene for the sandbox: themed terrain with a floating island and a pool, loose
// sand, and physics bodies (a crate, the cat) that stand on the sand, sink in it and float.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Container;
class GameObject;
class Scene;
class Sprite;
}  // namespace engine

namespace game {

class SandWorldPro;

class SandboxLevel {
 public:
  // Terrain shapes and pools as a container of sand sprites, ready for the theme and the converter.
  static std::unique_ptr<engine::GameObject> BuildTerrain();
  // Fills every empty cell beside and below the water, up to its highest row and within a few
  // cells of it, with water of the neighbouring grain's colour; returns the grains added. A
  // rectangle of water in a basin with sloping walls would otherwise settle into a surface row
  // that is only partly full, and water that runs to and fro along one row evaporates (the sand's
  // rule): the untouched scene would lose water by itself.
  static int FillPools(SandWorldPro& world);
  // A wooden crate body at a world position.
  static engine::GameObject& SpawnCrate(engine::Container& container, engine::Scene& scene, engine::Vector2 position);
  // The cat, assembled from its parts, as a body.
  static engine::GameObject& SpawnCat(engine::Container& container, engine::Scene& scene, engine::Vector2 position);

  // A picture from the generated art folder; an error naming the file is logged and an empty
  // picture returned when it is missing.
  static std::shared_ptr<engine::Sprite> LoadArt(const std::string& name, float pixelsPerUnit);
};

}  // namespace game
