/*
 * Assembles the placeable tools, the skull box, the exit portal and the blast effect in code.
 * Register stores one builder per name; running a builder makes an empty root and passes it to the
 * matching Build function, which adds pictures, colliders and last the behaviour component with
 * its numbers. Bomb, mine and skull box also receive the blast's builder, which SpawnEffect runs
 * when an effect is needed. Picture sizes follow one rule: art pixels divided by the wanted world
 * size give the pixels per unit.
 */
#include "game/tools/world/world_tool_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/objects/effect_fade_out.h"
#include "game/level/objects/simulated_world_object.h"
#include "game/level/objects/world_object_templates.h"
#include "game/sand_view/sand_colliders_generator.h"
#include "game/sand_view/water_collider.h"
#include "game/tools/tool_pick_up_collider.h"
#include "game/tools/world/attractor.h"
#include "game/tools/world/bomb.h"
#include "game/tools/world/entry_portal.h"
#include "game/tools/world/exit_portal.h"
#include "game/tools/world/mine.h"
#include "game/tools/world/skull_box.h"

namespace game {
namespace {

// Drawing order within "Default": reach displays under everything, portals under the cat (it
// passes into them), level bodies with the crates, tools on top.
constexpr int AttractorReachOrder = -30;
constexpr int BombReachOrder = -25;
constexpr int PortalOrder = -10;
constexpr int SkullBoxOrder = 20;
constexpr int MineOrder = 25;
constexpr int ToolOrder = 30;

// The pictures' pixel sizes (see content/art) and the parts of them that matter.
constexpr float BombArtPixels = 128.0F;
constexpr engine::Vector2 MineArtPixels{128.0F, 80.0F};
constexpr float AttractorArtPixels = 128.0F;
// Passed to AddSprite undivided as pixels per unit, so a reach picture is exactly one unit wide at
// scale 1 and its object's scale is the diameter shown.
constexpr float ReachArtPixels = 256.0F;
constexpr float PortalArtPixels = 128.0F;
// portal_exit.svg is 160 x 128 with the ring (96 px across) centred 96 px from its left edge.
constexpr float ExitRingPixels = 96.0F;
// The pivot is a fraction of the picture, 96 / 160 = 0.6 across and half way up, which puts the
// ring's centre on the object's origin. The portal then turns about its ring, not about the middle
// of the picture.
constexpr engine::Vector2 ExitArtPivot{96.0F / 160.0F, 0.5F};
constexpr float SkullBoxArtPixels = 96.0F;
constexpr float BlastArtPixels = 128.0F;

// The mine's body is its plate and dome, x 6 to 122 and y 24 to 74 of mine.svg (y down), so the
// flat bottom rests on the sand and the button sticks out above.
constexpr float MinePixelsPerUnit = MineArtPixels.x / WorldToolTemplates::MineWidth;
constexpr engine::Vector2 MineBodySize{116.0F / MinePixelsPerUnit, 50.0F / MinePixelsPerUnit};
// The body's middle is at y = (24 + 74) / 2 = 49 in the picture, 9 pixels below the picture's
// centre at 40. Art counts y downwards and the world upwards, so 40 - 49 = -9 pixels becomes an
// offset of about -0.05 units.
constexpr engine::Vector2 MineBodyOffset{0.0F, (MineArtPixels.y * 0.5F - 49.0F) / MinePixelsPerUnit};
// Raises the trigger towards the button. The pick-up disc, centred on the root, still fits inside
// it: 0.05 + 0.32 = 0.37, less than the trigger's 0.45. Check this sum when changing any of the
// three.
constexpr engine::Vector2 MineTriggerOffset{0.0F, 0.05F};
constexpr float MineMass = 0.5F;
constexpr float SkullBoxMass = 1.0F;
// Slightly inside the art's rounded corners, so a box resting on another looks like it touches.
constexpr float SkullBoxColliderFraction = 0.96F;

engine::SpriteRenderer& AddSprite(engine::GameObject& object, const std::string& art, float pixelsPerUnit, int order,
                                  engine::Vector2 pivot = {0.5F, 0.5F}) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(WorldObjectTemplates::LoadArt(art, pixelsPerUnit, pivot));
  renderer.SetSortingLayerName("Default");
  renderer.SetSortingOrder(order);
  return renderer;
}

// The child that the toolbox's finger test finds: a trigger, so it never pushes anything.
engine::GameObject& AddPickUpCollider(engine::GameObject& parent, float radius) {
  // A separate child because an object has a single layer, and the tools' roots are already on the
  // Tools layer. The radius is in the parent's units, so a scaled parent scales the disc as well.
  engine::GameObject& child = parent.CreateChild("PickUpCollider");
  child.SetLayer(engine::PhysicsLayers::PickUpCollider);
  auto& collider = child.AddComponent<engine::CircleCollider2D>();
  collider.SetRadius(radius);
  collider.SetIsTrigger(true);
  child.AddComponent<ToolPickUpCollider>();
  return child;
}

// Each call of the returned builder makes a new blast, so one tool's template can serve repeated
// explosions.
engine::Templates::Builder BlastTemplate() {
  return [] { return WorldToolTemplates::MakeBlast(); };
}

// Hot sparks thrown out of the flash, gone before it fades.
engine::ParticleSettings SparkSettings() {
  engine::ParticleSettings s;
  s.minLifetime = 0.25F;
  // Has to stay below BlastTime (0.45 against 0.5 seconds), because the sparks hang under the
  // blast's root and go when it removes itself.
  s.maxLifetime = 0.45F;
  s.minSpeed = 2.0F;
  s.maxSpeed = 4.5F;
  s.minSize = 0.04F;
  s.maxSize = 0.09F;
  s.radius = 0.15F;
  s.gravity = {0.0F, -4.0F};
  s.drag = 2.0F;
  s.startColor = {1.0F, 0.9F, 0.5F, 1.0F};
  // Alpha runs down to 0, so a spark fades out instead of vanishing at the end of its life.
  s.endColor = {1.0F, 0.45F, 0.1F, 0.0F};
  return s;
}

// The stored builder keeps the name as a pointer, not as a copy of the text, so the characters
// must outlive the templates; string constants do. The build step is a plain function pointer,
// which rules out lambdas with captures.
void RegisterBuilt(engine::Templates& templates, const char* name, void (*build)(engine::GameObject&)) {
  templates.Register(name, [name, build] {
    auto root = std::make_unique<engine::GameObject>(name);
    build(*root);
    return root;
  });
}

}  // namespace

void WorldToolTemplates::BuildBomb(engine::GameObject& root) {
  root.SetLayer(engine::PhysicsLayers::Tools);
  engine::GameObject& reach = root.CreateChild("ExplosionRadius");
  AddSprite(reach, "bomb_radius", ReachArtPixels, BombReachOrder);
  engine::GameObject& graphics = root.CreateChild("Graphics");
  AddSprite(graphics, "bomb", BombArtPixels / BombSize, ToolOrder);
  AddPickUpCollider(root, PickUpRadius);
  auto& bomb = root.AddComponent<Bomb>();
  bomb.SetExplosionRadius(BombExplosionRadius);
  bomb.SetExplosionTemplate(BlastTemplate());
  // The bomb gets the reach picture's transform, not its renderer: being one unit wide, the
  // picture is sized through its scale.
  bomb.SetExplosionRadiusDisplay(&reach.transform());
}

void WorldToolTemplates::BuildMine(engine::GameObject& root) {
  root.SetLayer(engine::PhysicsLayers::Tools);
  engine::GameObject& graphics = root.CreateChild("Graphics");
  AddSprite(graphics, "mine", MinePixelsPerUnit, MineOrder);
  // The body first: the sand colliders follow the first collider of the object.
  auto& body = root.AddComponent<engine::BoxCollider2D>();
  body.SetSize(MineBodySize);
  body.SetOffset(MineBodyOffset);
  auto& trigger = root.AddComponent<engine::CircleCollider2D>();
  trigger.SetRadius(MineTriggerRadius);
  trigger.SetOffset(MineTriggerOffset);
  trigger.SetIsTrigger(true);
  auto& rigidbody = root.AddComponent<engine::Rigidbody2D>();
  rigidbody.SetMass(MineMass);
  // Button up, whatever the slope it lands on.
  rigidbody.SetFreezeRotation(true);
  root.AddComponent<SandCollidersGenerator>();
  AddPickUpCollider(root, PickUpRadius);
  auto& mine = root.AddComponent<Mine>();
  mine.SetRigidbody2D(&rigidbody);
  mine.SetVerticalForce(MineVerticalForce);
  mine.SetHorizontalForce(MineHorizontalForce);
  mine.SetExplosionRadius(MineExplosionRadius);
  mine.SetExplosionTemplate(BlastTemplate());
}

void WorldToolTemplates::BuildEntryPortal(engine::GameObject& root) {
  root.SetLayer(engine::PhysicsLayers::Tools);
  engine::GameObject& graphics = root.CreateChild("Graphics");
  AddSprite(graphics, "portal_entry", PortalArtPixels / PortalSize, PortalOrder);
  auto& trigger = root.AddComponent<engine::CircleCollider2D>();
  trigger.SetRadius(PortalTriggerRadius);
  trigger.SetIsTrigger(true);
  AddPickUpCollider(root, PickUpRadius);
  root.AddComponent<EntryPortal>();
}

void WorldToolTemplates::BuildAttractor(engine::GameObject& root) {
  root.SetLayer(engine::PhysicsLayers::Tools);
  // Grown to its reach from the start, so the first drag already shows the disc it will pull;
  // the device itself and its pick-up disc keep their own size inside.
  root.transform().SetLocalScale({AttractorRadius, AttractorRadius});
  engine::GameObject& reach = root.CreateChild("RadiusDisplay");
  AddSprite(reach, "attractor_radius", ReachArtPixels, AttractorReachOrder);
  engine::GameObject& device = root.CreateChild("Graphics");
  // Cancels the root's scale, 3 x 1/3 = 1, so AttractorSize and PickUpRadius below keep their
  // meaning in world units.
  device.transform().SetLocalScale({1.0F / AttractorRadius, 1.0F / AttractorRadius});
  AddSprite(device, "attractor", AttractorArtPixels / AttractorSize, ToolOrder);
  // Hung under the device rather than the root, where the scale of 3 would widen the disc from
  // 0.32 to 0.96.
  AddPickUpCollider(device, PickUpRadius);
  auto& attractor = root.AddComponent<Attractor>();
  attractor.SetRadius(AttractorRadius);
  attractor.SetAttractInterval(AttractorInterval);
}

void WorldToolTemplates::BuildSkullBox(engine::GameObject& root) {
  // The picture sits on the root itself, without a Graphics child, so scaling the root scales the
  // picture and the collider together, and the blast with them through ScaledExplosionRadius.
  AddSprite(root, "skull_box", SkullBoxArtPixels / SkullBoxSize, SkullBoxOrder);
  // 0.6 x 0.96 = 0.576, which leaves a rim of 0.012 units of art outside the collider on each
  // side.
  float side = SkullBoxSize * SkullBoxColliderFraction;
  root.AddComponent<engine::BoxCollider2D>().SetSize({side, side});
  auto& rigidbody = root.AddComponent<engine::Rigidbody2D>();
  rigidbody.SetMass(SkullBoxMass);
  // Frozen while the level is shaped, like the level's other bodies.
  root.AddComponent<SimulatedWorldObject>().SetRigidbody2D(&rigidbody);
  root.AddComponent<SandCollidersGenerator>();
  root.AddComponent<WaterCollider>().SetChangeLayerInWater(true);
  auto& box = root.AddComponent<SkullBox>();
  box.SetExplosionRadius(SkullBoxExplosionRadius);
  box.SetExplosionTemplate(BlastTemplate());
}

void WorldToolTemplates::BuildExitPortal(engine::GameObject& root, engine::Vector2 moveOffset, float moveTime,
                                         float rotationTime) {
  // The ring and the move target are siblings, so turning the ring does not swing the target
  // around with it.
  engine::GameObject& rotation = root.CreateChild("Rotation");
  AddSprite(rotation, "portal_exit", ExitRingPixels / PortalSize, PortalOrder, ExitArtPivot);
  engine::GameObject& moveTarget = root.CreateChild("MoveTarget");
  // A local position, so the offset is measured from the portal in the root's own scale and
  // rotation. The default zero offset puts the target on the portal itself.
  moveTarget.transform().SetLocalPosition(moveOffset);
  auto& portal = root.AddComponent<ExitPortal>();
  portal.SetRotationContainer(&rotation.transform());
  portal.SetMoveTarget(&moveTarget.transform());
  portal.SetMoveTime(moveTime);
  portal.SetRotationTime(rotationTime);
}

void WorldToolTemplates::BuildBlast(engine::GameObject& root) {
  auto& flash = root.AddComponent<engine::SpriteRenderer>();
  // 128 pixels at 128 pixels per unit make the flash one unit wide, so the scale given to
  // SpawnEffect is directly its width in units.
  flash.SetSprite(WorldObjectTemplates::LoadArt("explosion", BlastArtPixels));
  flash.SetSortingLayerName("Effects");
  root.AddComponent<EffectFadeOut>().time = BlastTime;
  engine::GameObject& sparks = root.CreateChild("Sparks");
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  particles.settings = SparkSettings();
  particles.burstOnStart = 16;
  particles.SetSortingLayerName("Effects");
}

std::unique_ptr<engine::GameObject> WorldToolTemplates::MakeBlast() {
  auto root = std::make_unique<engine::GameObject>("Blast");
  BuildBlast(*root);
  return root;
}

void WorldToolTemplates::Register(engine::Templates& templates) {
  RegisterBuilt(templates, BombTemplate, &BuildBomb);
  RegisterBuilt(templates, MineTemplate, &BuildMine);
  RegisterBuilt(templates, PortalTemplate, &BuildEntryPortal);
  RegisterBuilt(templates, AttractorTemplate, &BuildAttractor);
  RegisterBuilt(templates, SkullBoxTemplate, &BuildSkullBox);
  // BuildExitPortal has further parameters, and a function pointer does not carry their defaults.
  // The lambda fills them in and, having no captures, converts to the pointer RegisterBuilt takes.
  // Portals made from this template therefore start without a path or a rotation time.
  RegisterBuilt(templates, ExitPortalTemplate, [](engine::GameObject& root) { BuildExitPortal(root); });
}

engine::GameObject* WorldToolTemplates::SpawnEffect(const engine::Templates::Builder& effectTemplate,
                                                    engine::Container* container, engine::Scene& scene,
                                                    engine::Vector2 position, float scale) {
  if (!effectTemplate) return nullptr;
  std::unique_ptr<engine::GameObject> effect = effectTemplate();
  // The reference outlives the moves below: they hand over the pointer, while the object stays
  // where it is. Placing and scaling come first so that the effect enters the scene already in its
  // final pose.
  engine::Transform& t = effect->transform();
  t.SetLocalPosition(position);
  t.SetLocalRotation(0.0F);
  t.SetLocalScale({scale, scale});
  // Instantiating through the container lets the effect's components be injected; the plain Add
  // below is the fallback for callers without one.
  if (container != nullptr) return &container->Instantiate(std::move(effect), scene);
  return &scene.Add(std::move(effect));
}

}  // namespace game
