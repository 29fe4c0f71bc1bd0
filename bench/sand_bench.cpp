// The sand simulation's costs: ticks of a fully awake and of a settled grid, one explosion with
// burn marks, and painting changed cells into the sand texture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>

#include "engine/core/random.h"
#include "game/sand/cell.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"

namespace {

using game::GrainType;

struct BenchWorld {
  BenchWorld(int width, int height) {
    renderer.SetOutputRect({0.0F, 0.0F, static_cast<float>(width) / 20.0F, static_cast<float>(height) / 20.0F});
    world.SetWorldSize(width, height);
    world.SetRenderer(&renderer);
    world.SetRandomSeed(1);
    world.CreateWorld(true);
    world.Tick();
  }
  game::SandRenderer renderer;
  game::SandWorldPro world;
};

// Half the cells get a grain, sand or water at random: everything falls, slides and flows.
void FillLoose(BenchWorld& b, engine::Random& random) {
  b.world.ClearMap();
  for (int y = 0; y < b.world.WorldHeight(); ++y) {
    for (int x = 0; x < b.world.WorldWidth(); ++x) {
      if (random.Value() < 0.5F) continue;
      GrainType type = random.Value() < 0.5F ? GrainType::Normal : GrainType::Water;
      b.world.CreateGrain(x, y, {0.8F, 0.7F, 0.3F, 1.0F}, true, type);
    }
  }
}

// Awake grid: refilled every 8 ticks (outside the timing) so that grains are always on the move.
void BM_SandTickAwake(benchmark::State& state) {
  auto width = static_cast<int>(state.range(0));
  auto height = static_cast<int>(state.range(1));
  BenchWorld b(width, height);
  engine::Random random(3);
  int ticks = 0;
  std::chrono::nanoseconds ticking{0};
  for (auto _ : state) {
    if (ticks % 8 == 0) {
      state.PauseTiming();
      FillLoose(b, random);
      state.ResumeTiming();
    }
    auto start = std::chrono::steady_clock::now();
    b.world.Tick();
    ticking += std::chrono::steady_clock::now() - start;
    ++ticks;
    state.PauseTiming();
    b.renderer.Paint();  // the frame's work, not the tick's; keeps the quad queue short
    state.ResumeTiming();
  }
  state.counters["ns_per_cell"] =
      static_cast<double>(ticking.count()) / (static_cast<double>(ticks) * static_cast<double>(width) * height);
}
BENCHMARK(BM_SandTickAwake)
    ->Args({160, 80})
    ->Args({320, 160})
    ->Args({640, 320})
    ->Args({1280, 640})
    ->Args({2560, 1280})
    ->Unit(benchmark::kMicrosecond);
// The same, for exactly 64 ticks: the run repeats tick for tick, so instruction counts under
// callgrind (--toggle-collect=game::SandWorldPro::RunTick()) compare builds where timings wander.
BENCHMARK(BM_SandTickAwake)->Name("BM_SandTickAwakeFixed")->Args({320, 160})->Iterations(64);

// A level after everything came to rest: terrain, a sand pile and a pool of water.
void BM_SandTickSettled(benchmark::State& state) {
  BenchWorld b(320, 160);
  for (int x = 0; x < 320; ++x)
    for (int y = 0; y < 60; ++y) b.world.CreateGrain(x, y, {0.4F, 0.3F, 0.2F, 1.0F}, false, GrainType::Pinned);
  for (int x = 40; x < 120; ++x)
    for (int y = 60; y < 80; ++y) b.world.CreateGrain(x, y, {0.8F, 0.7F, 0.3F, 1.0F}, true, GrainType::Normal);
  for (int x = 200; x < 280; ++x) {
    b.world.CreateGrain(x, 60, {0.4F, 0.3F, 0.2F, 1.0F}, false, GrainType::Static);
    for (int y = 61; y < 70; ++y)
      if (x == 200 || x == 279) b.world.CreateGrain(x, y, {0.4F, 0.3F, 0.2F, 1.0F}, false, GrainType::Static);
  }
  for (int i = 0; i < 2000; ++i) b.world.Tick();
  b.renderer.Paint();
  for (auto _ : state) b.world.Tick();
  b.renderer.Paint();
}
BENCHMARK(BM_SandTickSettled)->Unit(benchmark::kMicrosecond);

void FillTerrain(BenchWorld& b, int fromX, int toX, int fromY, int toY) {
  std::scoped_lock lock(game::SandWorldPro::syncLock);
  for (int x = fromX; x < toX; ++x) {
    for (int y = fromY; y < toY; ++y) {
      game::Cell* cell = b.world.GetCell(x, y);
      if (cell == nullptr) continue;
      cell->RemoveGrain();
      b.world.CreateGrain(x, y, {0.4F, 0.3F, 0.2F, 1.0F}, false, GrainType::Pinned);
    }
  }
  // Removed grains go back to the pool at the end of a tick; no tick runs here, so do it as one would.
  game::SandNeighbourhood(b.world).Pool().ReleaseParked();
}

// One bomb of 2 units across in the middle of a grid full of terrain.
void BM_ImpulseWithBurn(benchmark::State& state) {
  BenchWorld b(320, 160);
  game::SandExtensions extensions;
  extensions.SetSandWorld(&b.world);
  if (!extensions.LoadCrackTexture()) state.SkipWithError("crack texture missing");
  FillTerrain(b, 0, 320, 0, 160);
  for (auto _ : state) {
    extensions.ImpulseWithBurn(160, 80, 2.0F);
    state.PauseTiming();
    FillTerrain(b, 160 - 30, 160 + 30, 80 - 30, 80 + 30);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImpulseWithBurn)->Unit(benchmark::kMicrosecond);

// Queueing and painting n changed cells, as one frame after busy ticks does.
void BM_PaintChanged(benchmark::State& state) {
  BenchWorld b(320, 160);
  auto count = static_cast<int>(state.range(0));
  float shade = 0.0F;
  for (auto _ : state) {
    shade = shade > 0.9F ? 0.0F : shade + 0.01F;
    {
      std::scoped_lock lock(game::SandWorldPro::syncLock);
      for (int i = 0; i < count; ++i) {
        int cell = (i * 7919) % (320 * 160);
        b.renderer.SetColor(cell % 320, cell / 320, {shade, 0.5F, 0.5F, 1.0F}, (i & 7) == 0);
      }
    }
    b.renderer.Paint();
    b.renderer.Texture().MarkUploaded();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PaintChanged)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
