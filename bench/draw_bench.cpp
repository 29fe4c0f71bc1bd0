// Drawing one frame of level 0 as the headless game does: the software renderer at the default
// window size, after the level has settled, with no picture written. The level is set up as
// `sandcat --headless --lockstep --level 0` sets it up, for a player who has seen the tools'
// tutorials (a first player's level 0 also plays the Bomb clip over it: measured on its own).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/loop/game_loop.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/composition/engine_host.h"
#include "game/shell/flow/game_flow_controller.h"
#include "game/shell/flow/screens.h"
#include "tests/app/tutorials_seen.h"

namespace {

constexpr uint64_t Seed = 20261223;

std::string SettingsFolder() {
  auto folder = std::filesystem::temp_directory_path() / ("sandcat_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder.string();
}

// One headless game, wired by the composition root, opened on the level.
struct LevelFrame {
  explicit LevelFrame(int levelId, bool tutorialsSeen = true)
      : folder(SettingsFolder()), audio(engine::SilentOutput{}) {
    if (tutorialsSeen) WriteTutorialsSeen(folder);
    engine::Log::SetFile((std::filesystem::path(folder) / "sandcat.log").string());
    engine::Random::Shared().Seed(Seed);
    engine::AudioDevice::SetCurrent(&audio);
    host.emplace(engine::PlatformOptions{true, 1280, 592, "Sandcat"}, folder);
    game::GameplayInstaller& installer = host->Install({true, Seed});
    camera = &installer.MainCamera();
    // Opened as the map's start popup opens it, in its button's theme.
    auto& map = host->container.Resolve<game::LevelSelectScreen>();
    installer.Flow().SetFirstScreen([&map, levelId] { map.LoadLevelByIndex(levelId); });
    host->container.Initialize();
  }
  ~LevelFrame() {
    // The game goes while the sound device it was made with is still current.
    host.reset();
    engine::AudioDevice::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // Runs the level's logic for a number of frames without drawing them.
  void Settle(long long frames) {
    engine::LoopOptions options;
    options.lockstep = true;
    options.frames = frames;
    options.drawEveryFrame = false;
    host->loop.Run(options);
  }

  // One frame of logic without input, as the loop runs it in lockstep.
  void Step() {
    engine::Scene& scene = host->scene;
    scene.BeginFrame(1.0 / 30.0);
    host->loop.OnFrameStart.Raise();
    scene.RunFixedSteps([this](float dt) { host->physics.Step(dt); });
    scene.RunUpdate();
    scene.RunRoutines();
    scene.RunTweens();
    scene.RunLateUpdate();
    scene.EndFrame();
  }

  // What the loop does to draw a frame.
  void Draw() {
    engine::Graphics& graphics = host->platform.graphics();
    graphics.BeginFrame();
    host->loop.OnBeforeRender.Raise();
    renderSystem.Render(host->scene, *camera, graphics);
    engine::ui::UISystem::Render(host->scene, graphics, host->platform.ScreenSize());
    graphics.EndFrame(false);
  }

  // The same with the debug panel open over it, as the loop draws them: the frame whole, then the
  // panel.
  void DrawWithPanel() {
    engine::Graphics& graphics = host->platform.graphics();
    graphics.BeginFrame();
    host->loop.OnBeforeRender.Raise();
    renderSystem.Render(host->scene, *camera, graphics);
    engine::ui::UISystem::Render(host->scene, graphics, host->platform.ScreenSize());
    graphics.EndFrame(true);
    host->debugPanel.Draw(host->platform, 1.0F / 30.0F);
  }

  std::string folder;
  engine::AudioDevice audio;
  std::optional<game::EngineHost> host;
  engine::RenderSystem renderSystem;
  engine::Camera* camera = nullptr;
};

// The frame as a settled level draws it, changes from the last frame and all: each iteration
// runs one frame of the level's logic untimed, then draws it.
void BM_DrawLevelFrame(benchmark::State& state) {
  LevelFrame level(0);
  level.Settle(60);
  level.Draw();
  long long draws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    level.Step();
    level.host->platform.graphics().ResetStats();
    state.ResumeTiming();
    level.Draw();
    draws += level.host->platform.graphics().Stats().draws;
  }
  state.counters["draws"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond);

// The same frame for a first player, with the Bomb tutorial's clip playing over the level.
void BM_DrawLevelFrameWithTutorialClip(benchmark::State& state) {
  LevelFrame level(0, false);
  level.Settle(60);
  level.Draw();
  for (auto _ : state) {
    state.PauseTiming();
    level.Step();
    state.ResumeTiming();
    level.Draw();
  }
}
BENCHMARK(BM_DrawLevelFrameWithTutorialClip)->Unit(benchmark::kMillisecond);

// The frame of BM_DrawLevelFrame with the debug panel open: what development costs on top.
void BM_DrawLevelFrameWithDebugPanel(benchmark::State& state) {
  LevelFrame level(0);
  level.host->debugPanel.SetEnabled(true);
  level.Settle(60);
  level.DrawWithPanel();
  for (auto _ : state) {
    state.PauseTiming();
    level.Step();
    state.ResumeTiming();
    level.DrawWithPanel();
  }
}
BENCHMARK(BM_DrawLevelFrameWithDebugPanel)->Unit(benchmark::kMillisecond);

}  // namespace
