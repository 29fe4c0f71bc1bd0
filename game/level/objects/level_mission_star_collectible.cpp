/*
 * Assembles the star in code and runs its collection. The registered template calls Build, which
 * wires the picture and particles into the component, and Inject supplies the sound and the big
 * cat. When the tagged target enters the trigger, the effects play and the picture is hidden;
 * _collected then blocks further pickups until Restore clears it.
 */
#include "game/level/objects/level_mission_star_collectible.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/level/objects/tags.h"

namespace game {
namespace {

// The picture is drawn 128 pixels across.
constexpr float StarPixels = 128.0F;
// The trigger sits inside the points, so a cat brushing a tip does not take the star.
constexpr float TriggerRadius = LevelMissionStarCollectible::StarSize * 0.4F;

// Small golden stars flung out in all directions, slowing and fading.
engine::ParticleSettings SparkleSettings() {
  engine::ParticleSettings s;
  s.minLifetime = 0.5F;
  s.maxLifetime = 1.0F;
  s.minSpeed = 1.5F;
  s.maxSpeed = 3.5F;
  s.minSize = 0.08F;
  s.maxSize = 0.18F;
  s.radius = 0.1F;
  s.gravity = {0.0F, -2.0F};
  s.drag = 1.5F;
  // Alpha goes from 1 here to 0 in the end colour, which makes the stars fade.
  s.startColor = {1.0F, 0.93F, 0.55F, 1.0F};
  s.endColor = {1.0F, 0.75F, 0.2F, 0.0F};
  s.spin = 180.0F;
  return s;
}

}  // namespace

std::string LevelMissionStarCollectible::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

LevelMissionStarCollectible& LevelMissionStarCollectible::Build(engine::GameObject& root,
                                                                const std::string& artFolder) {
  // 128 / 0.6 is about 213 pixels per unit, so the picture comes out 0.6 units wide.
  std::shared_ptr<engine::Sprite> picture =
      engine::Sprite::TryLoad(artFolder + "/" + ArtName + ".png", StarPixels / StarSize);

  engine::GameObject& graphics = root.CreateChild("Graphics");
  auto& renderer = graphics.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(picture);

  engine::GameObject& particles = root.CreateChild("Particles");
  auto& sparkles = particles.AddComponent<engine::ParticleSystem>();
  sparkles.settings = SparkleSettings();
  sparkles.SetSortingLayerName("Effects");
  if (picture) sparkles.SetSprite(picture);

  auto& trigger = root.AddComponent<engine::CircleCollider2D>();
  trigger.SetRadius(TriggerRadius);
  trigger.SetIsTrigger(true);

  auto& star = root.AddComponent<LevelMissionStarCollectible>();
  // Only this child is switched off on collection, so the particles beside it can still play their
  // burst.
  star.SetCollectibleGraphics(&graphics);
  star.SetParticleSystem(&sparkles);
  return star;
}

void LevelMissionStarCollectible::RegisterTemplate(engine::Templates& templates) {
  templates.Register(TemplateName, [] {
    auto root = std::make_unique<engine::GameObject>(TemplateName);
    Build(*root);
    return root;
  });
}

void LevelMissionStarCollectible::Inject(engine::Container& container) {
  // Both pointers stay non-null, here as in the setters, so the trigger handler calls them
  // unchecked.
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
  _uiBigCat = &container.ResolveOrSilent<BigCatPresenter>();
}

void LevelMissionStarCollectible::OnTriggerEnter2D(engine::Collider2D& other) {
  // The trigger outlives the pickup, so the flag has to turn away repeated entries.
  if (_collected || !other.gameObject().CompareTag(Tags::GoalTarget)) return;
  // The sign is opposite to the cat's x: -2 gives 1, 3 gives -1, and exactly 0 gives 1.
  int side = other.transform().Position().x <= 0.0F ? 1 : -1;
  _uiBigCat->TryToShow(CatFace::FaceType::Happy, side, false);
  _soundsManager->PlayStar();
  if (_particleSystem != nullptr) _particleSystem->Emit(BurstParticleCount);
  // Set here because Destroy hides the picture without marking the star as collected.
  _collected = true;
  Destroy();
}

void LevelMissionStarCollectible::Destroy() {
  if (_collectibleGraphics != nullptr) _collectibleGraphics->SetActive(false);
}

void LevelMissionStarCollectible::Restore() {
  // If the flag stayed set, the star would be visible again but ignore the cat.
  _collected = false;
  if (_collectibleGraphics != nullptr) _collectibleGraphics->SetActive(true);
}

}  // namespace game
