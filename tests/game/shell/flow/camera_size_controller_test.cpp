/*
 * Checks how the camera's orthographic size follows the screen's aspect ratio in each scale mode.
 * A test sets pixel size and mode, runs one scene frame so that the controller can act, and reads
 * the size back from the camera. Camera and controller sit on the same object, and the fullscreen
 * modes are left at their defaults while the gameplay mode gets its own border settings.
 */
#include "game/shell/flow/camera_size_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace game {
namespace {

using Mode = CameraSizeController::ScaleMode;

struct CameraSizeControllerTest : ::testing::Test {
  engine::Scene scene;
  engine::Camera* camera = nullptr;
  CameraSizeController* sizer = nullptr;

  void SetUp() override {
    engine::GameObject& object = scene.CreateObject("MainCamera");
    camera = &object.AddComponent<engine::Camera>();
    sizer = &object.AddComponent<CameraSizeController>();
    sizer->SetBorderScaleSettings({4.0F, 2.16F});
  }
  float SizeAt(int width, int height, Mode mode) {
    camera->SetPixelSize({width, height});
    sizer->SetScaleMode(mode);
    scene.RunFrame(1.0 / 30.0);
    return camera->OrthographicSize();
  }
};

// Below an aspect of 2.16 the size grows to keep the width: at 16:9 it is 4.2 * 2.16 / 1.778 =
// 5.103. From 2.16 upwards it stays at 4.2.
TEST_F(CameraSizeControllerTest, NarrowScreensKeepTheWidthAndWideOnesTheHeight) {
  struct Case {
    const char* name;
    int width, height;
    float fullscreenSize;
  };
  // Fullscreen settings are the defaults, 4.2 at 2.16.
  for (const Case& c : {Case{"4:3", 1024, 768, 4.2F * 2.16F / (4.0F / 3.0F)}, Case{"16:9", 1920, 1080, 5.103F},
                        Case{"2.16", 1280, 592, 4.2F}, Case{"21:9", 2520, 1080, 4.2F}, Case{"2.4", 2400, 1000, 4.2F}}) {
    EXPECT_NEAR(SizeAt(c.width, c.height, Mode::LevelSelect), c.fullscreenSize, 0.01F) << c.name;
    EXPECT_NEAR(SizeAt(c.width, c.height, Mode::TitleScreen), c.fullscreenSize, 0.01F) << c.name << ", title";
  }
}

// Visible height is twice the orthographic size and width is that times the aspect. The 1e-3
// absorbs float rounding.
TEST_F(CameraSizeControllerTest, TheGameplayModeKeepsTheWholePlayFieldInViewAtEveryAspect) {
  for (auto [width, height] : {std::pair{1024, 768}, {1920, 1080}, {1280, 592}, {2520, 1080}, {3000, 1000}}) {
    float size = SizeAt(width, height, Mode::Gameplay);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    EXPECT_GE(2.0F * size * aspect, 16.0F - 1e-3F) << width << "x" << height << ": the 16 units of width";
    EXPECT_GE(2.0F * size, 8.0F - 1e-3F) << width << "x" << height << ": the 8 units of height";
    EXPECT_FLOAT_EQ(sizer->CurrentAspect(), aspect);
  }
}

// A height of zero would make the aspect a division by zero, so the size from the previous frame
// must stand.
TEST_F(CameraSizeControllerTest, AWindowWithNoHeightKeepsTheLastSize) {
  float size = SizeAt(1280, 592, Mode::Gameplay);
  EXPECT_FLOAT_EQ(SizeAt(1280, 0, Mode::Gameplay), size);
}

}  // namespace
}  // namespace game
