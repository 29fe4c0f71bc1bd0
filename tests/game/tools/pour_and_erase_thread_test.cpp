// Pouring and erasing while the simulation thread moves the grains; run under ThreadSanitizer
// with ./test --preset tsan.
#include <gtest/gtest.h>

#include "tests/game/tools/touch_scene_fixture.h"

namespace game {
namespace {

using T = ToolType;

struct PourAndEraseThreadTest : testing::TouchSceneFixtureOf<true> {};

TEST_F(PourAndEraseThreadTest, EveryPouredGrainIsChargedAndEveryErasedOneCreditedWhileTheThreadTicks) {
  ASSERT_TRUE(sand.world.ThreadRunning());
  int terrain = sand.CountGrains();
  toolbox().SetToolUseCount(T::Sand, 1000);
  toolbox().SelectTool(T::Sand);
  Down({8.0F, 7.0F});
  Frames(20);
  Up({8.0F, 7.0F});
  Frame();
  int poured = 1000 - toolbox().GetToolUses(T::Sand);
  EXPECT_GT(poured, 0);
  EXPECT_EQ(sand.CountGrains() - terrain, poured);

  // One disc over the whole grid, while the grains are still falling.
  eraser->SetRadius(20.0F);
  toolbox().SelectTool(T::Eraser);
  Down({8.0F, 4.0F});
  Frame();
  Up({8.0F, 4.0F});
  Frame();
  EXPECT_EQ(sand.CountGrains(), terrain);
  EXPECT_EQ(toolbox().GetToolUses(T::Sand), 1000);

  undo().Undo();
  EXPECT_EQ(sand.CountGrains() - terrain, poured);
  EXPECT_EQ(toolbox().GetToolUses(T::Sand), 1000 - poured);
}

}  // namespace
}  // namespace game
