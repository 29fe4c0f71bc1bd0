// The small undo actions: a placement, a stroke's cost, a pick-up and the start of the simulation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/weak_ref.h"
#include "game/level/undo_action_start_simulation.h"
#include "game/tools/tool_world_object.h"
#include "game/tools/undo_action_tool.h"
#include "game/tools/undo_action_tool_uses.h"
#include "game/tools/undo_action_tool_word_object_position.h"
#include "game/undo/undo_manager.h"
#include "tests/game/tools/tools_test_support.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// The toolbox is built from the catalogue and the undo manager, so both must stay declared above
// it: members are constructed in declaration order. It starts with 2 bombs and 40 sand; listing
// Sand also brings the eraser, which shows up as Eraser:1 in the events.
struct UndoToolActionsFixture : ::testing::Test {
  ToolsDataList catalogue = testing::MakeCatalogue();
  UndoManager undoManager;
  Toolbox toolbox{catalogue, undoManager};
  engine::Scene scene;

  UndoToolActionsFixture() { toolbox.InitializeTools({{ToolType::Bomb, 2}, {ToolType::Sand, 40}}); }
  void Frame() { scene.RunFrame(1.0 / 30.0); }
};

// The action is built by hand and no use was charged for it, so giving one back takes the count
// from 2 to 3, above where it started.
TEST_F(UndoToolActionsFixture, UndoingAPlacementRemovesTheObjectAndGivesItsUseBack) {
  engine::GameObject& bomb = scene.CreateObject("Bomb");
  engine::WeakRef<engine::GameObject> watch(&bomb);
  UndoActionTool action(toolbox, bomb, ToolType::Bomb);
  action.Undo();
  Frame();
  EXPECT_EQ(watch.Get(), nullptr);
  EXPECT_EQ(toolbox.GetToolUses(ToolType::Bomb), 3);
}

// The object is destroyed and a frame run before the undo. The use must still come back, and the
// root count of 0 shows that the undo puts no object in its place.
TEST_F(UndoToolActionsFixture, AnObjectGoneSinceThePlacementStillGetsItsUseBack) {
  engine::GameObject& bomb = scene.CreateObject("Bomb");
  UndoActionTool action(toolbox, bomb, ToolType::Bomb);
  scene.Destroy(bomb);  // exploded
  Frame();
  action.Undo();
  Frame();
  EXPECT_EQ(toolbox.GetToolUses(ToolType::Bomb), 3);
  EXPECT_EQ(scene.RootCount(), 0U);
}

TEST_F(UndoToolActionsFixture, UndoingAStrokeSetsTheCountBackAndAnnouncesIt) {
  // The action carries the count to return to, not the amount spent: the stroke takes 40 down to
  // 5, and undoing sets 40 again.
  UndoActionToolUses action(toolbox, ToolType::Sand, 40);
  toolbox.SubstractToolUseCount(ToolType::Sand, 35);
  // Subscribed after the stroke was charged, so the log holds just the event raised by the undo.
  testing::ToolEventLog events(toolbox);
  action.Undo();
  EXPECT_THAT(events.lines, ElementsAre("updated [Bomb:2 Sand:40 Eraser:1]"));
}

TEST_F(UndoToolActionsFixture, UndoingTheStartGivesTheToolsBack) {
  UndoActionStartSimulation action(toolbox);
  toolbox.SetToolsEnabled(false);
  testing::ToolEventLog events(toolbox);
  action.Undo();
  EXPECT_TRUE(toolbox.ToolsEnabled());
  EXPECT_THAT(events.lines, ElementsAre("status true"));
}

TEST_F(UndoToolActionsFixture, UndoingAPickUpPutsAnObjectBackEvenWhileItIsInactive) {
  engine::GameObject& level = scene.CreateObject("Level");
  // An offset parent tells world and local positions apart: world x = 2 is local x = -8 here, so
  // mixing them up would shift the mine by 10.
  level.transform().SetPosition({10, 0});
  auto& mine = scene.CreateObject("Mine", &level).AddComponent<ToolWorldObject>();
  mine.transform().SetPosition({2, 3});
  mine.transform().SetRotation(30);
  // Position and rotation are captured at construction, so the action must exist before the mine
  // is moved.
  UndoActionToolWordObjectPosition action(mine);

  mine.transform().SetPosition({-4, 1});
  mine.transform().SetRotation(-90);
  mine.gameObject().SetActive(false);
  action.Undo();
  EXPECT_FLOAT_EQ(mine.transform().Position().x, 2);
  EXPECT_FLOAT_EQ(mine.transform().Position().y, 3);
  EXPECT_FLOAT_EQ(mine.transform().Rotation(), 30);
  // The undo puts the mine back but leaves it inactive.
  EXPECT_FALSE(mine.gameObject().ActiveSelf());
}

TEST_F(UndoToolActionsFixture, UndoingAPickUpOfAnObjectGoneSinceDoesNothing) {
  auto& mine = scene.CreateObject("Mine").AddComponent<ToolWorldObject>();
  UndoActionToolWordObjectPosition action(mine);
  scene.Destroy(mine.gameObject());
  Frame();
  action.Undo();  // would touch freed memory without the weak reference (ASan)
  EXPECT_EQ(scene.RootCount(), 0U);
}

TEST_F(UndoToolActionsFixture, AStepOfAPlacementUndoneThroughTheManagerReselectsTheToolThatRanOut) {
  toolbox.SetToolsEnabled(true);
  toolbox.SelectTool(ToolType::Bomb);
  engine::GameObject& bomb = scene.CreateObject("Bomb");
  // Both bombs are spent, leaving 0. The recorded step holds a single placement, so the undo
  // brings the count to 1, not 2, and the selection must return to Bomb with it.
  toolbox.SubstractToolUseCount(ToolType::Bomb, 2);
  std::vector<std::unique_ptr<UndoAction>> step;
  step.push_back(std::make_unique<UndoActionTool>(toolbox, bomb, ToolType::Bomb));
  undoManager.Record(std::move(step));
  toolbox.Initialize();

  undoManager.Undo();
  EXPECT_EQ(toolbox.GetToolUses(ToolType::Bomb), 1);
  ASSERT_TRUE(toolbox.ToolIsSelected());
  EXPECT_EQ(toolbox.SelectedTool()->ToolType(), ToolType::Bomb);
  toolbox.Dispose();
}

}  // namespace
}  // namespace game
