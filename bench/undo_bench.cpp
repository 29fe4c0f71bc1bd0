// Map snapshots on the game's full 320 x 160 grid: taking one, and restoring one after no change,
// after a pouring stroke and after the map was cleared; and the memory a stack of undo steps of
// ordinary play holds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/random.h"
#include "game/sand/cell.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"
#include "game/undo/undo_action_map.h"
#include "game/undo/undo_manager.h"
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
  // A stroke of a finger: grains poured in a disc about (cx, cy), as the pouring tool does.
  void Stroke(int cx, int cy, GrainType type) {
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx)
        if (dx * dx + dy * dy <= 36) world.CreateGrain(cx + dx, cy + dy, {0.9F, 0.8F, 0.4F, 1.0F}, true, type);
  }
  void Frames(int count) {
    for (int i = 0; i < count * 2; ++i) world.Tick();
    renderer.Paint();
  }
  game::SandRenderer renderer;
  game::SandWorldPro world;
};

// Heap in use, large blocks (which malloc maps on their own) included.
size_t HeapBytes() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap bytes a snapshot of this world adds, measured, not computed.
size_t SnapshotBytes(game::SandWorldPro& world) {
  size_t before = HeapBytes();
  auto snapshot = std::make_unique<game::UndoMapData>(world);
  return HeapBytes() - before;
}

void BM_UndoSnapshot(benchmark::State& state) {
  UndoBenchWorld b;
  b.FillLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    game::UndoMapData snapshot(b.world);
    benchmark::DoNotOptimize(snapshot.Record(0, 0));
  }
  state.counters["bytes"] = static_cast<double>(SnapshotBytes(b.world));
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
    game::SandNeighbourhood(b.world).Pool().ReleaseParked();
    state.ResumeTiming();
    snapshot.Load();
  }
}
BENCHMARK(BM_UndoRestore)->Arg(0)->Arg(2000)->Arg(-1)->Unit(benchmark::kMicrosecond);

// Arg: undo steps of ordinary play held on the stack. Each is a pouring stroke somewhere over the
// level, left to fall for a second; after every tenth the simulation starts, runs five seconds
// and is undone. The counter is the heap the stack holds, measured.
void BM_UndoMemory(benchmark::State& state) {
  auto steps = static_cast<int>(state.range(0));
  size_t held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<UndoBenchWorld>();
    b->FillLevel(60);
    b->Frames(30);
    game::UndoManager undo;
    engine::Random random(11);
    size_t before = HeapBytes();
    state.ResumeTiming();
    for (int step = 0; step < steps; ++step) {
      std::vector<std::unique_ptr<game::UndoAction>> actions;
      actions.push_back(std::make_unique<game::UndoActionMap>(b->world));
      undo.Record(std::move(actions));
      const GrainType kinds[] = {GrainType::Normal, GrainType::Normal, GrainType::Water};
      b->Stroke(random.Range(10, Width - 10), random.Range(Height * 3 / 4, Height - 8), kinds[random.Range(0, 3)]);
      b->Frames(30);
      if (step % 10 == 9) {
        std::vector<std::unique_ptr<game::UndoAction>> start;
        start.push_back(std::make_unique<game::UndoActionMap>(b->world));
        undo.Record(std::move(start));
        b->Frames(150);
        undo.Undo();
        b->Frames(1);
      }
    }
    state.PauseTiming();
    held = HeapBytes() - before;
    undo.Dispose();
    b.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(held);
  state.counters["steps"] = steps;
}
BENCHMARK(BM_UndoMemory)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
