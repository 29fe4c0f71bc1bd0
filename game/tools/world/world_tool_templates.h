// Builders of the objects the placed-object tools create ("Bomb", "Mine", "Portal", "Attractor",
// the names the tool catalogue spawns) and of the two level objects of the same family that level
// files place ("SkullBox", "ExitPortal"), with their authored numbers. Instantiate them through the
// level's container: every one of them takes services when it is injected.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "game/level/level_builder.h"

namespace engine {
class Container;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class WorldToolTemplates {
 public:
  static constexpr const char* BombTemplate = "Bomb";
  static constexpr const char* MineTemplate = "Mine";
  static constexpr const char* PortalTemplate = "Portal";
  static constexpr const char* AttractorTemplate = "Attractor";
  static constexpr const char* SkullBoxTemplate = LevelBuilder::SkullBoxTemplate;
  static constexpr const char* ExitPortalTemplate = LevelBuilder::ExitPortalTemplate;

  // World units across on screen; the cat is about 0.5 x 0.8, a finger about 0.6.
  static constexpr float BombSize = 0.6F;
  static constexpr float MineWidth = 0.7F;
  static constexpr float PortalSize = 0.8F;
  static constexpr float AttractorSize = 0.6F;
  static constexpr float SkullBoxSize = 0.6F;
  // The disc under a finger that picks a placed object up again.
  static constexpr float PickUpRadius = 0.32F;

  // Blast diameters: a bomb opens a hole the cat fits through with room to spare; a mine's blast
  // is smaller, since it mostly throws the cat.
  static constexpr float BombExplosionRadius = 1.8F;
  static constexpr float MineExplosionRadius = 1.2F;
  static constexpr float SkullBoxExplosionRadius = 1.6F;
  // The launch: about 3.3 units up and 4 across before the cat lands again.
  static constexpr float MineVerticalForce = 8.0F;
  static constexpr float MineHorizontalForce = 2.5F;
  // The mine catches a target this far from its centre (its pick-up disc lies inside, so touches
  // reported through the pick-up collider never reach further than the trigger itself).
  static constexpr float MineTriggerRadius = 0.45F;
  // The pull reaches across 3 units; at 30 frames a second a pull every third frame is ten a second.
  static constexpr float AttractorRadius = 3.0F;
  static constexpr float AttractorInterval = 0.06F;
  static constexpr float PortalTriggerRadius = 0.3F;
  // How long an explosion's flash lasts.
  static constexpr float BlastTime = 0.5F;

  // Each builder gives the root of a new template its parts and returns nothing; the root takes
  // the behaviour component.
  static void BuildBomb(engine::GameObject& root);
  static void BuildMine(engine::GameObject& root);
  static void BuildEntryPortal(engine::GameObject& root);
  static void BuildAttractor(engine::GameObject& root);
  static void BuildSkullBox(engine::GameObject& root);
  // moveOffset is where the back-and-forth path ends, from the portal; a time of 0 keeps it still.
  static void BuildExitPortal(engine::GameObject& root, engine::Vector2 moveOffset = {}, float moveTime = 0.0F,
                              float rotationTime = 0.0F);
  // The flash of a blast: a unit-wide burst (scale it to the blast's diameter) that fades and
  // removes itself.
  static void BuildBlast(engine::GameObject& root);
  static std::unique_ptr<engine::GameObject> MakeBlast();

  static void Register(engine::Templates& templates);

  // Creates an effect from its template at the position, unrotated and scaled uniformly, through
  // the container when there is one; null without a template.
  static engine::GameObject* SpawnEffect(const engine::Templates::Builder& effectTemplate, engine::Container* container,
                                         engine::Scene& scene, engine::Vector2 position, float scale);
};

}  // namespace game
