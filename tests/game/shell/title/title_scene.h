// The title screen as the game runs it, on a lockstep sand world of 320 x 160 cells over the play
// field (-8, -4)-(8, 4): physics, the shipped themes, sand extensions, audible sounds, touch, keys
// and a game flow that records what it is asked, all bound in one container.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/level/themes/theme_manager.h"
#include "game/sand/sand_extensions.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/services/sounds_manager.h"
#include "game/shell/title/title_screen_controller.h"
#include "game/ui_helpers/ui_raycaster.h"
#include "tests/game/sand/sand_test_world.h"
#include "tests/game/shell/title/recording_game_flow.h"
#include "tests/game/shell/title/screen_host.h"

namespace game::testing {

struct TitleScene : ::testing::Test, ScreenHost {
  static constexpr double FrameTime = 1.0 / 30.0;
  static constexpr engine::Vector2Int Screen{1280, 592};

  engine::AudioDevice audio{engine::LoopbackOutput{}};
  TestWorld sand{320, 160};
  SandExtensions extensions;
  std::optional<ThemeManager> themes;
  RecordingGameFlow flow;
  engine::Container container;
  ViewToSandConverter* converter = nullptr;
  SoundsManager* sounds = nullptr;
  engine::Camera* camera = nullptr;
  // Off by default: most tests want the grains exactly where the title left them.
  bool tickSand = false;

  void SetUp() override {
    engine::Random::Shared().Seed(2024);
    engine::AudioDevice::SetCurrent(&audio);
    sand.renderer.SetOutputRect({-8.0F, -4.0F, 16.0F, 8.0F});
    extensions.SetSandWorld(&sand.world);
    ASSERT_TRUE(extensions.LoadCrackTexture());
    themes.emplace(ThemeManager::LoadThemes(ThemeManager::DefaultThemesPath(), ThemeManager::DefaultArtFolder()));
    converter = &scene.CreateObject("Converter").AddComponent<ViewToSandConverter>();
    converter->SetSandWorld(&sand.world);
    sounds = &scene.CreateObject("Sounds").AddComponent<SoundsManager>();
    SoundsManager::Clips clips;
    clips.bomb.push_back(engine::AudioClip::FromSamples("bomb", std::vector<float>(44100, 0.1F), 1, 44100));
    sounds->SetClips(clips);
    camera = &scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.0F);
    container.BindInstance(scene);
    container.BindInstance(touch);
    container.BindInstance(keys);
    container.BindInstance(loop);
    container.BindInstance(*camera, "MainCamera");
    container.BindInstance(sand.world);
    container.BindInstance(extensions);
    container.BindInstance(*converter);
    container.BindInstance(*themes);
    container.BindInstance(*sounds);
    container.BindInstance<GameFlow>(flow);
    UIRaycaster::SetScene(&scene);
  }
  void TearDown() override {
    UIRaycaster::SetScene(nullptr);
    scene.Clear();
    engine::AudioDevice::SetCurrent(nullptr);
  }

  // The title root as the flow shows it: instantiated, then initialised.
  TitleScreenController& OpenTitle(const std::string& landscapePath = TitleScreenController::DefaultLandscapePath()) {
    engine::GameObject& root = container.Instantiate(TitleScreenController::Build(landscapePath), scene);
    auto* title = root.GetComponent<TitleScreenController>();
    EXPECT_NE(title, nullptr);
    title->Initialize();
    return *title;
  }

  // One lockstep frame: physics in the fixed steps, two sand ticks when asked for.
  void Frame() {
    scene.BeginFrame(FrameTime);
    scene.RunFixedSteps([this](float dt) { physics.Step(dt); });
    if (tickSand) sand.world.LockstepFrame();
    scene.RunUpdate();
    scene.RunRoutines();
    scene.RunTweens();
    scene.RunLateUpdate();
    scene.EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // A tap as the touch library reports it, after the interface has been laid out for the screen.
  void Tap(engine::Vector2 screenPosition) {
    engine::ui::UISystem::UpdateCanvases(scene, Screen);
    engine::Finger finger;
    finger.ScreenPosition = screenPosition;
    finger.StartScreenPosition = screenPosition;
    finger.LastScreenPosition = screenPosition;
    finger.Up = true;
    finger.Tap = true;
    touch.OnFingerTap.Raise(finger);
  }

  int BombSoundsPlaying() const { return sounds->OneShotSource().OneShotsPlaying(); }
  int LoadLevelSelectCalls() const {
    int count = 0;
    for (const std::string& call : flow.calls) count += call == "LoadLevelSelect(true)" ? 1 : 0;
    return count;
  }
};

}  // namespace game::testing
