// The costs of coupling the level to the sand: converting a full level's sprites into grains,
// and the sand colliders of ten bodies in one frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_shape.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_colliders_generator.h"
#include "game/sand_view/sand_renderer.h"
#include "game/sand_view/sand_sprite.h"
#include "game/sand_view/view_to_sand_converter.h"

namespace {

using engine::Color32;

// The game's grid: 320 x 160 cells over 16 x 8 units about the origin.
struct LevelWorld {
  // The grid measures 320 / 16 = 20 cells to a unit, so one cell is 0.05 units wide and high.
  // Size, renderer and seed are all set before CreateWorld, and the fixed seed keeps the world's
  // random draws comparable between runs.
  LevelWorld() {
    renderer.SetOutputRect({-8.0F, -4.0F, 16.0F, 8.0F});
    world.SetWorldSize(320, 160);
    world.SetRenderer(&renderer);
    world.SetRandomSeed(1);
    world.CreateWorld(true);
  }
  // Declared before the world, which is handed its address: members are destroyed in reverse
  // order, so the renderer outlives the world.
  game::SandRenderer renderer;
  game::SandWorldPro world;
};

std::shared_ptr<engine::SpriteShapeProfile> SpeckledProfile() {
  auto profile = std::make_shared<engine::SpriteShapeProfile>();
  auto fill = std::make_shared<engine::Image>(32, 32);
  // Red runs from 110 to 139 in a repeating pattern, so neighbouring fill pixels differ. At (3, 2)
  // the sum is 21 + 26 = 47, 47 % 30 is 17 and red becomes 127.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      fill->At(x, y) = {static_cast<uint8_t>(110 + (x * 7 + y * 13) % 30), 80, 45, 255};
  profile->fill = fill;
  profile->edge = std::make_shared<engine::Image>(64, 10, Color32{70, 170, 60, 255});
  return profile;
}

// Rolling terrain over the lower half, a floating island, a pool of water and one of lava.
void BuildLevel(engine::GameObject& container, const std::shared_ptr<engine::SpriteShapeProfile>& profile) {
  // The points come by value and are moved into the shape, so a caller's list such as `ground` is
  // copied and stays intact.
  auto addShape = [&](std::vector<engine::Vector2> points, game::SandSpriteFlags flags) {
    engine::GameObject& o = container.CreateChild("terrain");
    o.AddComponent<game::SandSprite>(flags, true);
    auto& shape = o.AddComponent<engine::SpriteShapeController>();
    shape.SetPoints(std::move(points));
    shape.SetProfile(profile);
  };
  // The outline starts with the two bottom corners from left to right, and the loop then adds the
  // surface from x = 8 back to x = -8. Going back that way closes the shape without crossing
  // itself. The corners lie half a unit outside the 16 x 8 view, so the terrain covers its bottom
  // edge.
  std::vector<engine::Vector2> ground{{-8.5F, -4.5F}, {8.5F, -4.5F}};
  for (int i = 16; i >= -16; --i)
    ground.push_back({i * 0.5F, -0.5F + 0.6F * std::sin(i * 0.7F)});
  addShape(ground, game::SandSpriteFlags::Pinned);
  addShape({{-5, 1}, {-2, 1.2F}, {-2.5F, 2.5F}, {-4.5F, 2.2F}}, game::SandSpriteFlags::Pinned |
                                                                     game::SandSpriteFlags::Flammable);
  auto addPool = [&](game::SandSpriteFlags flags, engine::Vector2 at, Color32 colour) {
    engine::GameObject& o = container.CreateChild("pool");
    o.AddComponent<game::SandSprite>(flags);
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    // The 20 given with the image equals the grid's 20 cells per unit.
    sprite.SetSprite(std::make_shared<engine::Sprite>(engine::Image(60, 30, colour), 20.0F));
    o.transform().SetPosition(at);
  };
  addPool(game::SandSpriteFlags::Water, {3.0F, 0.6F}, {40, 110, 230, 255});
  addPool(game::SandSpriteFlags::Lava, {6.0F, 0.6F}, {250, 120, 20, 255});
}

// Only ConvertContainer is timed. Emptying the map, building the sprites, ending the frame and
// counting grains all happen while the clock is paused, so a step added here has to go on the
// right side of the pause.
void BM_ConvertLevel(benchmark::State& state) {
  LevelWorld level;
  engine::Scene scene;
  auto& converter = scene.CreateObject("converter").AddComponent<game::ViewToSandConverter>();
  converter.SetSandWorld(&level.world);
  // Built once and shared by the terrain shapes of every round.
  auto profile = SpeckledProfile();
  int grains = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each round starts from an empty map; otherwise the grains of the round before would still
    // fill the cells being converted into.
    level.world.ClearMap();
    engine::GameObject& container = scene.CreateObject("level");
    BuildLevel(container, profile);
    state.ResumeTiming();
    converter.ConvertContainer(container);
    state.PauseTiming();
    scene.EndFrame();
    // Reset in each round, so the counter reports the grains of one level, the last one converted,
    // and not a sum over the rounds.
    grains = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 320; ++x) grains += level.world.GetCell(x, y)->Taken() ? 1 : 0;
    state.ResumeTiming();
  }
  state.counters["grains"] = grains;
}
BENCHMARK(BM_ConvertLevel)->Unit(benchmark::kMillisecond);

void BM_SandColliders(benchmark::State& state) {
  LevelWorld level;
  engine::Scene scene;
  engine::PhysicsWorld physics(scene);
  engine::Container container;
  // The world is bound before the first Instantiate call below, which goes through this container.
  container.BindInstance(level.world);
  // Settled terrain with a bumpy surface under ten bodies, and a lid of terrain above them.
  std::vector<game::GrainData> terrain;
  for (int x = 0; x < 320; ++x) {
    // The cast cuts towards zero, so the surface lies between rows 56 and 64: at x = 8 the sine
    // term is 4.99, which becomes 4 and gives 64. A body centred on height 0 is 12 cells tall and
    // covers rows 74 to 86, clear of both this surface and the lid in row 100.
    int top = 60 + static_cast<int>(5 * std::sin(x * 0.2));
    for (int y = 0; y < top; ++y) terrain.push_back({{x, y}, {0.5F, 0.4F, 0.3F, 1.0F}, game::GrainType::Pinned});
    terrain.push_back({{x, 100}, {0.5F, 0.4F, 0.3F, 1.0F}, game::GrainType::Pinned});
  }
  level.world.CreateGrains(terrain, false);
  for (int i = 0; i < 3; ++i) level.world.Tick();
  auto bodies = static_cast<int>(state.range(0));
  for (int i = 0; i < bodies; ++i) {
    auto object = std::make_unique<engine::GameObject>("Body" + std::to_string(i));
    // Bodies stand 1.4 units apart from x = -7, so the tenth is at 5.6. An eleventh would stand at
    // 7 and still fit, but a twelfth at 8.4 would be outside the grid, which ends at 8.
    object->transform().SetPosition({-7.0F + 1.4F * static_cast<float>(i), 0.0F});
    object->AddComponent<engine::BoxCollider2D>().SetSize({0.6F, 0.6F});
    object->AddComponent<engine::Rigidbody2D>().SetSimulated(false);
    object->AddComponent<game::SandCollidersGenerator>();
    container.Instantiate(std::move(object), scene);
  }
  scene.RunFrame(1.0 / 30.0);  // creates the colliders and their first edges
  // A new frame each time: the colliders scan once per frame.
  for (auto _ : state) {
    ++scene.time().frameCount;
    // Only the update step is timed here, not a whole frame as in the RunFrame call above.
    scene.RunUpdate();
  }
  state.counters["bodies"] = bodies;
}
// The argument is the number of bodies, read back through state.range(0).
BENCHMARK(BM_SandColliders)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
