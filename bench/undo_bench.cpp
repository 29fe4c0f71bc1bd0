// Map snapshots on the game's full 320 x 160 grid: taking one, and restoring one after no change,
// after a pouring stroke and after the map was cleared.
#include <benchmark/benchmark.h>

#include <mutex>

#include "engine/core/random.h"
#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"
#include "game/undo/undo_map_data.h"

namespace {

using game::GrainType;

constexpr int Width = 320;
constexpr int Height = 160;

struct UndoBenchWorld {
  UndoBenchWorld() {
    renderer.SetOutputRect({0.0F, 0.0F, Width / 20.0F, Height / 20.0F});
    world.SetWorldSize(Width, Height);
    world.SetRenderer(&renderer);
    world.SetRandomSeed(1);
    world.CreateWorld(true);
    world.Tick();
  }
  // Terrain up to fillPercent of the height, sand, water and lava scattered above it.
  void FillLevel(int fillPercent) {
    engine::Random random(5);
    int terrain = Height * fillPercent / 100;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        if (y < terrain) {
          world.CreateGrain(x, y, {0.4F, 0.3F, 0.2F, 1.0F}, false, GrainType::Pinned);
        } else if (random.Value() < 0.1F) {
          const GrainType loose[] = {GrainType::Normal, GrainType::Water, GrainType::Lava};
          world.CreateGrain(x, y, {0.8F, 0.7F, 0.3F, 1.0F}, true, loose[random.Range(0, 3)]);
        }
      }
    }
  }
  // A pouring stroke's worth of new grains in a disc of free cells.
  int Pour(int count) {
    int poured = 0;
    for (int y = Height - 1; y >= 0 && poured < count; --y)
      for (int x = 100; x < 200 && poured < count; ++x)
        poured += world.CreateGrain(x, y, {0.9F, 0.8F, 0.4F, 1.0F}, true, GrainType::Normal) ? 1 : 0;
    return poured;
  }
  game::SandRenderer renderer;
  game::SandWorldPro world;
};

void BM_UndoSnapshot(benchmark::State& state) {
  UndoBenchWorld b;
  b.FillLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    game::UndoMapData snapshot(b.world);
    benchmark::DoNotOptimize(snapshot.Record(0, 0));
  }
  state.counters["bytes"] = static_cast<double>(Width * Height * sizeof(game::UndoCellData));
}
BENCHMARK(BM_UndoSnapshot)->Arg(0)->Arg(60)->Arg(100)->Unit(benchmark::kMicrosecond);

// Arg: grains poured since the snapshot, or -1 for a cleared map (every grain rebuilt).
void BM_UndoRestore(benchmark::State& state) {
  UndoBenchWorld b;
  b.FillLevel(60);
  game::UndoMapData snapshot(b.world);
  auto change = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    if (change < 0)
      b.world.ClearMap();
    else
      b.Pour(change);
    b.renderer.Paint();
    b.world.Pool().ReleaseParked();
    state.ResumeTiming();
    snapshot.Load();
  }
}
BENCHMARK(BM_UndoRestore)->Arg(0)->Arg(2000)->Arg(-1)->Unit(benchmark::kMicrosecond);

}  // namespace
