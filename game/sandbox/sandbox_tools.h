// The placed tools of free play: the mine, the entry portal, the portals' exit and the attractor,
// built by the same builders as a level's, so they act as they do in a level. A level's toolbox
// drags them with the finger and charges a use when they are released; here the sandbox drags
// them itself and nothing is counted, and the level's undo stack never hears of them.
#pragma once

#include "engine/core/math.h"
#include "game/sandbox/sandbox_scene.h"

namespace engine {
class Container;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SandboxTools {
 public:
  // A finger this close to a placed tool's centre (world units) picks it up again.
  static constexpr float PickUpRadius = 0.4F;
  // The exit faces down when it is made, as in most levels: the cat drops out of it.
  static constexpr float ExitRotation = 90.0F;

  // A new tool of that kind at the world position, held as while it is dragged.
  static engine::GameObject& Spawn(engine::Container& container, engine::Scene& scene, SandboxScene::ToolKind kind,
                                   engine::Vector2 position, float rotation);
  // Released where it is: a mine falls and waits for the cat, an attractor starts pulling.
  static void Place(engine::GameObject& tool);
  // Held still again while it is dragged (a mine stops falling).
  static void PickUp(engine::GameObject& tool);
  // Whether the object is one of these tools, by its name.
  static bool IsTool(const engine::GameObject& object);
};

}  // namespace game
