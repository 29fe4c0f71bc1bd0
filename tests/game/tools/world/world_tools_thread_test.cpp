// The world tools acting on a sand world whose own thread ticks meanwhile; run under
// ThreadSanitizer with ./test --preset tsan.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"
#include "game/tools/toolbox.h"
#include "game/tools/world/attractor.h"
#include "game/tools/world/bomb.h"
#include "game/tools/world/world_tool_templates.h"
#include "game/undo/undo_manager.h"
#include "tests/engine/physics/physics_test_scene.h"
#include "tests/game/tools/tools_test_support.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// The world's own thread ticks while this thread adds grains, drops bombs, steps physics and
// paints, so the two meet on the same cells for about a second and a half.
TEST(WorldToolsThreadTest, PullsAndBlastsWhileTheSimulationThreadMovesTheGrains) {
  engine::Random::Shared().Seed(3);
  SandRenderer renderer;
  // 6.4 by 3.2 units over 128 by 64 cells is 20 cells per unit on both axes, so the attractor at
  // (3.2, 2.0) sits on cell (64, 40), the one queried at the end.
  renderer.SetOutputRect({0.0F, 0.0F, 6.4F, 3.2F});
  SandWorldPro world;
  world.SetWorldSize(128, 64);
  world.SetRenderer(&renderer);
  world.SetRandomSeed(11);
  SandExtensions extensions;
  extensions.SetSandWorld(&world);
  extensions.SetCrackTexture(engine::Image(5, 5, engine::Color32{20, 10, 5, 255}));
  UndoManager undoManager;
  ToolsDataList catalogue = testing::MakeCatalogue();
  Toolbox toolbox(catalogue, undoManager);
  engine::testing::PhysicsScene physics;
  engine::Templates templates;
  WorldToolTemplates::Register(templates);
  engine::Container container;
  container.BindInstance(undoManager);
  container.BindInstance(world);
  container.BindInstance(extensions);
  container.BindInstance(toolbox);
  world.CreateWorld();

  // The position is set before the object enters the scene, so no component ever runs at the
  // template's default place.
  auto spawn = [&](const char* name, engine::Vector2 position) -> engine::GameObject& {
    auto object = templates.Build(name);
    object->transform().SetLocalPosition(position);
    return container.Instantiate(std::move(object), physics.scene);
  };
  Attractor& attractor = *spawn(WorldToolTemplates::AttractorTemplate, {3.2F, 2.0F}).GetComponent<Attractor>();
  physics.Frame();
  attractor.OnToolUseSuccess();

  engine::Random random(7);
  auto end = std::chrono::steady_clock::now() + 1500ms;
  // Bounded by time, not frames: with the 5 ms sleep there are at most about 300 rounds, fewer on
  // a slow machine.
  for (int frame = 0; std::chrono::steady_clock::now() < end; ++frame) {
    for (int i = 0; i < 40; ++i)
      world.CreateGrain(random.Range(20, 108), random.Range(30, 64), {0.8F, 0.7F, 0.3F, 1.0F}, true, GrainType::Normal);
    // Bombs drop in rounds 5, 15, 25 and so on, once grains are there to blast.
    if (frame % 10 == 5) {
      spawn(WorldToolTemplates::BombTemplate, {random.Range(1.0F, 5.4F), random.Range(0.5F, 2.5F)})
          .GetComponent<Bomb>()
          ->OnToolUseSuccess();
    }
    physics.Frame();
    renderer.Paint();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_GT(world.TickCount(), 30U);
  {
    // The cells are read through raw pointers, so the lock must be held until the count ends.
    std::scoped_lock lock(SandWorldPro::syncLock);
    int taken = 0;
    for (Cell* cell : world.GetCellsInRange(64, 40, attractor.Radius())) taken += cell->Taken() ? 1 : 0;
    EXPECT_GT(taken, 0) << "sand gathered in the attractor's reach";
  }
  // The container and templates were declared after the physics scene and would be destroyed
  // before it, so the scene's objects are cleared while both still exist.
  physics.scene.Clear();
}

}  // namespace
}  // namespace game
