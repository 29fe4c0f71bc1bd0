#include "game/level/objects/world_object_templates.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/objects/cat_effects.h"
#include "game/level/objects/cat_face.h"
#include "game/level/objects/cat_limb.h"
#include "game/level/objects/cat_rig.h"
#include "game/level/objects/effect_fade_out.h"
#include "game/level/objects/goal_zone.h"
#include "game/level/objects/goal_zone_sparkles.h"
#include "game/level/objects/simulated_world_object.h"
#include "game/level/objects/sprite_radial_timer.h"
#include "game/level/objects/tags.h"
#include "game/level/objects/target_object.h"
#include "game/sand_view/sand_colliders_generator.h"
#include "game/sand_view/water_collider.h"

namespace game {
namespace {

// The cat's art scale, shared by the resting cat so both look the same size.
constexpr float CatPixelsPerUnit = 175.0F;
// The box is rounded a little so the cat slides over bumps in the sand instead of catching.
constexpr float CatEdgeRadius = 0.04F;
// Low enough that the cat slides down a slope of about 15 degrees or more.
constexpr engine::PhysicsMaterial2D CatMaterial{0.15F, 0.0F};

// goal_zone.svg is 200 x 150; the resting cat lies on the cushion, 50 px above the bottom.
constexpr engine::Vector2 MarkerArtSize{200.0F, 150.0F};
constexpr float CushionHeightFraction = 50.0F / 150.0F;
// The glow over the basket where sparkles twinkle: the middle 80 % of its width, from just over
// the cushion up through the next 45 % of the picture's height.
constexpr int SparkleCount = 5;
constexpr engine::Vector2 SparkleAreaFraction{0.8F, 0.45F};
constexpr float SparkleFloorFraction = 0.4F;
constexpr float SparkleArtPixels = 32.0F;
constexpr uint64_t SparkleSeed = 0x5CA7;
constexpr float TimerDiameter = 0.5F;
constexpr float TimerGap = 0.1F;
constexpr float TimerArtSize = 96.0F;
// explosion.svg is 128 px across: scale 1 covers a radius of one unit.
constexpr float ExplosionPixelsPerUnit = 64.0F;

const char* FaceName(CatFace::FaceType face) {
  switch (face) {
    case CatFace::FaceType::Normal:
      return "normal";
    case CatFace::FaceType::Angry:
      return "angry";
    case CatFace::FaceType::Shocked:
      return "shocked";
    case CatFace::FaceType::Sad:
      return "sad";
    case CatFace::FaceType::Happy:
      return "happy";
  }
  return "normal";
}

engine::SpriteRenderer& AddSprite(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                                  const std::string& layer, int order) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(std::move(sprite));
  renderer.SetSortingLayerName(layer);
  renderer.SetSortingOrder(order);
  return renderer;
}

void AddSparkles(engine::GameObject& root, uint32_t id, engine::Rect area) {
  engine::GameObject& group = root.CreateChild("Sparkles");
  std::shared_ptr<engine::Sprite> art = WorldObjectTemplates::LoadArt("goal_sparkle", SparkleArtPixels);
  std::vector<engine::SpriteRenderer*> sparkles;
  for (int i = 0; i < SparkleCount; ++i)
    sparkles.push_back(&AddSprite(group.CreateChild("Sparkle " + std::to_string(i)), art, "Effects", -1));
  auto& twinkle = group.AddComponent<GoalZoneSparkles>();
  twinkle.SetSparkles(std::move(sparkles));
  twinkle.SetArea(area);
  twinkle.SetSeed(SparkleSeed + id);
}

void AddBody(engine::GameObject& root) {
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  engine::Vector2 size = CatRig::BodySize();
  box.SetSize({size.x - 2.0F * CatEdgeRadius, size.y - 2.0F * CatEdgeRadius});
  box.SetEdgeRadius(CatEdgeRadius);
  box.SetOffset(CatRig::BodyCenterOffset());
  box.SetSharedMaterial(CatMaterial);
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::BodyType::Dynamic);
  body.SetMass(WorldObjectTemplates::CatMass);
  // Upright keeps the face readable, and the limbs blend their poses in world terms.
  body.SetFreezeRotation(true);
  root.AddComponent<SandCollidersGenerator>();
  root.AddComponent<WaterCollider>().SetChangeLayerInWater(true);
}

void AddFaces(engine::GameObject& root, engine::GameObject& graphics) {
  std::vector<engine::GameObject*> faces;
  for (int i = 0; i <= static_cast<int>(CatFace::FaceType::Happy); ++i) {
    std::string name = std::string("cat_face_") + FaceName(static_cast<CatFace::FaceType>(i));
    engine::GameObject* face = graphics.FindChild(name);
    if (face == nullptr) engine::Log::Error("Cat rig has no face object {}", name);
    faces.push_back(face);
  }
  auto& catFace = root.AddComponent<CatFace>();
  catFace.SetFaces(std::move(faces));
  root.AddComponent<CatEffects>().SetCatFace(&catFace);
}

// Poses in degrees, counter-clockwise; the remaps are for motion up-right, down-right,
// down-left and up-left. Arms trail behind a climb and fly out sideways in a fall (higher
// would hide them behind the head); the tail swishes.
void AddLimbs(engine::GameObject& graphics, engine::Rigidbody2D& body) {
  struct LimbSetup {
    const char* part;
    CatLimb::Settings settings;
  };
  const LimbSetup limbs[] = {
      {"cat_arm_left", {&body, 8.0F, 3.0F, {0.0F, -6.0F, 0.0F, 4.0F}, 0.7F, {-20.0F, -100.0F, -80.0F, 10.0F}, false}},
      {"cat_arm_right", {&body, 8.0F, 3.0F, {0.0F, 6.0F, 0.0F, -4.0F}, 0.7F, {-10.0F, 80.0F, 100.0F, 20.0F}, false}},
      {"cat_tail", {&body, 6.0F, 4.0F, {-14.0F, 6.0F, -8.0F, 12.0F}, 0.5F, {25.0F, 40.0F, -30.0F, -20.0F}, true}},
  };
  for (const LimbSetup& limb : limbs) {
    engine::GameObject* part = graphics.FindChild(limb.part);
    if (part == nullptr) {
      engine::Log::Error("Cat rig has no limb {}", limb.part);
      continue;
    }
    part->AddComponent<CatLimb>().Configure(limb.settings);
  }
}

}  // namespace

std::shared_ptr<engine::Sprite> WorldObjectTemplates::LoadArt(const std::string& name, float pixelsPerUnit,
                                                              engine::Vector2 pivot) {
  std::string path = std::string(SANDCAT_GENERATED_DIR) + "/art/" + name + ".png";
  try {
    return std::make_shared<engine::Sprite>(engine::Image::LoadPng(path), pixelsPerUnit, pivot);
  } catch (const std::exception& ex) {
    engine::Log::Error("{}", ex.what());
    return nullptr;
  }
}

void WorldObjectTemplates::BuildCat(engine::GameObject& root) {
  engine::GameObject& graphics = root.CreateChild("Graphics");
  CatRig::Build(graphics);
  AddBody(root);
  AddFaces(root, graphics);
  AddLimbs(graphics, *root.GetComponent<engine::Rigidbody2D>());
}

void WorldObjectTemplates::BuildCatTarget(engine::GameObject& root, uint32_t id) {
  root.SetTag(Tags::GoalTarget);
  root.SetLayer(engine::PhysicsLayers::Target);
  BuildCat(root);
  root.AddComponent<TargetObject>().SetId(id);
  root.AddComponent<SimulatedWorldObject>().SetRigidbody2D(root.GetComponent<engine::Rigidbody2D>());
}

void WorldObjectTemplates::BuildGoalZone(engine::GameObject& root, uint32_t id, engine::Vector2 size) {
  auto& trigger = root.AddComponent<engine::BoxCollider2D>();
  trigger.SetSize(size);
  trigger.SetIsTrigger(true);
  // The marker spans the zone's width and sits on its floor; the rest of the zone is open air.
  float markerHeight = size.x * MarkerArtSize.y / MarkerArtSize.x;
  float floor = -size.y * 0.5F;
  engine::GameObject& marker = root.CreateChild("Marker");
  marker.transform().SetLocalPosition({0.0F, floor});
  AddSprite(marker, LoadArt("goal_zone", MarkerArtSize.x / size.x, {0.5F, 0.0F}), "Default", -20)
      .SetSize({size.x, markerHeight});

  AddSparkles(root, id, {-SparkleAreaFraction.x * size.x * 0.5F, floor + markerHeight * SparkleFloorFraction,
                         SparkleAreaFraction.x * size.x,
                         std::max(0.1F, markerHeight * SparkleAreaFraction.y - GoalZoneSparkles::Rise)});

  engine::GameObject& cat = root.CreateChild("Cat");
  cat.transform().SetLocalPosition({0.0F, floor + markerHeight * CushionHeightFraction});
  AddSprite(cat, LoadArt("goal_cat_resting", CatPixelsPerUnit, {0.5F, 0.0F}), "Default", -19);

  engine::GameObject& timer = root.CreateChild("Timer");
  timer.transform().SetLocalPosition({0.0F, size.y * 0.5F + TimerGap + TimerDiameter * 0.5F});
  engine::GameObject& background = timer.CreateChild("TimerBackground");
  AddSprite(background, LoadArt("radial_timer_background", TimerArtSize / TimerDiameter), "Effects", 0);
  // The timer switches its renderer to the radial fill itself.
  AddSprite(timer, LoadArt("radial_timer", TimerArtSize / TimerDiameter), "Effects", 1);
  auto& radialTimer = timer.AddComponent<SpriteRadialTimer>();
  radialTimer.SetBackground(&background);

  auto& zone = root.AddComponent<GoalZone>();
  zone.SetId(id);
  zone.SetCat(&cat);
  zone.SetRadialTimer(&radialTimer);
}

void WorldObjectTemplates::BuildExplosion(engine::GameObject& root) {
  AddSprite(root, LoadArt("explosion", ExplosionPixelsPerUnit), "Effects", 0);
  root.AddComponent<EffectFadeOut>().time = 0.5F;
}

void WorldObjectTemplates::Register(engine::Templates& templates) {
  templates.Register(CatTemplate, [] {
    auto root = std::make_unique<engine::GameObject>(CatTemplate);
    BuildCatTarget(*root, 0);
    return root;
  });
  templates.Register(GoalZoneTemplate, [] {
    auto root = std::make_unique<engine::GameObject>(GoalZoneTemplate);
    BuildGoalZone(*root, 0, DefaultGoalZoneSize);
    return root;
  });
  templates.Register(ExplosionTemplate, [] {
    auto root = std::make_unique<engine::GameObject>(ExplosionTemplate);
    BuildExplosion(*root);
    return root;
  });
}

}  // namespace game
