/*
 * Turns a LevelTemplate into a tree of game objects under one root, which the caller owns. Sand
 * shapes go through BuildSand and become either a picture filled here or a sprite shape; goals,
 * closed areas, cats, crates and the rest become placed children with their components. The Level
 * component is added last and is handed the tools and pointers to the containers. Values are used
 * as they come, so the template has to be checked beforehand.
 */
#include "game/level/level_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_shape.h"
#include "game/level/level.h"
#include "game/level/objects/closed_area_view.h"
#include "game/level/objects/exit_portal_motion.h"
#include "game/level/objects/level_mission_star_collectible.h"
#include "game/level/objects/simulated_world_object.h"
#include "game/level/objects/world_object_templates.h"
#include "game/sand_view/sand_colliders_generator.h"
#include "game/sand_view/sand_sprite.h"
#include "game/sand_view/water_collider.h"

namespace game {
namespace {

// Level pictures are drawn at one pixel per cell.
constexpr float PixelsPerUnit = 20.0F;

// Even-odd test: counts the edges crossed by a ray going right from p, and an odd count means
// inside. Starting j at the last point includes the closing edge. An empty polygon gives false, as
// the loop never runs.
bool Inside(const std::vector<engine::Vector2>& polygon, engine::Vector2 p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    engine::Vector2 a = polygon[i];
    engine::Vector2 b = polygon[j];
    // The first test is false for a horizontal edge, so the division never meets a zero height.
    // For a square from 0 to 2 and p (1, 1), the right edge crosses at x 2 and toggles, the left
    // one at x 0 does not: one crossing, inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// A plain block of one colour: the outline filled at one pixel per cell, sampled at pixel centres
// so the converter sees exactly the cells the outline covers.
void AddColouredShape(engine::GameObject& container, const LevelTemplate::SandShape& shape) {
  // The bounds start from the first point, so the outline must not be empty.
  float minX = shape.points[0].x, maxX = minX, minY = shape.points[0].y, maxY = minY;
  for (engine::Vector2 p : shape.points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Rounds outwards to whole pixels so that no part of the outline is cut off: x from 0.12 to 0.33
  // is 2.4 to 6.6 pixels, giving left 2 and a width of 7 - 2 = 5.
  int left = engine::math::ClampToInt(std::floor(minX * PixelsPerUnit));
  int bottom = engine::math::ClampToInt(std::floor(minY * PixelsPerUnit));
  int w = engine::math::ClampToInt(std::ceil(maxX * PixelsPerUnit)) - left;
  int h = engine::math::ClampToInt(std::ceil(maxY * PixelsPerUnit)) - bottom;
  // A flat outline lying exactly on a pixel line has no width or height and gets no object.
  if (w <= 0 || h <= 0) return;
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      engine::Vector2 centre{(static_cast<float>(left + x) + 0.5F) / PixelsPerUnit,
                             (static_cast<float>(bottom + y) + 0.5F) / PixelsPerUnit};
      // y counts up from the bottom while the rows are filled from the last one back: with h 5, y
      // 0 goes to row 4.
      if (Inside(shape.points, centre)) image.At(x, h - 1 - y) = *shape.color;
    }
  engine::GameObject& o = container.CreateChild(shape.name);
  o.AddComponent<SandSprite>(shape.flags);
  o.AddComponent<engine::SpriteRenderer>().SetSprite(
      std::make_shared<engine::Sprite>(std::move(image), PixelsPerUnit, engine::Vector2{0.0F, 0.0F}));
  // Uses the rounded corner, not the outline's own minimum, so the pixels lie where they were
  // sampled: left 2 puts the object at x 0.1 although the outline begins at 0.12.
  o.transform().SetPosition({static_cast<float>(left) / PixelsPerUnit, static_cast<float>(bottom) / PixelsPerUnit});
}

void AddCrate(engine::GameObject& root, const LevelTemplate::Crate& crate, int index) {
  engine::GameObject& o = root.CreateChild("Crate" + std::to_string(index));
  o.transform().SetPosition(crate.position);
  o.transform().SetRotation(crate.rotation);
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  // The divisor keeps the picture in step with the collider below: size 1.2 gives 80 pixels per
  // unit, and 96 pixels then span 1.2 units. A size of zero must not get here.
  sprite.SetSprite(WorldObjectTemplates::LoadArt("crate", 96.0F / crate.size));
  sprite.SetSortingOrder(20);
  o.AddComponent<engine::BoxCollider2D>().SetSize({crate.size, crate.size});
  auto& body = o.AddComponent<engine::Rigidbody2D>();
  // The body is added first because the simulated object is given a pointer to it.
  o.AddComponent<SimulatedWorldObject>().SetRigidbody2D(&body);
  o.AddComponent<SandCollidersGenerator>();
  o.AddComponent<WaterCollider>().SetChangeLayerInWater(true);
}

}  // namespace

void LevelBuilder::BuildSand(engine::GameObject& container, const std::vector<LevelTemplate::SandShape>& shapes) {
  for (const LevelTemplate::SandShape& shape : shapes) {
    // A shape with its own colour gets its pixels now. The others receive only their points, and
    // Level::Initialize applies the theme before converting them.
    if (shape.color) {
      AddColouredShape(container, shape);
      continue;
    }
    engine::GameObject& o = container.CreateChild(shape.name);
    o.AddComponent<SandSprite>(shape.flags, true);
    o.AddComponent<engine::SpriteShapeController>().SetPoints(shape.points);
  }
}

std::unique_ptr<engine::GameObject> LevelBuilder::Build(const LevelTemplate& level,
                                                        const engine::Templates& templates) {
  auto root = std::make_unique<engine::GameObject>(level.name);
  engine::GameObject& sand = root->CreateChild(SandContainerName);
  BuildSand(sand, level.sand);
  // Made even when there are no goals, so the Level gets a real container; the closed areas'
  // container is made only when needed.
  engine::GameObject& finishes = root->CreateChild(FinishesContainerName);
  for (const LevelTemplate::Goal& goal : level.goals) {
    engine::GameObject& zone = finishes.CreateChild("GoalZone" + std::to_string(goal.id));
    zone.transform().SetPosition(goal.position);
    WorldObjectTemplates::BuildGoalZone(zone, goal.id, goal.size);
  }
  engine::GameObject* closed = nullptr;
  if (!level.closedAreas.empty()) {
    closed = &root->CreateChild(ClosedAreaContainerName);
    for (const auto& outline : level.closedAreas) {
      engine::GameObject& area = closed->CreateChild("ClosedArea");
      auto& collider = area.AddComponent<engine::PolygonCollider2D>();
      // Level::PointInClosedArea tests points against these colliders; as triggers they mark a
      // region and are no solid walls.
      collider.SetIsTrigger(true);
      collider.SetPoints(outline);
      ClosedAreaView::Build(area, outline);
    }
  }
  for (const LevelTemplate::Cat& cat : level.cats) {
    engine::GameObject& o = root->CreateChild("Cat");
    o.transform().SetPosition(cat.position);
    WorldObjectTemplates::BuildCatTarget(o, cat.id);
    // Mirrors the first child alone, leaving the cat's own transform as it is. Negating the
    // absolute value makes the result the same whatever the sign was: 0.8 and -0.8 both become
    // -0.8.
    if (cat.look < 0.0F && o.ChildCount() > 0) {
      engine::Transform& graphics = o.Child(0).transform();
      engine::Vector2 scale = graphics.LocalScale();
      graphics.SetLocalScale({-std::fabs(scale.x), scale.y});
    }
  }
  for (size_t i = 0; i < level.crates.size(); ++i) AddCrate(*root, level.crates[i], static_cast<int>(i));
  if (level.exitPortal) {
    engine::GameObject& exit = root->AddChild(templates.Build(ExitPortalTemplate));
    exit.transform().SetPosition(level.exitPortal->position);
    exit.transform().SetRotation(level.exitPortal->rotation);
    auto* motion = exit.GetComponent<ExitPortalMotion>();
    // The template is looked up by name, so one of the wrong kind shows up only here. The throw
    // releases the half-built tree through root.
    if (motion == nullptr) throw std::logic_error("Template ExitPortal makes no exit portal");
    motion->SetMotion(level.exitPortal->moveOffset, level.exitPortal->moveTime, level.exitPortal->rotationTime);
  }
  for (const LevelTemplate::SkullBox& box : level.skullBoxes) {
    engine::GameObject& skull = root->AddChild(templates.Build(SkullBoxTemplate));
    skull.transform().SetPosition(box.position);
  }
  if (level.star) {
    engine::GameObject& star = root->CreateChild(LevelMissionStarCollectible::TemplateName);
    star.transform().SetPosition(level.star->position);
    LevelMissionStarCollectible::Build(star);
  }
  // Sits on the root because Level::Initialize searches its own object's children for simulated
  // bodies, such as the crates.
  auto& component = root->AddComponent<Level>();
  component.SetTools(level.tools);
  // The tree owns the containers; the Level just points to them, and closed may be null.
  component.SetContainers(&sand, &finishes, closed);
  return root;
}

}  // namespace game
