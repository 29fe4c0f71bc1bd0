/*
 * Drives sand and water pouring through a whole scene: a finger goes down, frames run, and the
 * test compares the grains in the world with the uses taken from the toolbox. The two must agree,
 * since a grain is charged only if it was created. A stroke lasts from Down to Up and leaves at
 * most one undo step, which gives back both the grains and the uses. The level has terrain of its
 * own, so grain counts are taken relative to a count made before the stroke.
 */
#include "game/tools/sand_tools_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "tests/game/tools/touch_scene_fixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using T = ToolType;

// High in the air, where poured grains fall out of the disc at once.
constexpr engine::Vector2 Sky{8.0F, 6.0F};

struct SandToolsControllerTest : testing::TouchSceneFixture {
  // The reference is to the catalogue's own entry, so a test can change a tool's settings through
  // it. The type must be in the catalogue, as the -1 from IndexOf is no usable index, and its
  // entry must be a SandToolData, or the cast throws.
  SandToolData& Entry(ToolType type) {
    return dynamic_cast<SandToolData&>(*catalogue.ToolDatas[static_cast<size_t>(IndexOf(type))]);
  }
  int IndexOf(ToolType type) {
    for (size_t i = 0; i < catalogue.ToolDatas.size(); ++i)
      if (catalogue.ToolDatas[i]->ToolType == type) return static_cast<int>(i);
    return -1;
  }
  // The grains each frame poured, read from the count charged.
  void WatchCharges(ToolType type) {
    // Each toolbox update adds the drop in uses since the one before, so a frame that charges
    // nothing and raises no update leaves no entry. Call this after setting a tool's count, or
    // that change would be listed as a charge.
    toolbox().ToolboxUpdatedEvent.Add([this, type](const std::vector<Tool>&) {
      int32_t uses = toolbox().GetToolUses(type);
      charged.push_back(lastUses - uses);
      lastUses = uses;
    });
    lastUses = toolbox().GetToolUses(type);
  }
  // The cell under a world point, as the pour sees it.
  engine::Vector2Int CellAt(engine::Vector2 world) {
    return sand.world.ScreenToSandPosition(camera->WorldToScreenPoint(world));
  }
  // Fills the pouring disc at the point with terrain, leaving the listed cells free.
  void FillDisc(engine::Vector2 world, float range, const std::vector<engine::Vector2Int>& free) {
    engine::Vector2Int c = CellAt(world);
    std::vector<engine::Vector2Int> disc;
    for (Cell* cell : sand.world.GetCellsInRange(c.x, c.y, range)) disc.push_back({cell->X(), cell->Y()});
    for (engine::Vector2Int cell : disc)
      if (std::find(free.begin(), free.end(), cell) == free.end()) sand.Put(cell.x, cell.y, GrainType::Pinned);
  }

  std::vector<int32_t> charged;
  int32_t lastUses = 0;
};

TEST_F(SandToolsControllerTest, AStrokePoursItsCountEachFrameUntilTheUsesRunOutAndRecordsOneStep) {
  int terrain = sand.CountGrains();
  toolbox().SelectTool(T::Sand);
  WatchCharges(T::Sand);
  std::vector<const Tool*> selections;
  toolbox().ToolSelectedEvent.Add([&](const Tool* tool) { selections.push_back(tool); });

  Down(Sky);
  Frame();
  EXPECT_EQ(sand.CountGrains() - terrain, 25);
  EXPECT_TRUE(sounds->SandSource().IsPlaying());
  EXPECT_TRUE(sounds->SandSource().Loop());
  Frames(3);  // held still: the touch input reports the finger every frame
  // The tool starts with 30 uses: the first frame takes 25, the second the 5 that are left, and
  // the last two frames add no entry.
  EXPECT_THAT(charged, ElementsAre(25, 5));
  EXPECT_THAT(selections, ElementsAre(nullptr)) << "deselected when the count reached 0";
  EXPECT_EQ(sand.CountGrains() - terrain, 30);
  EXPECT_FALSE(sounds->SandSource().Loop()) << "the loop ends once nothing can be poured";
  Up(Sky);
  Frame();
  EXPECT_FALSE(pouring->DroppingSand());
  EXPECT_EQ(undo().UndoActionsCount(), 1U);

  undo().Undo();
  EXPECT_EQ(sand.CountGrains(), terrain);
  EXPECT_EQ(toolbox().GetToolUses(T::Sand), 30);
  // Asserted because the next line dereferences the selected tool.
  ASSERT_NE(toolbox().SelectedTool(), nullptr) << "the undo gave uses back, so the tool is selected again";
  EXPECT_EQ(toolbox().SelectedTool()->ToolType(), T::Sand);
}

TEST_F(SandToolsControllerTest, ADiscWithFewFreeCellsGetsExactlyThemAndAFullDiscRecordsAndChargesNothing) {
  engine::Vector2Int c = CellAt(Sky);
  std::vector<engine::Vector2Int> holes;
  // Ten cells, from c.x - 5 to c.x + 4, fewer than the 25 grains a frame would otherwise pour, so
  // the free cells set the limit and 30 - 10 = 20 uses remain at the end.
  for (int x = c.x - 5; x < c.x + 5; ++x) holes.push_back({x, c.y});  // a row inside the disc: held from below
  FillDisc(Sky, 1.0F, holes);
  toolbox().SelectTool(T::Sand);
  WatchCharges(T::Sand);

  Down(Sky);
  Frame();
  for (engine::Vector2Int hole : holes) EXPECT_TRUE(sand.Taken(hole.x, hole.y)) << hole.x;
  Frames(2);
  Up(Sky);
  Frame();
  EXPECT_THAT(charged, ElementsAre(10));
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
  EXPECT_FALSE(sounds->SandSource().Loop());

  // A new stroke over the full disc.
  Down(Sky);
  Frames(2);
  Up(Sky);
  Frame();
  EXPECT_THAT(charged, ElementsAre(10));
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
  EXPECT_EQ(toolbox().GetToolUses(T::Sand), 20);
}

TEST_F(SandToolsControllerTest, CellsInsideAClosedAreaGetNoGrainsAndTheFramePoursLess) {
  Entry(T::Water).FillRadius = true;
  // The disc reaches over the closed area's left edge at x = 12.
  constexpr engine::Vector2 Edge{11.8F, 5.0F};
  engine::Vector2Int c = CellAt(Edge);
  int discCells = static_cast<int>(sand.world.GetCellsInRange(c.x, c.y, 1.0F).size());
  toolbox().SelectTool(T::Water);
  WatchCharges(T::Water);

  Down(Edge);
  Frame();
  // Stops the test before charged[0] is read from an empty list.
  ASSERT_EQ(charged.size(), 1U);
  int created = charged[0];
  EXPECT_GT(created, 0);
  EXPECT_LT(created, discCells);
  // The window reaches 10 cells to each side of the finger, and the grains are counted after a
  // single frame, before they can fall out of it.
  EXPECT_EQ(GrainsIn(c.x - 10, c.y - 10, c.x + 10, c.y + 10), created) << "everything charged was created";
  EXPECT_EQ(GrainsIn(240, 80, 281, 121), 0) << "inside the closed area";
  Up(Edge);
  Frame();
}

TEST_F(SandToolsControllerTest, TheCountGrowsAfterTwoSecondsByOneEveryOtherFrameUpToTheMaximum) {
  Entry(T::Sand).DropCountMin = 5;
  Entry(T::Sand).DropCountMax = 8;
  // The 70 frames pour 61 x 5 + 66 = 371 grains, so the uses must be raised well above that or the
  // stroke would end before the count grows.
  toolbox().SetToolUseCount(T::Sand, 5000);
  toolbox().SelectTool(T::Sand);
  WatchCharges(T::Sand);

  Down({8.0F, 7.0F});
  Frames(70);
  Up({8.0F, 7.0F});
  Frame();
  // The timer starts at -2 s and passes the 0.05 s interval in frame 62 (62 / 30 s), then is
  // reset to 0 and passes it again every second frame.
  std::vector<int32_t> expected(61, 5);
  // Frame 62 is the first to pour 6. Each count lasts two frames until 8 is reached in frame 66,
  // where the maximum holds it. With the 61 before, that makes 70 entries, one for each frame.
  for (int32_t count : {6, 6, 7, 7, 8, 8, 8, 8, 8}) expected.push_back(count);
  EXPECT_THAT(charged, ElementsAreArray(expected));
}

TEST_F(SandToolsControllerTest, OutsideTheLevelNothingIsPouredAndTheStrokeGoesOnInside) {
  toolbox().SelectTool(T::Sand);
  WatchCharges(T::Sand);
  Down(Sky);
  Frame();
  Move({13.0F, 5.0F});  // closed area
  Frame();
  Move({8.0F, 8.5F});  // above the grid
  Frame();
  EXPECT_THAT(charged, ElementsAre(25));
  EXPECT_FALSE(sounds->SandSource().Loop()) << "no pour this frame";
  Move(Sky);
  Frame();
  // Only 5 of the 30 uses were left after the first frame, and the two frames outside took none of
  // them.
  EXPECT_THAT(charged, ElementsAre(25, 5));
  // The finger is still down, so the step is already recorded during the stroke and leaving the
  // level did not split it in two.
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
}

TEST_F(SandToolsControllerTest, PoursPickTheirCellsFromTheSeededSource) {
  toolbox().SelectTool(T::Sand);
  engine::Vector2Int c = CellAt(Sky);
  auto pourOnce = [&] {
    // The seed is set again right before each stroke, so both draw the same numbers from the
    // shared source.
    engine::Random::Shared().Seed(99);
    Down(Sky);
    Frame();
    std::vector<std::string> picture;
    for (int y = c.y - 10; y < c.y + 10; ++y) {
      std::string row;
      for (int x = c.x - 10; x < c.x + 10; ++x) row += sand.Taken(x, y) ? 's' : '.';
      picture.push_back(row);
    }
    Up(Sky);
    Frame();
    return picture;
  };
  std::vector<std::string> first = pourOnce();
  // The undo empties the disc and brings the uses back from 5 to 30. Without it the second stroke
  // would meet taken cells and a smaller count, and its picture would differ even with the same
  // seed.
  undo().Undo();
  EXPECT_EQ(pourOnce(), first);
}

}  // namespace
}  // namespace game
