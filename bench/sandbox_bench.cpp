// The sandbox's save slots on the game's full 320 x 160 grid, half of it terrain and a scatter of
// loose grains above: saving a scene (capture, text, the atomic write) and loading it back (read,
// check, lay every grain).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/random.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"
#include "game/sandbox/sandbox_slots.h"

namespace {

constexpr int Width = 320;
constexpr int Height = 160;

// A full-size map whose content is the same on each run, because both the world and the generator
// that scatters the grains have fixed seeds.
struct SlotBenchWorld {
  SlotBenchWorld() {
    renderer.SetOutputRect({0.0F, 0.0F, Width / 20.0F, Height / 20.0F});
    world.SetWorldSize(Width, Height);
    world.SetRenderer(&renderer);
    world.SetRandomSeed(1);
    world.CreateWorld(true);
    engine::Random random(5);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        // Drawn for every cell, even one that stays empty. The draws in a braced list run from
        // left to right, so the sequence does not depend on the compiler.
        engine::Color colour{random.Range(0.0F, 1.0F), random.Range(0.0F, 1.0F), random.Range(0.0F, 1.0F), 1.0F};
        // The lower 80 rows are filled completely, 320 x 80 = 25,600 pinned grains; above them
        // about one cell in ten gets a loose one.
        if (y < Height / 2) world.CreateGrain(x, y, colour, false, game::GrainType::Pinned);
        else if (random.Range(0, 10) == 0) world.CreateGrain(x, y, colour, true, game::GrainType::Normal);
      }
  }
  game::SandRenderer renderer;
  game::SandWorldPro world;
};

std::string Folder() {
  auto dir = std::filesystem::temp_directory_path() / "sandcat_sandbox_bench";
  // An existing folder is no error here, so both benchmarks can share it, and slot 1 in it.
  std::filesystem::create_directories(dir);
  return dir.string();
}

void BM_SandboxSlotSave(benchmark::State& state) {
  SlotBenchWorld w;
  game::SandboxSlots slots(Folder());
  std::string error;
  for (auto _ : state) {
    // Capturing is inside the loop because it is part of the measured cost. Each round writes the
    // same slot, so from the second round on a save replaces an existing one.
    game::SandboxScene scene = game::SandboxScene::Capture(w.world, {}, game::LevelTheme::Meadow);
    benchmark::DoNotOptimize(slots.Save(1, scene, error));
  }
}
BENCHMARK(BM_SandboxSlotSave)->Unit(benchmark::kMillisecond);

void BM_SandboxSlotLoad(benchmark::State& state) {
  SlotBenchWorld w;
  game::SandboxSlots slots(Folder());
  std::string error;
  // Saved once before the clock starts, so loading does not depend on the save benchmark having
  // run first.
  slots.Save(1, game::SandboxScene::Capture(w.world, {}, game::LevelTheme::Meadow), error);
  for (auto _ : state) {
    auto scene = slots.Load(1, Width, Height, error);
    scene->LayGrains(w.world);
    benchmark::DoNotOptimize(scene->grains.size());
  }
}
BENCHMARK(BM_SandboxSlotLoad)->Unit(benchmark::kMillisecond);

}  // namespace
