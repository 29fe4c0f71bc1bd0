// Makes the one sand world of the game: the world, its renderer and the sand and water displays.
#pragma once

#include <cstdint>

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SandDisplay;
class SandExtensions;
class SandRenderer;
class SandWorldPro;

struct SandWorldObjects {
  SandWorldPro* world = nullptr;
  SandRenderer* renderer = nullptr;
  SandDisplay* display = nullptr;
  SandExtensions* extensions = nullptr;
  engine::GameObject* root = nullptr;
};

class SandWorldFactory {
 public:
  static constexpr int GridWidth = 320;
  static constexpr int GridHeight = 160;

  // Lockstep worlds have no thread: the frame loop calls LockstepFrame once per frame.
  static SandWorldObjects Create(engine::Scene& scene, const engine::Camera& mainCamera, bool lockstep, uint64_t seed);
};

}  // namespace game
