// Builders of the world objects that level files place: the cat the player guides, the goal
// zone it must reach, and the explosion effect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Sprite;
class Templates;
}  // namespace engine

namespace game {

class WorldObjectTemplates {
 public:
  static constexpr const char* CatTemplate = "Cat";
  static constexpr const char* GoalZoneTemplate = "GoalZone";
  static constexpr const char* ExplosionTemplate = "Explosion";
  static constexpr float CatMass = 1.0F;
  static constexpr engine::Vector2 DefaultGoalZoneSize{1.6F, 1.2F};

  // The cat on root: its rig under a "Graphics" first child (whose x scale is the look
  // direction), a frozen dynamic body on the "Target" layer that stands on sand and floats,
  // face switching, hit reactions and swinging limbs. Instantiate it through the level's
  // container: the sand coupling needs the sand world.
  static void BuildCatTarget(engine::GameObject& root, uint32_t id);
  // The cat alone, as scenes that are no level show it: the same rig, upright body on sand and
  // water, faces, hit reactions and limbs, moving from the start (no goal target, never frozen).
  static void BuildCat(engine::GameObject& root);
  // The zone on root: a trigger box of the given size, the basket marker at its bottom, the
  // hidden resting cat and the countdown dial above it.
  static void BuildGoalZone(engine::GameObject& root, uint32_t id, engine::Vector2 size);
  // A bright burst that fades out and removes itself, for EffectsManager.
  static void BuildExplosion(engine::GameObject& root);

  // "Cat" (id 0), "GoalZone" (id 0, DefaultGoalZoneSize) and "Explosion".
  static void Register(engine::Templates& templates);

  // A picture of the generated art folder with the given pivot; a missing one is logged with
  // its file and gives null, leaving the part blank.
  static std::shared_ptr<engine::Sprite> LoadArt(const std::string& name, float pixelsPerUnit,
                                                 engine::Vector2 pivot = {0.5F, 0.5F});
};

}  // namespace game
