/*
 * Turns groups of level objects into grains by way of a rendered picture. ConvertContainer sorts
 * the sprites by flags and hands each group to Convert, which aims the camera at the grid, renders
 * the group and creates one grain per visible pixel. The order of the passes decides who gets a
 * contested cell, and the source objects are destroyed once their pixels are read.
 */
#include "game/sand_view/view_to_sand_converter.h"

#include <mutex>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"

namespace game {
namespace {

// One round of conversion: the exact flags to look for, and the grain type and flammability they
// produce.
struct Pass {
  SandSpriteFlags flags;
  GrainType type;
  bool flammable;
};

// Earlier passes win where sprites overlap: grains only go into free cells.
constexpr Pass Passes[] = {
    {SandSpriteFlags::Pinned, GrainType::Pinned, false},
    {SandSpriteFlags::Pinned | SandSpriteFlags::Flammable, GrainType::Pinned, true},
    {SandSpriteFlags::Static, GrainType::Static, false},
    {SandSpriteFlags::Water, GrainType::Water, false},
    {SandSpriteFlags::Lava, GrainType::Lava, false},
};

// Takes the children along, since a child left on its old layer would be missing from the picture.
void MoveToLayer(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (size_t i = 0; i < object.ChildCount(); ++i) MoveToLayer(object.Child(i), layer);
}

}  // namespace

// Flags are compared as a whole, not bit by bit: Pinned | Flammable is 5, so the plain Pinned pass
// (1) skips it. Objects already marked for destruction are left out.
std::vector<engine::GameObject*> ViewToSandConverter::GetSandSpritesWithFlags(
    SandSpriteFlags flags, const std::vector<SandSprite*>& sandSprites) {
  std::vector<engine::GameObject*> objects;
  for (SandSprite* sprite : sandSprites)
    if (sprite != nullptr && !sprite->gameObject().DestroyRequested() && sprite->Flags() == flags)
      objects.push_back(&sprite->gameObject());
  return objects;
}

void ViewToSandConverter::ConvertContainer(engine::GameObject& sandContainer) {
  std::vector<SandSprite*> sandSprites = sandContainer.GetComponentsInChildren<SandSprite>();
  for (const Pass& pass : Passes) Convert(GetSandSpritesWithFlags(pass.flags, sandSprites), pass.type, pass.flammable);
  scene().Destroy(sandContainer);
}

void ViewToSandConverter::SetupCamera() {
  // The view covers exactly the grid, one pixel per cell.
  const auto& corners = _sandWorld->Renderer()->OutputWorldCorners();
  engine::Rect world{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  _camera.Setup(world, _sandWorld->WorldWidth(), _sandWorld->WorldHeight());
}

void ViewToSandConverter::Convert(const std::vector<engine::GameObject*>& objects, GrainType grainType,
                                  bool flammable) {
  // Returning here leaves the objects undestroyed by this call.
  if (objects.empty() || _sandWorld == nullptr) return;
  SetupCamera();
  for (engine::GameObject* object : objects) MoveToLayer(*object, ConversionLayer);
  engine::Image picture = _camera.Render(objects);
  int width = _camera.Width();
  int height = _camera.Height();
  for (int px = 0; px < width; ++px)
    for (int py = 0; py < height; ++py) {
      engine::Color32 pixel = picture.AtBottomUp(px, py);
      if (pixel.a == 0) continue;
      // Alpha is forced to 1, so a half-transparent edge pixel still becomes an opaque grain.
      engine::Color colour{pixel.r / 255.0F, pixel.g / 255.0F, pixel.b / 255.0F, 1.0F};
      // Each creation takes the lock itself, so the simulation keeps ticking between grains.
      if (!_sandWorld->CreateGrain(px, py, colour, false, grainType) || !flammable) continue;
      std::lock_guard lock(SandWorldPro::syncLock);
      // The lock was free for a moment after the creation, so the grain may have moved on; the
      // cell is looked up and checked again.
      Cell* cell = _sandWorld->GetCell(px, py);
      if (cell != nullptr && cell->Taken()) cell->Grain()->SetFlammable(true);
    }
  for (engine::GameObject* object : objects) scene().Destroy(*object);
}

}  // namespace game
