/*
 * Builds the sand world as components on one scene object, with the water display on a child of
 * it. The renderer comes first because the world and the sand display both take a pointer to it,
 * and the water display in turn takes the sand display. The returned pointers are borrowed: the
 * objects stay in the scene.
 */
#include "game/composition/sand_world_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_display.h"
#include "game/sand_view/sand_renderer.h"

namespace game {

SandWorldObjects SandWorldFactory::Create(engine::Scene& scene, const engine::Camera& mainCamera, bool lockstep,
                                          uint64_t seed) {
  SandWorldObjects objects;
  engine::GameObject& root = scene.CreateObject("SandWorld");
  objects.root = &root;
  objects.renderer = &root.AddComponent<SandRenderer>();
  // 16 x 8 world units about the origin: 20 cells per unit.
  objects.renderer->SetOutputRect({-8.0F, -4.0F, 16.0F, 8.0F});
  objects.world = &root.AddComponent<SandWorldPro>();
  // 320 cells over 16 units and 160 over 8 both give 20, so cells are square; change the grid and
  // the output rectangle together.
  objects.world->SetWorldSize(GridWidth, GridHeight);
  objects.world->SetRenderer(objects.renderer);
  objects.world->SetMainCamera(&mainCamera);
  objects.world->SetRandomSeed(seed);
  objects.world->CreateWorld(lockstep);

  objects.extensions = &root.AddComponent<SandExtensions>();
  objects.extensions->SetSandWorld(objects.world);
  objects.extensions->LoadCrackTexture();

  objects.display = &root.AddComponent<SandDisplay>();
  objects.display->SetSandRenderer(objects.renderer);
  engine::GameObject& water = root.CreateChild("WaterDisplay");
  water.AddComponent<WaterDisplay>().SetSandDisplay(objects.display);
  engine::Log::Info("Sand world of {} x {} cells created ({})", GridWidth, GridHeight,
                    lockstep ? "lockstep" : "threaded");
  return objects;
}

}  // namespace game
