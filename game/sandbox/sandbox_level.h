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

class SandboxLevel {
 public:
  // Terrain shapes and pools as a container of sand sprites, ready for the theme and the converter.
  static std::unique_ptr<engine::GameObject> BuildTerrain();
  // A wooden crate body at a world position.
  static engine::GameObject& SpawnCrate(engine::Container& container, engine::Scene& scene, engine::Vector2 position);
  // The cat, assembled from its parts, as a body.
  static engine::GameObject& SpawnCat(engine::Container& container, engine::Scene& scene, engine::Vector2 position);

  // A picture from the generated art folder; an error naming the file is logged and an empty
  // picture returned when it is missing.
  static std::shared_ptr<engine::Sprite> LoadArt(const std::string& name, float pixelsPerUnit);
};

}  // namespace game
