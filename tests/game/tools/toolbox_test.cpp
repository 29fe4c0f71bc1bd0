/*
 * Tests the toolbox without touch input: filling it from a level's allowance, selecting, changing
 * counts, and reselecting a tool after an undo. Most tests call the toolbox and then compare the
 * event log, so the order of announcements is checked as well as the final state. The toolbox
 * hears about undos between Initialize and Dispose, which is why the fixture brackets each test
 * with those two calls. Undo steps are recorded by the tests themselves, since a count change here
 * records none.
 */
#include "game/tools/toolbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "game/tools/undo_action_tool_uses.h"
#include "game/undo/undo_manager.h"
#include "tests/game/tools/tools_test_support.h"

namespace game {
namespace {

using testing::Contents;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ToolUses;
using T = ToolType;

// Members are built in this order because the toolbox takes the catalogue and the undo manager,
// and the event log takes the toolbox.
struct ToolboxFixture : ::testing::Test {
  ToolsDataList catalogue = testing::MakeCatalogue();
  UndoManager undoManager;
  Toolbox toolbox{catalogue, undoManager};
  testing::ToolEventLog events{toolbox};

  void SetUp() override { toolbox.Initialize(); }
  void TearDown() override { toolbox.Dispose(); }

  // Starts from a known state: old contents gone, the new allowance in, and tools enabled, which
  // CanUseTool requires. The log is emptied last so that a test sees just the events it causes
  // itself.
  void Fill(const std::vector<LevelToolData>& tools) {
    toolbox.ClearTools();
    toolbox.InitializeTools(tools);
    toolbox.SetToolsEnabled(true);
    events.Take();
  }
  // One undo step that puts the tool's count back to what it is now.
  void RecordUsesStep(ToolType type) {
    std::vector<std::unique_ptr<UndoAction>> step;
    step.push_back(std::make_unique<UndoActionToolUses>(toolbox, type, toolbox.GetToolUses(type)));
    // The count is read when the step is built, so this must be called before the change that the
    // undo is meant to reverse.
    undoManager.Record(std::move(step));
  }
};

// One fill scenario. The outer list holds successive InitializeTools calls, so a case can check
// how a later call adds to tools already held.
struct FillCase {
  const char* name;
  std::vector<std::vector<LevelToolData>> calls;  // InitializeTools calls without clearing between
  ToolUses expected;
};

class ToolboxFill : public ToolboxFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ToolboxFill, SumsKindsFloorsAtZeroAndAddsTheEraserOnlyWithNewSand) {
  for (const auto& call : GetParam().calls) toolbox.InitializeTools(call);
  EXPECT_EQ(Contents(toolbox.Tools()), GetParam().expected);
  EXPECT_FALSE(toolbox.ToolIsSelected());
}

// Counts are floored after each addition, not at the end: Water goes -3 to 0, then +2 gives 2,
// where a plain sum would give -1. Bomb goes 2, then -5 gives 0. The eraser is added when a call
// brings Sand that the toolbox did not hold before, even with 0 uses, unless an eraser is already
// there. In the two-call case Sand goes from 5 to 10 and the listed eraser keeps its 0 uses.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolboxFill,
    ::testing::Values(
        FillCase{"KindListedTwiceIsSummed", {{{T::Bomb, 2}, {T::Mine, 1}, {T::Bomb, 3}}}, {{T::Bomb, 5}, {T::Mine, 1}}},
        FillCase{"NegativeUsesFloorAtEachStep",
                 {{{T::Water, -3}, {T::Water, 2}, {T::Bomb, 2}, {T::Bomb, -5}}},
                 {{T::Water, 2}, {T::Bomb, 0}}},
        FillCase{"SandBringsAnEraserAfterTheLevelsTools",
                 {{{T::Sand, 100}, {T::Bomb, 1}}},
                 {{T::Sand, 100}, {T::Bomb, 1}, {T::Eraser, 1}}},
        FillCase{"SandWithZeroUsesStillBringsTheEraser", {{{T::Sand, 0}}}, {{T::Sand, 0}, {T::Eraser, 1}}},
        FillCase{"OtherPouringToolsBringNoEraser",
                 {{{T::Water, 50}, {T::Acid, 20}, {T::Lava, 10}}},
                 {{T::Water, 50}, {T::Acid, 20}, {T::Lava, 10}}},
        FillCase{"ListedEraserKeepsItsUsesAndGetsNoTwin",
                 {{{T::Eraser, 3}, {T::Sand, 10}}},
                 {{T::Eraser, 3}, {T::Sand, 10}}},
        FillCase{"SandAlreadyHeldIsNotNewSand",
                 {{{T::Eraser, 0}, {T::Sand, 5}}, {{T::Sand, 5}}},
                 {{T::Eraser, 0}, {T::Sand, 10}}},
        FillCase{"SandNewInALaterCallBringsTheEraserThen",
                 {{{T::Water, 5}}, {{T::Sand, 5}}},
                 {{T::Water, 5}, {T::Sand, 5}, {T::Eraser, 1}}},
        FillCase{"EmptyAllowance", {{}}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ToolboxFixture, EachFillAndClearAnnouncesTheWholeListOnceAndSelectsNothing) {
  // Sand adds the eraser inside the same fill, yet the list is announced once, with both tools in
  // it.
  toolbox.InitializeTools({{T::Sand, 3}});
  toolbox.ClearTools();
  EXPECT_THAT(events.Take(), ElementsAre("updated [Sand:3 Eraser:1]", "updated []"));
  EXPECT_THAT(toolbox.Tools(), IsEmpty());
}

TEST_F(ToolboxFixture, KindsMissingFromTheCatalogueAreLoggedAndLeftOut) {
  // The catalogue lacks both a listed kind (Portal) and the eraser that Sand would bring. Each is
  // logged and skipped, and the rest of the fill goes on.
  ToolsDataList partial = testing::MakeCatalogue({T::Sand, T::Bomb});
  Toolbox box(partial, undoManager);
  testing::LogLines log;
  box.InitializeTools({{T::Portal, 2}, {T::Sand, 4}});
  EXPECT_EQ(Contents(box.Tools()), (ToolUses{{T::Sand, 4}}));
  EXPECT_THAT(log.lines,
              ElementsAre("error: No ToolData for type Portal found", "error: No ToolData for type Eraser found"));
}

TEST_F(ToolboxFixture, SelectingNeedsUsesAndLeavesTheSelectionOnRefusal) {
  Fill({{T::Bomb, 1}, {T::Mine, 0}});
  testing::LogLines log;

  EXPECT_TRUE(toolbox.SelectTool(T::Bomb));
  EXPECT_TRUE(toolbox.SelectTool(T::Bomb));  // again: announced again
  // A tool that is present but has no uses is refused with a return value and an info line. A tool
  // the toolbox lacks throws instead, as the next test shows.
  EXPECT_FALSE(toolbox.SelectTool(T::Mine));

  EXPECT_THAT(events.Take(), ElementsAre("selected Bomb", "selected Bomb"));
  EXPECT_THAT(log.lines, ElementsAre("info: Unable to select Mine, uses left: 0"));
  ASSERT_NE(toolbox.SelectedTool(), nullptr);
  EXPECT_EQ(toolbox.SelectedTool()->ToolType(), T::Bomb);
  // The selection points at the entry inside the list, not at a copy, so count changes show
  // through it.
  EXPECT_EQ(toolbox.SelectedTool(), &toolbox.Tools()[0]);
}

TEST_F(ToolboxFixture, ToolsTheToolboxLacksAreErrorsThatChangeNothing) {
  Fill({{T::Bomb, 2}});
  toolbox.SelectTool(T::Bomb);
  events.Take();
  // Each call names a tool that was not filled in. All four must fail with the same message,
  // before any event or count change.
  std::vector<std::pair<const char*, std::function<void()>>> calls{
      {"SelectTool", [&] { toolbox.SelectTool(T::Portal); }},
      {"AddToolUseCount", [&] { toolbox.AddToolUseCount(T::Portal, 1); }},
      {"SubstractToolUseCount", [&] { toolbox.SubstractToolUseCount(T::Portal, 1); }},
      {"SetToolUseCount", [&] { toolbox.SetToolUseCount(T::Portal, 1); }},
  };
  for (auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Tool Portal not found in Toolbox");
    }
  }
  EXPECT_THAT(events.Take(), IsEmpty());
  EXPECT_EQ(Contents(toolbox.Tools()), (ToolUses{{T::Bomb, 2}}));
  EXPECT_EQ(toolbox.SelectedTool()->ToolType(), T::Bomb);
}

TEST_F(ToolboxFixture, CountChangesSumFloorAtZeroAndAnnounceTheList) {
  // Sand goes 10 - 4 = 6, then 6 + 20 = 26, then 26 - 100 is floored at 0. The eraser that came
  // with Sand starts at 1 and stops at 2147483647, the largest int32_t.
  Fill({{T::Sand, 10}});
  toolbox.SubstractToolUseCount(T::Sand, 4);
  toolbox.AddToolUseCount(T::Sand, 20);
  toolbox.SubstractToolUseCount(T::Sand, 100);
  toolbox.AddToolUseCount(T::Eraser, 2147483647);
  toolbox.AddToolUseCount(T::Eraser, 5);  // saturates rather than wrapping negative
  EXPECT_THAT(events.Take(),
              ElementsAre("updated [Sand:6 Eraser:1]", "updated [Sand:26 Eraser:1]", "updated [Sand:0 Eraser:1]",
                          "updated [Sand:0 Eraser:2147483647]", "updated [Sand:0 Eraser:2147483647]"));
}

TEST_F(ToolboxFixture, RunningOutDeselectsBeforeTheUpdateAndAnUndoThatGivesUsesBackReselects) {
  Fill({{T::Sand, 30}});
  toolbox.SelectTool(T::Sand);
  // Recorded while Sand still has 30 uses, so the undo below sets it back to 30.
  RecordUsesStep(T::Sand);
  events.Take();

  // Taking 31 from 30 ends at 0, not -1. The deselection is announced first, so a listener to the
  // update already sees no selected tool.
  toolbox.SubstractToolUseCount(T::Sand, 31);
  EXPECT_THAT(events.Take(), ElementsAre("selected none", "updated [Sand:0 Eraser:1]"));
  EXPECT_FALSE(toolbox.ToolIsSelected());

  // The step restores the count and announces the list, and after that the toolbox reacts to the
  // undo by selecting the tool that ran out. Done the other way round, Sand would still have 0
  // uses when it is selected.
  undoManager.Undo();
  EXPECT_THAT(events.Take(), ElementsAre("updated [Sand:30 Eraser:1]", "selected Sand"));
  EXPECT_EQ(toolbox.SelectedTool()->ToolType(), T::Sand);
}

TEST_F(ToolboxFixture, AnUndoReselectsOnlyWhenNothingIsSelectedAndTheToolHasUsesAgain) {
  Fill({{T::Sand, 5}, {T::Bomb, 2}});
  toolbox.SelectTool(T::Sand);
  toolbox.SubstractToolUseCount(T::Sand, 5);

  // An empty step still counts as an undo, so the toolbox reacts to it, but Sand has 0 uses and
  // stays unselected.
  undoManager.Record({});  // a step that gives nothing back
  undoManager.Undo();
  EXPECT_FALSE(toolbox.ToolIsSelected());

  // Sand now has uses again, so the Bomb selection is the one thing that stops the undo from
  // selecting Sand.
  toolbox.AddToolUseCount(T::Sand, 3);
  toolbox.SelectTool(T::Bomb);
  undoManager.Record({});
  events.Take();
  undoManager.Undo();
  EXPECT_THAT(events.Take(), IsEmpty());
  EXPECT_EQ(toolbox.SelectedTool()->ToolType(), T::Bomb);
}

TEST_F(ToolboxFixture, RunningOutOfAToolThatIsNotSelectedKeepsTheSelection) {
  Fill({{T::Sand, 5}, {T::Bomb, 1}});
  toolbox.SelectTool(T::Bomb);
  events.Take();
  // Sand reaches 0 here as well, but the deselection applies to the selected tool, so no selection
  // event comes before the update.
  toolbox.SubstractToolUseCount(T::Sand, 5);
  EXPECT_THAT(events.Take(), ElementsAre("updated [Sand:0 Bomb:1 Eraser:1]"));
  EXPECT_EQ(toolbox.SelectedTool()->ToolType(), T::Bomb);
}

TEST_F(ToolboxFixture, SettingACountStoresItAsGivenAndNeverDeselects) {
  Fill({{T::Water, 8}});
  toolbox.SelectTool(T::Water);
  events.Take();
  // Unlike subtracting, setting neither floors the value nor drops the selection: 0 keeps Water
  // selected and -3 is stored as it is. CanUseTool still refuses it, as no uses are left.
  toolbox.SetToolUseCount(T::Water, 0);
  EXPECT_EQ(toolbox.SelectedTool()->ToolType(), T::Water);
  toolbox.SetToolUseCount(T::Water, -3);
  EXPECT_THAT(events.Take(), ElementsAre("updated [Water:0]", "updated [Water:-3]"));
  EXPECT_EQ(toolbox.GetToolUses(T::Water), -3);
  EXPECT_FALSE(toolbox.CanUseTool(T::Water));
}

TEST_F(ToolboxFixture, ClearingForgetsTheSelectionAndTheToolThatRanOut) {
  Fill({{T::Sand, 5}, {T::Bomb, 1}});
  toolbox.SelectTool(T::Bomb);
  // Bomb is selected when its last use goes, so it becomes the tool an undo would bring back.
  // Selecting Sand next gives ClearTools a selection to forget as well.
  toolbox.SubstractToolUseCount(T::Bomb, 1);
  toolbox.SelectTool(T::Sand);
  events.Take();

  toolbox.ClearTools();
  EXPECT_THAT(events.Take(), ElementsAre("updated []"));  // no selection event: the bar hides every item
  EXPECT_FALSE(toolbox.ToolIsSelected());

  // The bomb that ran out belonged to the old contents; an undo now must not select a new tool.
  toolbox.InitializeTools({{T::Mine, 1}, {T::Bomb, 4}});
  // Nothing is selected and Bomb has 4 uses, so both conditions for reselecting hold. The
  // selection stays empty because clearing dropped the memory of the tool that ran out.
  undoManager.Record({});
  undoManager.Undo();
  EXPECT_FALSE(toolbox.ToolIsSelected());
}

TEST_F(ToolboxFixture, UsesAndUseRequireTheToolEnabledToolsAndUsesLeft) {
  Fill({{T::Bomb, 1}, {T::Mine, 0}});
  EXPECT_EQ(toolbox.GetToolUses(T::Bomb), 1);
  // Asking about a tool the toolbox lacks gives 0 or false, whereas the calls that change a count
  // throw.
  EXPECT_EQ(toolbox.GetToolUses(T::Portal), 0);
  EXPECT_TRUE(toolbox.CanUseTool(T::Bomb));
  EXPECT_FALSE(toolbox.CanUseTool(T::Mine));
  EXPECT_FALSE(toolbox.CanUseTool(T::Portal));
  toolbox.SetToolsEnabled(false);
  EXPECT_FALSE(toolbox.CanUseTool(T::Bomb));
}

TEST_F(ToolboxFixture, EverySwitchOfTheToolsIsAnnouncedEvenWithoutChange) {
  // A second toolbox is needed because Fill enables the tools, and this test checks that they
  // start disabled.
  Toolbox fresh(catalogue, undoManager);
  EXPECT_FALSE(fresh.ToolsEnabled());
  testing::ToolEventLog freshEvents(fresh);
  fresh.SetToolsEnabled(true);
  fresh.SetToolsEnabled(true);
  fresh.SetToolsEnabled(false);
  EXPECT_THAT(freshEvents.lines, ElementsAre("status true", "status true", "status false"));
  EXPECT_FALSE(fresh.ToolsEnabled());
}

TEST(ToolboxContainerTest, InjectedToolboxListensToUndoOnlyBetweenInitializeAndDispose) {
  ToolsDataList catalogue = testing::MakeCatalogue();
  UndoManager undoManager;
  engine::Container container;
  // The catalogue and the undo manager are bound as existing instances, and the container builds
  // the toolbox from them.
  container.BindInstance(catalogue);
  container.BindInstance(undoManager);
  container.BindSingle<Toolbox>();

  container.Initialize();
  Toolbox& toolbox = container.Resolve<Toolbox>();
  EXPECT_EQ(undoManager.UndoActionPerformedEvent.Count(), 1U);
  toolbox.InitializeTools({{T::Sand, 1}});
  toolbox.SelectTool(T::Sand);
  // Running out while selected and then getting a use back sets up a reselect. If the toolbox were
  // still listening after Dispose, the undo at the end would select Sand.
  toolbox.SubstractToolUseCount(T::Sand, 1);
  toolbox.AddToolUseCount(T::Sand, 1);

  container.Dispose();
  EXPECT_EQ(undoManager.UndoActionPerformedEvent.Count(), 0U);
  undoManager.Record({});
  undoManager.Undo();
  EXPECT_FALSE(toolbox.ToolIsSelected());
}

}  // namespace
}  // namespace game
