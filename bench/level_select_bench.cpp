// The level select map at its planned size of 40 levels: building the whole screen (the seven
// landscape pictures, buttons, roads, cat and interface), and the cat's road search from the
// first button to the last.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "game/level_select/level_select_builder.h"
#include "game/level_select/level_select_button.h"
#include "game/level_select/level_select_buttons_connections.h"
#include "game/level_select/level_select_map.h"

namespace {

constexpr int Levels = 40;

game::LevelSelectMap PlannedMap() {
  game::LevelSelectMap map;
  map.Width = 84.0F;
  map.CatStart = {1.3F, -0.1F};
  for (int i = 0; i < Levels; ++i) {
    auto theme = static_cast<game::LevelTheme>(i * game::LevelThemeCount / Levels);
    map.Buttons.push_back({i, {2.8F + 2.0F * static_cast<float>(i), i % 2 == 0 ? 0.5F : -1.5F}, theme});
    if (i > 0) map.Connections.emplace_back(i - 1, i);
  }
  return map;
}

void BM_LevelSelectBuild(benchmark::State& state) {
  game::LevelSelectMap map = PlannedMap();
  for (auto _ : state) {
    std::unique_ptr<engine::GameObject> root = game::LevelSelectBuilder::Build(map);
    benchmark::DoNotOptimize(root.get());
  }
}
BENCHMARK(BM_LevelSelectBuild)->Unit(benchmark::kMillisecond);

void BM_LevelSelectPathAcrossMap(benchmark::State& state) {
  std::unique_ptr<engine::GameObject> root = game::LevelSelectBuilder::Build(PlannedMap());
  auto buttons = root->GetComponentsInChildren<game::LevelSelectButton>(true);
  auto* connections = root->GetComponentInChildren<game::LevelSelectButtonsConnections>(true);
  for (auto _ : state) benchmark::DoNotOptimize(connections->FindPath(buttons.front(), buttons.back()));
}
BENCHMARK(BM_LevelSelectPathAcrossMap)->Unit(benchmark::kMicrosecond);

}  // namespace
