#include "game/tools/eraser_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/image.h"
#include "game/level/themes/theme_manager.h"
#include "tests/game/tools/touch_scene_fixture.h"

namespace game {
namespace {

using T = ToolType;

constexpr engine::Color Terrain{0.4F, 0.3F, 0.2F, 1.0F};

struct EraserControllerTest : testing::TouchSceneFixture {
  engine::GameObject* visualizer = nullptr;

  void SetUp() override {
    testing::TouchSceneFixture::SetUp();
    visualizer = &scene.CreateObject("EraserDisc");
    eraser->SetRadiusVisualizer(visualizer);
  }
  // Cell (x, y)'s centre in the world.
  static engine::Vector2 World(int x, int y) { return {static_cast<float>(x) / 20.0F, static_cast<float>(y) / 20.0F}; }
  static void ExpectNear(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
  }
  // Poured grains, width x height from cell (x, y), in the air: the erase of the next frame
  // runs before that frame's ticks, so they are still there.
  void Pour(int x, int y, int width, int height) {
    for (int i = x; i < x + width; ++i)
      for (int j = y; j < y + height; ++j) sand.Put(i, j);
  }
};

TEST_F(EraserControllerTest, ErasingGivesEveryPouredGrainToSandAndOneStepUndoesTheWholeStroke) {
  EXPECT_FALSE(visualizer->ActiveSelf());
  EXPECT_EQ(visualizer->transform().LocalScale(), (engine::Vector2{1.0F, 1.0F}));
  Pour(100, 60, 8, 5);
  for (int x = 100; x < 108; ++x) sand.world.CreateGrain(x, 57, Terrain, false, GrainType::Pinned);
  toolbox().SelectTool(T::Eraser);

  Down(World(104, 62));
  Frame();
  EXPECT_EQ(GrainsIn(100, 60, 108, 65), 0);
  EXPECT_EQ(GrainsIn(100, 57, 108, 58), 8) << "terrain is not erasable";
  EXPECT_EQ(toolbox().GetToolUses(T::Sand), 70);
  EXPECT_EQ(toolbox().GetToolUses(T::Eraser), 1) << "erasing costs nothing";
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
  EXPECT_TRUE(visualizer->ActiveSelf());
  ExpectNear(visualizer->transform().Position(), World(104, 62));

  Pour(150, 60, 5, 1);
  Move(World(152, 60));
  Frame();
  EXPECT_EQ(GrainsIn(150, 60, 155, 61), 0);
  EXPECT_EQ(toolbox().GetToolUses(T::Sand), 75);
  EXPECT_EQ(undo().UndoActionsCount(), 1U) << "one step per stroke";

  // Outside the level the stroke erases nothing and the disc stays where it was.
  Pour(262, 100, 4, 1);
  int grains = sand.CountGrains();
  Move({13.2F, 5.0F});
  Frame();
  EXPECT_EQ(sand.CountGrains(), grains);
  ExpectNear(visualizer->transform().Position(), World(152, 60));
  Up({13.2F, 5.0F});
  Frame();
  EXPECT_FALSE(visualizer->ActiveSelf());
  EXPECT_FALSE(eraser->Erasing());

  sand.world.ClearMap();
  undo().Undo();
  EXPECT_EQ(GrainsIn(100, 60, 108, 65), 40) << "the map before the stroke";
  EXPECT_EQ(GrainsIn(150, 60, 155, 61), 0);
  EXPECT_EQ(toolbox().GetToolUses(T::Sand), 30);
  Cell* restored = sand.world.GetCell(104, 62);
  ASSERT_TRUE(restored->Taken());
  EXPECT_TRUE(restored->Grain()->Erasable());
}

TEST_F(EraserControllerTest, ErasingOverTerrainOnlyRemovesAndRecordsNothing) {
  int grains = sand.CountGrains();
  toolbox().SelectTool(T::Eraser);
  Down(World(160, 15));  // the level's floor
  Frames(3);
  Up(World(160, 15));
  Frame();
  EXPECT_EQ(sand.CountGrains(), grains);
  EXPECT_EQ(undo().UndoActionsCount(), 0U);
  EXPECT_EQ(toolbox().GetToolUses(T::Sand), 30);
}

TEST_F(EraserControllerTest, TheDiscFollowsTheRadius) {
  eraser->SetRadius(2.0F);
  EXPECT_EQ(visualizer->transform().LocalScale(), (engine::Vector2{2.0F, 2.0F}));
  Pour(90, 60, 1, 1);
  Pour(110, 60, 1, 1);  // 10 cells from the centre: inside a 2-unit disc, outside a 1-unit one
  toolbox().SelectTool(T::Eraser);
  Down(World(100, 60));
  Frame();
  EXPECT_EQ(toolbox().GetToolUses(T::Sand), 32);
}

// The level data is expected to offer the eraser only with Sand; without Sand the erased grains
// have nowhere to go, and the stroke still erases and undoes cleanly.
TEST_F(EraserControllerTest, AnEraserWithoutSandErasesWithoutCreditingAndUndoes) {
  toolbox().ClearTools();
  toolbox().InitializeTools({{T::Eraser, 1}, {T::Water, 5}});
  toolbox().SelectTool(T::Eraser);
  Pour(100, 60, 5, 2);
  Down(World(102, 60));
  Frame();
  EXPECT_EQ(GrainsIn(100, 60, 105, 62), 0);
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
  EXPECT_EQ(toolbox().GetToolUses(T::Water), 5);
  Up(World(102, 60));
  Frame();
  sand.world.ClearMap();
  EXPECT_NO_THROW(undo().Undo());
  EXPECT_EQ(GrainsIn(100, 60, 105, 62), 10);
}

// The reach is drawn over whatever lies under the finger: each theme's sky and water (its
// background) and its terrain (its fill). Its ring must stand out from all of them all the way
// round, so the player sees where the eraser reaches on every theme.
TEST(EraserReachArtTest, TheRingStandsOutOnEveryThemesBackgroundAndTerrain) {
  std::string art = ThemeManager::DefaultArtFolder();
  engine::Image reach = engine::Image::LoadPng(art + "/eraser_radius.png");
  ASSERT_EQ(reach.Width(), reach.Height());
  auto luminance = [](float r, float g, float b) { return 0.299F * r + 0.587F * g + 0.114F * b; };
  constexpr int Angles = 72;
  constexpr float MinContrast = 45.0F;
  float half = static_cast<float>(reach.Width()) * 0.5F;
  for (const ThemeManager::ThemeData& theme : ThemeManager::LoadThemes(ThemeManager::DefaultThemesPath(), art)) {
    for (const std::string& file : {theme.BackgroundFile, theme.FillFile}) {
      SCOPED_TRACE(file);
      engine::Image under = engine::Image::LoadPng(file);
      // A few places across the picture, wrapping round it as the terrain's tiles do.
      for (int place = 0; place < 6; ++place) {
        int ox = under.Width() * (place % 3) / 3;
        int oy = under.Height() * (place / 3) / 2;
        int weak = 0;
        for (int a = 0; a < Angles; ++a) {
          float angle = static_cast<float>(a) * 2.0F * engine::math::Pi / Angles;
          float best = 0.0F;
          // Across the ring's band, the strongest difference the disc makes at this angle.
          for (float r = half * 0.84F; r < half * 0.99F; r += 1.0F) {
            int x = static_cast<int>(half + r * std::cos(angle));
            int y = static_cast<int>(half + r * std::sin(angle));
            engine::Color32 top = reach.At(x, y);
            engine::Color32 bottom = under.At((ox + x) % under.Width(), (oy + y) % under.Height());
            float alpha = top.a / 255.0F;
            float before = luminance(bottom.r, bottom.g, bottom.b);
            float after = luminance(top.r * alpha + bottom.r * (1.0F - alpha), top.g * alpha + bottom.g * (1.0F - alpha),
                                    top.b * alpha + bottom.b * (1.0F - alpha));
            best = std::max(best, std::abs(after - before));
          }
          if (best < MinContrast) ++weak;
        }
        EXPECT_EQ(weak, 0) << "angles where the ring fades into the picture, at place " << place;
      }
    }
  }
}

}  // namespace
}  // namespace game
