// Showing a story: reading its file, decoding its pictures and building its panels, all in the one
// frame the story screen appears (under the preloader), here for the longest sequence, the intro.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/touch.h"
#include "game/story/story_controller.h"
#include "game/story/story_screen_builder.h"

namespace {

void BM_StoryShowIntro(benchmark::State& state) {
  engine::Touch touch;
  engine::Scene scene;
  engine::Container container;
  container.BindInstance(scene);
  container.BindInstance(touch);
  engine::GameObject& root = container.Instantiate(game::StoryScreenBuilder::Build(), scene);
  game::StoryController& controller = game::StoryScreenBuilder::Controller(root);
  for (auto _ : state) {
    controller.ShowStory(game::StoryType::Intro, {});
    state.PauseTiming();
    root.FindChild("Intro")->SetActive(false);
    scene.BeginFrame(1.0 / 30.0);
    scene.EndFrame();
    state.ResumeTiming();
  }
  scene.Clear();
}
BENCHMARK(BM_StoryShowIntro)->Unit(benchmark::kMillisecond);

}  // namespace
