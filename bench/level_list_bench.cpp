// The check of every level of the shipped list at start: each template read and checked, as the
// composition does before the first frame.
#include <benchmark/benchmark.h>

#include "game/level/loading/levels_list.h"

namespace {

void BM_CheckLevelTemplates(benchmark::State& state) {
  game::LevelsList list = game::LevelsList::LoadFile(game::LevelsList::DefaultPath());
  for (auto _ : state) benchmark::DoNotOptimize(list.CheckTemplates());
  state.counters["levels"] = list.Count();
}
BENCHMARK(BM_CheckLevelTemplates)->Unit(benchmark::kMillisecond);

}  // namespace
