// The title screen's costs: laying its landscape into the sand world (the frame the screen opens
// in) and one frame of the live scene with bombs falling, landing and going off.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "game/level/themes/theme_manager.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/shell/title/title_screen_controller.h"
#include "tests/game/game_frame.h"
#include "tests/game/shell/title/recording_game_flow.h"
#include "tests/game/shell/title/screen_host.h"

namespace {

// The game's grid, 320 x 160 cells over 16 x 8 units about the origin, in lockstep, with the
// title's services bound as the game binds them.
struct TitleBench : game::testing::ScreenHost {
  TitleBench() {
    engine::Log::SetQuiet(true);
    engine::Random::Shared().Seed(5);
    renderer.SetOutputRect({-8.0F, -4.0F, 16.0F, 8.0F});
    world.SetWorldSize(320, 160);
    world.SetRenderer(&renderer);
    world.SetRandomSeed(1);
    world.CreateWorld(true);
    extensions.SetSandWorld(&world);
    extensions.LoadCrackTexture();
    themes.emplace(game::ThemeManager::LoadThemes(game::ThemeManager::DefaultThemesPath(),
                                                  game::ThemeManager::DefaultArtFolder()));
    auto& converter = scene.CreateObject("Converter").AddComponent<game::ViewToSandConverter>();
    converter.SetSandWorld(&world);
    auto& camera = scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
    container.BindInstance(touch);
    container.BindInstance(keys);
    container.BindInstance(loop);
    container.BindInstance(camera, "MainCamera");
    container.BindInstance(world);
    container.BindInstance(extensions);
    container.BindInstance(converter);
    container.BindInstance(*themes);
    container.BindInstance<game::GameFlow>(flow);
    title =
        container.Instantiate(game::TitleScreenController::Build(), scene).GetComponent<game::TitleScreenController>();
  }
  ~TitleBench() { scene.Clear(); }

  void Frame() { game::testing::RunLockstepFrames(scene, physics, world, 1); }

  game::SandRenderer renderer;
  game::SandWorldPro world;
  game::SandExtensions extensions;
  std::optional<game::ThemeManager> themes;
  game::testing::RecordingGameFlow flow;
  engine::Container container;
  game::TitleScreenController* title = nullptr;
};

void BM_TitleInitialize(benchmark::State& state) {
  TitleBench bench;
  for (auto _ : state) {
    state.PauseTiming();
    bench.world.ClearMap();
    state.ResumeTiming();
    bench.title->Initialize();
  }
}
BENCHMARK(BM_TitleInitialize)->Unit(benchmark::kMillisecond);

// After ten seconds of the title, so the frame holds bombs in the air, on the sand and going off.
void BM_TitleFrame(benchmark::State& state) {
  TitleBench bench;
  bench.title->Initialize();
  for (int i = 0; i < 300; ++i) bench.Frame();
  for (auto _ : state) bench.Frame();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
