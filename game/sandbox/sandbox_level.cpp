/*
 * Supplies what the sandbox's scene is made of: terrain shapes with a pool, crate and cat bodies,
 * and water that fits its basin. The terrain is a detached tree whose children carry flags for the
 * kind of grain they stand for. FillPools works on the grid instead, so it is of use only once the
 * water exists as grains. The crate and the cat are put together completely, with the same set of
 * physics and sand components, before the container places them in the scene.
 */
#include "game/sandbox/sandbox_level.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_shape.h"
#include "game/level/objects/cat_rig.h"
#include "game/level/objects/tags.h"
#include "game/level/objects/target_object.h"
#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_colliders_generator.h"
#include "game/sand_view/sand_sprite.h"
#include "game/sand_view/water_collider.h"

namespace game {
namespace {

// Sets both the collider and the scale of the picture, so the two stay the same size.
constexpr float CrateSize = 0.6F;

engine::GameObject& AddShape(engine::GameObject& container, const char* name, std::vector<engine::Vector2> points,
                             SandSpriteFlags flags) {
  engine::GameObject& o = container.CreateChild(name);
  o.AddComponent<SandSprite>(flags, true);
  o.AddComponent<engine::SpriteShapeController>().SetPoints(std::move(points));
  return o;
}

void AddPool(engine::GameObject& container, engine::Rect area, SandSpriteFlags flags, engine::Color32 colour) {
  engine::GameObject& o = container.CreateChild("pool");
  o.AddComponent<SandSprite>(flags);
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  // One pixel per cell; a slight wave of shades so the water does not look flat.
  int w = static_cast<int>(area.width * 20.0F);
  int h = static_cast<int>(area.height * 20.0F);
  engine::Image image(w, h, colour);
  // One pixel in seven along a row is darker, and each row shifts the pattern by three: x = 0, 7,
  // 14 in row 0, then 3, 10, 17 in row 1. A red of 60 becomes 55 there and a green of 130 becomes
  // 123.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x * 3 + y * 5) % 7 == 0) image.At(x, y) = {static_cast<uint8_t>(colour.r * 0.92F), static_cast<uint8_t>(colour.g * 0.95F), colour.b, colour.a};
  sprite.SetSprite(std::make_shared<engine::Sprite>(std::move(image), 20.0F));
  o.transform().SetPosition(area.Center());
}

// The offset is for a body whose middle is not the object's origin, as with the cat; the crate
// leaves it at zero.
void MakeBody(engine::GameObject& object, engine::Vector2 colliderSize, engine::Vector2 colliderOffset = {}) {
  auto& box = object.AddComponent<engine::BoxCollider2D>();
  box.SetSize(colliderSize);
  box.SetOffset(colliderOffset);
  object.AddComponent<engine::Rigidbody2D>();
  object.AddComponent<SandCollidersGenerator>();
  object.AddComponent<WaterCollider>().SetChangeLayerInWater(true);
}

// How far beyond the water's own extent the fill may reach: enough for sloping walls, too little
// to flood the field through a gap.
constexpr int PoolFillMargin = 12;

}  // namespace

// Spreads water from the grains already there into the empty cells beside and below them, closing
// the gaps a rectangular pool leaves against sloping walls. Returns the number of grains added, 0
// when there is no water. Takes the world's lock itself.
int SandboxLevel::FillPools(SandWorldPro& world) {
  std::scoped_lock lock(SandWorldPro::syncLock);
  struct Spot {
    int x, y;
    engine::Color32 colour;
  };
  std::vector<Spot> frontier;
  // The bounds start inside out, so the first water cell found sets them. They span all the water
  // together: two pools share one box, and the ground between them lies within reach.
  int low = world.WorldWidth(), high = -1, bottom = world.WorldHeight(), top = -1;
  for (int y = 0; y < world.WorldHeight(); ++y)
    for (int x = 0; x < world.WorldWidth(); ++x) {
      Cell* cell = world.GetCell(x, y);
      if (!cell->Taken() || cell->Type() != GrainType::Water) continue;
      frontier.push_back({x, y, cell->Pixel()});
      low = std::min(low, x);
      high = std::max(high, x);
      bottom = std::min(bottom, y);
      top = std::max(top, y);
    }
  int added = 0;
  // Sideways and down only: water never rises above its own surface.
  while (!frontier.empty()) {
    // Taken from the back, so one branch is followed to its end before the next. The order does
    // not matter for the limits, which are fixed before the spreading starts.
    Spot at = frontier.back();
    frontier.pop_back();
    for (engine::Vector2Int next : {engine::Vector2Int{at.x - 1, at.y}, {at.x + 1, at.y}, {at.x, at.y - 1}}) {
      // With water from x = 100 to 140 the fill may reach 88 to 152. No upper limit is needed,
      // since no step goes up.
      if (next.x < low - PoolFillMargin || next.x > high + PoolFillMargin || next.y < bottom - PoolFillMargin) continue;
      Cell* cell = world.GetCell(next.x, next.y);
      // Null is a cell off the grid. Taken cells, terrain as well as water, stop the spread, which
      // is what makes the basin's walls hold.
      if (cell == nullptr || cell->Taken()) continue;
      if (!world.CreateGrain(next.x, next.y, at.colour.ToColor(), false, GrainType::Water)) continue;
      ++added;
      // The new grain passes on the colour it was given, so the shades of the first water carry
      // into the gaps.
      frontier.push_back({next.x, next.y, at.colour});
    }
  }
  return added;
}

std::shared_ptr<engine::Sprite> SandboxLevel::LoadArt(const std::string& name, float pixelsPerUnit) {
  return engine::Sprite::TryLoad(std::string(SANDCAT_GENERATED_DIR) + "/art/" + name + ".png", pixelsPerUnit);
}

// The caller owns the tree, which is not in any scene yet.
std::unique_ptr<engine::GameObject> SandboxLevel::BuildTerrain() {
  auto container = std::make_unique<engine::GameObject>("SandboxTerrain");
  // Rolling ground across the whole width with a basin on the right, traced right to left.
  std::vector<engine::Vector2> ground{{-8.6F, -4.6F}, {8.6F, -4.6F}, {8.6F, -1.4F}, {7.4F, -1.2F}, {6.6F, -1.3F},
                                      {6.2F, -2.9F},  {5.2F, -3.2F}, {3.6F, -3.1F}, {2.9F, -1.6F}, {1.8F, -1.1F},
                                      {0.4F, -1.5F},  {-1.2F, -1.0F}, {-2.8F, -1.7F}, {-4.4F, -1.2F}, {-6.2F, -0.8F},
                                      {-8.6F, -1.3F}};
  AddShape(*container, "ground", ground, SandSpriteFlags::Pinned);
  AddShape(*container, "island", {{-6.2F, 1.0F}, {-3.0F, 0.9F}, {-2.6F, 1.6F}, {-3.6F, 2.1F}, {-5.6F, 2.0F}},
           SandSpriteFlags::Pinned | SandSpriteFlags::Flammable);
  // The rectangle's top, -3.1 + 1.5 = -1.6, is level with the basin's left rim at (2.9, -1.6).
  // There it starts 0.4 units from the rim, 8 cells at 20 to the unit, which is within FillPools'
  // margin of 12.
  AddPool(*container, {3.3F, -3.1F, 2.9F, 1.5F}, SandSpriteFlags::Water, {60, 130, 230, 255});
  return container;
}

engine::GameObject& SandboxLevel::SpawnCrate(engine::Container& container, engine::Scene& scene,
                                              engine::Vector2 position) {
  auto object = std::make_unique<engine::GameObject>("Crate");
  object->transform().SetPosition(position);
  auto& sprite = object->AddComponent<engine::SpriteRenderer>();
  // 96 / 0.6 = 160 pixels per unit, so a picture 96 pixels wide comes out exactly as wide as the
  // collider.
  sprite.SetSprite(LoadArt("crate", 96.0F / CrateSize));
  sprite.SetSortingOrder(20);
  MakeBody(*object, {CrateSize, CrateSize});
  // Ownership passes on here with every component in place; the caller gets only a reference.
  return container.Instantiate(std::move(object), scene);
}

engine::GameObject& SandboxLevel::SpawnCat(engine::Container& container, engine::Scene& scene,
                                            engine::Vector2 position) {
  auto object = std::make_unique<engine::GameObject>("Cat");
  object->transform().SetPosition(position);
  CatRig::Build(*object);
  // The collider comes from the rig's own size and offset, so a change to the cat's shape belongs
  // in CatRig.
  MakeBody(*object, CatRig::BodySize(), CatRig::BodyCenterOffset());
  // The level's target, so mines throw it and portals send it on.
  object->SetTag(Tags::GoalTarget);
  object->AddComponent<TargetObject>();
  return container.Instantiate(std::move(object), scene);
}

}  // namespace game
