/*
 * Plays finger presses, moves and lifts against a loaded level and checks what the toolbox does
 * with them. A press with a usable tool creates an object once the finger is inside the level,
 * moves drag it, and a lift either places it, charging one use and recording an undo step, or
 * discards it. A press on an object the toolbox placed earlier picks it up again. Touches take
 * effect when a frame runs, so the tests call Frame() after them before they look at the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "tests/game/tools/touch_scene_fixture.h"

namespace game {
namespace {

using testing::CountingToolObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using T = ToolType;

// Below the grid, where the toolbox bar is.
constexpr engine::Vector2 Bar{4.0F, -0.5F};

struct ToolboxTouchTest : testing::TouchSceneFixture {
  void SetUp() override {
    catalogue.ToolDatas[0]->PlaySoundsOnSpawn = true;  // Bomb
    testing::TouchSceneFixture::SetUp();
  }
  // The uses of a kind each time the toolbox announces its list.
  void WatchUses(ToolType type) {
    // The count is read inside the callback, so the list shows the steps within one action and not
    // just the final value.
    toolbox().ToolboxUpdatedEvent.Add(
        [this, type](const std::vector<Tool>&) { watched.push_back(toolbox().GetToolUses(type)); });
  }
  // Selects the kind, taps, and returns the newest object. The kind needs at least one use left,
  // and the spot must be free of placed objects, or the tap would pick one up instead of creating
  // one.
  CountingToolObject& Place(ToolType type, engine::Vector2 at) {
    toolbox().SelectTool(type);
    size_t before = Placed().size();
    Tap(at);
    EXPECT_EQ(Placed().size(), before + 1);
    return *Placed().back();
  }
  static void ExpectAt(const ToolWorldObject& object, engine::Vector2 at) {
    engine::Vector2 p = object.transform().Position();
    EXPECT_NEAR(p.x, at.x, 1e-3F);
    EXPECT_NEAR(p.y, at.y, 1e-3F);
  }

  std::vector<int32_t> watched;
};

TEST_F(ToolboxTouchTest, SlidingInFromTheBarCreatesTheObjectWhereTheFingerEntersAndPlacingItCostsOneUse) {
  toolbox().SelectTool(T::Bomb);
  Down(Bar);
  Frame();
  // The level starts at y = 0, so -0.2 is still in the bar. The press is held but starts nothing
  // until the finger reaches y = 0.5.
  Move({4.0F, -0.2F});
  Frame();
  EXPECT_THAT(Placed(), IsEmpty()) << "still below the level";
  EXPECT_FALSE(toolbox().UsingTool());

  Move({4.5F, 0.5F});
  Frame();
  ASSERT_EQ(Placed().size(), 1U);
  CountingToolObject& bomb = *Placed()[0];
  ExpectAt(bomb, {4.5F, 0.5F});
  EXPECT_EQ(bomb.gameObject().Parent(), &level().gameObject()) << "it goes with the level";
  EXPECT_EQ(bomb.ToolData(), catalogue.GetToolDataByType(T::Bomb));
  EXPECT_TRUE(bomb.Dragging());
  // The entry asks for the light sound on spawn, played at a pitch drawn below 1 (silent here).
  EXPECT_LT(sounds->OneShotSource().Pitch(), 1.0F);
  // The use is charged on the lift, so the count stays at 2 during the drag and becomes 1 after
  // placing.
  EXPECT_EQ(toolbox().GetToolUses(T::Bomb), 2) << "nothing is charged while dragging";

  Move({6.0F, 3.0F});
  Frame();
  ExpectAt(bomb, {6.0F, 3.0F});
  Move({7.0F, 3.5F});
  Frame();
  Up({7.0F, 3.5F});
  Frame();
  ExpectAt(bomb, {7.0F, 3.5F});
  EXPECT_FALSE(bomb.Dragging());
  EXPECT_EQ(bomb.successes, 1);
  EXPECT_EQ(toolbox().GetToolUses(T::Bomb), 1);
  EXPECT_FALSE(toolbox().DraggingTool());
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
  EXPECT_EQ(Placed().size(), 1U) << "one press starts the tool once";

  // Undoing the placement removes the object and gives the use back.
  undo().Undo();
  Frame();
  EXPECT_THAT(Placed(), IsEmpty());
  EXPECT_EQ(toolbox().GetToolUses(T::Bomb), 2);
}

TEST_F(ToolboxTouchTest, DraggingPastTheEdgeLeavesTheObjectAtTheLastPositionInsideAndReleasingOutsidePlacesIt) {
  toolbox().SelectTool(T::Bomb);
  Down({8.0F, 4.0F});
  Frame();
  CountingToolObject& bomb = *Placed().at(0);
  Move({15.9F, 4.0F});
  Frame();
  // Past the right edge, which lies between 15.9 and 17, the object stops following and keeps its
  // last accepted position.
  Move({17.0F, 4.5F});
  Frame();
  ExpectAt(bomb, {15.9F, 4.0F});
  Move({13.0F, 5.0F});  // inside the closed area
  Frame();
  ExpectAt(bomb, {15.9F, 4.0F});
  // What counts on release is where the object is, not the finger. The object is still at 15.9, so
  // it is placed although the finger lifts at 17.5.
  Up({17.5F, 5.0F});
  Frame();
  ExpectAt(bomb, {15.9F, 4.0F});
  EXPECT_EQ(bomb.successes, 1);
  EXPECT_EQ(toolbox().GetToolUses(T::Bomb), 1);
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
}

TEST_F(ToolboxTouchTest, AnObjectReleasedOutsideTheBoundsIsDiscardedAndCostsNothing) {
  toolbox().SelectTool(T::Bomb);
  Down({8.0F, 4.0F});
  Frame();
  CountingToolObject& bomb = *Placed().at(0);
  int fails = 0;
  bomb.ToolUseFailEvent.Add([&](ToolWorldObject& object) {
    ++fails;
    EXPECT_EQ(&object, &bomb);
  });
  // Moved directly, because dragging cannot take the object into the closed area. With the object
  // itself out of bounds the release fails: it is removed, no use is charged and no undo step is
  // recorded.
  bomb.transform().SetPosition({13.0F, 5.0F});  // pushed into the closed area
  Up({13.0F, 5.0F});
  Frame();
  EXPECT_EQ(fails, 1);
  EXPECT_THAT(Placed(), IsEmpty());
  EXPECT_EQ(toolbox().GetToolUses(T::Bomb), 2);
  EXPECT_EQ(undo().UndoActionsCount(), 0U);
  EXPECT_FALSE(toolbox().DraggingTool());
}

TEST_F(ToolboxTouchTest, ASecondFingerStartsNothingButMovesTheDraggedObjectAndItsLiftPlacesIt) {
  toolbox().SelectTool(T::Bomb);
  Down({4.0F, 4.0F}, 1);
  Frame();
  // The object takes the last position reported in a frame, whichever finger it comes from. Finger
  // 2 reports after finger 1, so the object goes to x = 10 and stays there while finger 1 moves.
  Down({10.0F, 4.0F}, 2);
  Frame();
  ASSERT_EQ(Placed().size(), 1U) << "the second finger is not tracked";
  CountingToolObject& bomb = *Placed()[0];
  ExpectAt(bomb, {10.0F, 4.0F});
  Move({5.0F, 5.0F}, 1);
  Frame();
  ExpectAt(bomb, {10.0F, 4.0F});  // the second finger reports last each frame

  // In the frame the second finger lifts, only the first one reports a position.
  Up({10.0F, 4.0F}, 2);
  Frame();
  ExpectAt(bomb, {5.0F, 5.0F});
  EXPECT_EQ(bomb.successes, 1);
  EXPECT_FALSE(toolbox().FingerTracked()) << "any finger-up ends the press";
  Move({6.0F, 6.0F}, 1);
  Frame();
  Up({6.0F, 6.0F}, 1);
  Frame();
  EXPECT_EQ(Placed().size(), 1U);
  ExpectAt(bomb, {5.0F, 5.0F});
  EXPECT_EQ(toolbox().GetToolUses(T::Bomb), 1);
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
}

TEST_F(ToolboxTouchTest, TappingAPlacedMineRecordsOneStepReturnsAndRechargesItsUseAndRunsItsBehaviourAgain) {
  // The fixture's level gives one mine, so placing it brings the count to 0 and drops the
  // selection.
  CountingToolObject& mine = Place(T::Mine, {6.0F, 4.0F});
  EXPECT_EQ(toolbox().GetToolUses(T::Mine), 0);
  EXPECT_FALSE(toolbox().ToolIsSelected()) << "ran out";
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
  WatchUses(T::Mine);

  Tap({6.0F, 4.0F});
  // Picking up gives the use back (1) and placing charges it again (0), both within one tap.
  EXPECT_THAT(watched, ElementsAre(1, 0));
  EXPECT_EQ(mine.pickUps, 1);
  // One success from the first placement and one from being put down again after the tap.
  EXPECT_EQ(mine.successes, 2);
  EXPECT_EQ(undo().UndoActionsCount(), 2U) << "the pick-up's position step only";
  EXPECT_EQ(Placed().size(), 1U);

  // Dragged somewhere else, the pick-up's step puts it back; the placement's step removes it.
  Down({6.1F, 4.1F});
  Frame();
  Move({9.0F, 2.0F});
  Frame();
  Up({9.0F, 2.0F});
  Frame();
  ExpectAt(mine, {9.0F, 2.0F});
  // Three steps are on the stack: the placement, the tap's pick-up and this drag's pick-up. The
  // first undo moves the mine back to (6, 4), the second restores that same position, and the
  // third removes the mine and returns its use.
  undo().Undo();
  ExpectAt(mine, {6.0F, 4.0F});
  EXPECT_EQ(toolbox().GetToolUses(T::Mine), 0);
  undo().Undo();
  undo().Undo();
  Frame();
  EXPECT_THAT(Placed(), IsEmpty());
  EXPECT_EQ(toolbox().GetToolUses(T::Mine), 1);
}

TEST_F(ToolboxTouchTest, PickingUpAKindTheToolboxLacksRecordsThePositionStepAndNothingMore) {
  CountingToolObject& attractor = Place(T::Attractor, {9.0F, 6.0F});
  // The attractor stays in the level while its kind leaves the toolbox, so there is no count to
  // give the use back to.
  toolbox().ClearTools();
  toolbox().InitializeTools({{T::Bomb, 1}});
  size_t steps = undo().UndoActionsCount();

  Down({9.0F, 6.0F});
  Frame();
  Move({10.0F, 6.0F});
  Frame();
  Up({10.0F, 6.0F});
  Frame();
  // The position step is recorded before the pick-up stops, so one step is added although the
  // object never moves.
  EXPECT_EQ(undo().UndoActionsCount(), steps + 1);
  EXPECT_EQ(attractor.pickUps, 0);
  EXPECT_EQ(attractor.successes, 1);
  ExpectAt(attractor, {9.0F, 6.0F});
  EXPECT_FALSE(toolbox().DraggingTool());
  EXPECT_EQ(toolbox().GetToolUses(T::Bomb), 1);
}

TEST_F(ToolboxTouchTest, ObjectsTheLevelPlacedItselfAreNotPickedUp) {
  // Created straight from the template under the level, without going through the toolbox, so a
  // tap on it must do nothing.
  engine::GameObject& skull = container.Instantiate(templates, testing::TestToolTemplate, scene, &level().gameObject());
  skull.transform().SetPosition({5.0F, 5.0F});
  Tap({5.0F, 5.0F});
  EXPECT_EQ(skull.GetComponent<CountingToolObject>()->pickUps, 0);
  EXPECT_EQ(undo().UndoActionsCount(), 0U);
}

TEST_F(ToolboxTouchTest, APressWhileToolsAreDisabledIsTrackedButPicksUpAndStartsNothing) {
  // With one use, placing the bomb leaves nothing selected. The mine selected next is then the
  // sole tool the disabled press could start.
  toolbox().SetToolUseCount(T::Bomb, 1);
  CountingToolObject& bomb = Place(T::Bomb, {6.0F, 4.0F});
  ASSERT_FALSE(toolbox().ToolIsSelected());
  toolbox().SelectTool(T::Mine);
  toolbox().SetToolsEnabled(false);

  Down({6.0F, 4.0F}, 1);
  Frames(2);
  EXPECT_EQ(bomb.pickUps, 0);
  EXPECT_EQ(Placed().size(), 1U) << "the selected mine does not start either";
  // The single step is the bomb's placement, so the disabled press recorded nothing.
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
  Up({6.0F, 4.0F}, 1);
  Frame();

  // The disabled press holds the tracking: a later finger on the object is ignored.
  Down({2.0F, 0.5F}, 1);
  Frame();
  toolbox().SetToolsEnabled(true);
  toolbox().SubstractToolUseCount(T::Mine, 1);  // deselects it, so the held press has nothing to start
  // Tools are enabled again, but finger 1 still holds the press, so finger 2 cannot pick up the
  // bomb under it.
  Down({6.0F, 4.0F}, 2);
  Frame();
  EXPECT_EQ(bomb.pickUps, 0);
  Up({2.0F, 0.5F}, 1);
  Up({6.0F, 4.0F}, 2);
  Frame();

  Tap({6.0F, 4.0F});
  EXPECT_EQ(bomb.pickUps, 1) << "a fresh press with tools enabled picks it up";
}

TEST_F(ToolboxTouchTest, ADraggedObjectThatVanishesWithItsLevelDoesNotBlockTheNextPress) {
  toolbox().SelectTool(T::Bomb);
  Down({8.0F, 4.0F});
  Frame();
  ASSERT_TRUE(toolbox().DraggingTool());
  // The restart takes the dragged object away with the old level while the finger is still down.
  // The lift that follows must end the drag without placing or recording anything.
  manager->OnRestartLevel();
  Frames(2);
  ASSERT_TRUE(manager->LevelLoaded());
  Up({8.0F, 4.0F});
  Frame();
  EXPECT_FALSE(toolbox().DraggingTool());
  EXPECT_EQ(undo().UndoActionsCount(), 0U);

  toolbox().SelectTool(T::Bomb);
  Tap({5.0F, 5.0F});
  ASSERT_EQ(Placed().size(), 1U);
  EXPECT_EQ(Placed()[0]->successes, 1);
  // One of the two uses is gone, for the bomb just placed. The one that vanished was never
  // charged.
  EXPECT_EQ(toolbox().GetToolUses(T::Bomb), 1);
}

TEST_F(ToolboxTouchTest, ADraggedObjectDestroyedMidDragIsNeitherPlacedNorCharged) {
  toolbox().SelectTool(T::Bomb);
  Down({8.0F, 4.0F});
  Frame();
  CountingToolObject& bomb = *Placed().at(0);
  int results = 0;
  // Success and failure share one counter because neither may fire for an object that no longer
  // exists.
  bomb.ToolUseSuccessEvent.Add([&](ToolWorldObject&) { ++results; });
  bomb.ToolUseFailEvent.Add([&](ToolWorldObject&) { ++results; });
  scene.Destroy(bomb.gameObject());
  Up({8.0F, 4.0F});
  Frame();
  EXPECT_EQ(results, 0);
  EXPECT_FALSE(toolbox().DraggingTool());
  EXPECT_EQ(toolbox().GetToolUses(T::Bomb), 2);
  EXPECT_EQ(undo().UndoActionsCount(), 0U);
}

TEST_F(ToolboxTouchTest, DisposeLeavesTheFingerEvents) {
  EXPECT_EQ(touch.OnFingerDown.Count(), 1U);
  container.Dispose();
  EXPECT_EQ(touch.OnFingerDown.Count(), 0U);
  // A tool with uses is selected, so a finger listener left behind would create an object on this
  // tap.
  toolbox().SelectTool(T::Bomb);
  Tap({5.0F, 5.0F});
  EXPECT_THAT(Placed(), IsEmpty());
}

}  // namespace
}  // namespace game
