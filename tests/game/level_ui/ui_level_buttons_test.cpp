/*
 * Drives the in-level buttons with taps, key presses and direct calls, then checks what was
 * requested, which buttons can be seen and how many steps were undone. The fixture gathers the
 * heard requests in one list, so a test can check their order and number together. Undo and stop
 * do not act at the press: they leave a request that the next physics step carries out. A test
 * must therefore run a frame, or tap, which runs frames itself, before it looks at the undo count.
 * Starting switches the screen to simulation, and stop, restart or a re-shown canvas bring it back
 * to editing.
 */
#include "game/level_ui/ui_level_buttons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/game/level_ui/level_ui_test_support.h"

namespace game {
namespace {

using ::testing::ElementsAre;

struct UILevelButtonsTest : testing::LevelUIFixture {
  // Requests in the order they were heard. Every listener writes to this one list, so a request
  // raised twice or by the wrong button shows up as an extra entry.
  std::vector<std::string> raised;

  // The base set-up runs first because the listeners are attached to the buttons and the flow it
  // leaves ready.
  void SetUp() override {
    LevelUIFixture::SetUp();
    UILevelButtons& b = *ui.buttons;
    b.StartSimulationEvent.Add([this] { raised.push_back("start"); });
    b.RestartLevelEvent.Add([this] { raised.push_back("restart"); });
    b.ShowTasksPopupEvent.Add([this] { raised.push_back("tasks"); });
    // "home" has no event of its own here: it is seen as the flow's ShowOptions call, which both
    // the exit button and the Escape key lead to. Other flow calls are not recorded.
    flow.onCall = [this](const std::string& call) {
      if (call == "ShowOptions") raised.push_back("home");
    };
  }

  const UILevelButtons::Parts& Parts() const { return ui.buttons->GetParts(); }
  engine::ui::CanvasGroup& UndoGroup() const { return *Parts().undoCanvasGroup; }
  std::string UndoLabel() const { return Parts().undoButtonText->GetText(); }
  float StartScale() const { return Parts().startButton->transform().LocalScale().x; }

  // Which buttons can be seen, in a fixed order.
  std::vector<std::string> Showing() const {
    std::vector<std::string> showing;
    const UILevelButtons::Parts& p = Parts();
    std::vector<std::pair<const char*, engine::GameObject*>> all{{"home", p.exitButton},       {"tasks", p.tasksButton},
                                                                 {"restart", p.restartButton}, {"undo", p.undoButton},
                                                                 {"start", p.startButton},     {"stop", p.stopButton}};
    // Being active is not enough to count as showing: the undo button is hidden by its canvas
    // group's alpha, so the alpha that results from the whole hierarchy is checked as well.
    for (auto& [name, object] : all)
      if (object->ActiveInHierarchy() && engine::ui::CanvasGroup::EffectiveAlpha(*object) > 0.0F)
        showing.emplace_back(name);
    return showing;
  }

  // Whether a touch at the centre of the object reaches it (or something on it).
  bool Touchable(const engine::GameObject& object) {
    // Only the first hit is judged. Something else lying in front makes the answer false, even if
    // the object comes later in the list.
    std::vector<engine::ui::RaycastResult> hits = engine::ui::UISystem::RaycastAll(scene, CentreOf(object));
    if (hits.empty()) return false;
    // The hit may be a child such as a label, so the walk goes up through the parents until it
    // meets the object or runs out.
    for (const engine::GameObject* o = hits.front().gameObject; o != nullptr; o = o->Parent())
      if (o == &object) return true;
    return false;
  }
};

TEST_F(UILevelButtonsTest, AFreshLevelHasNoUndoButtonAndAStillStartButton) {
  undo->Dispose();
  // Ten frames give a pulse that should not be running time to move the scale away from 1.
  Frames(10);
  EXPECT_EQ(UndoLabel(), "Undo (0)");
  EXPECT_FLOAT_EQ(UndoGroup().Alpha(), 0.0F);
  EXPECT_FALSE(UndoGroup().Interactable());
  EXPECT_FALSE(Touchable(*Parts().undoButton)) << "the invisible button must not swallow touches meant for the level";
  EXPECT_FALSE(ui.buttons->StartButtonAnimating());
  EXPECT_FLOAT_EQ(StartScale(), 1.0F);
}

TEST_F(UILevelButtonsTest, AChangeShowsTheUndoCountAndMakesTheStartButtonPulseUntilNothingIsLeft) {
  RecordStep();
  EXPECT_EQ(UndoLabel(), "Undo (1)");
  EXPECT_FLOAT_EQ(UndoGroup().Alpha(), 1.0F);
  EXPECT_TRUE(UndoGroup().Interactable());
  EXPECT_TRUE(Touchable(*Parts().undoButton));
  RecordStep();
  EXPECT_EQ(UndoLabel(), "Undo (2)");

  // Out to 1.1 over half a second and back, forever.
  Frames(15);
  // Fifteen frames are the half second of the way out, so the scale stands at its peak here; the
  // next fifteen bring it back to 1.
  EXPECT_NEAR(StartScale(), 1.1F, 1e-4F);
  Frames(15);
  EXPECT_NEAR(StartScale(), 1.0F, 1e-4F);
  // Seven frames into the next round the scale is above 1 again, which shows that the pulse
  // repeats and did not end after one swing.
  Frames(7);
  EXPECT_GT(StartScale(), 1.0F);

  // Each tap runs frames of its own, so the first undo is carried out before the second press. Two
  // taps therefore undo two steps, unlike two presses inside one step.
  Tap(*Parts().undoButton);
  Tap(*Parts().undoButton);
  EXPECT_EQ(undos, 2);
  EXPECT_EQ(UndoLabel(), "Undo (0)");
  EXPECT_FALSE(ui.buttons->StartButtonAnimating());
  EXPECT_FLOAT_EQ(StartScale(), 1.0F) << "stopping puts the scale straight back";
  Frames(5);
  EXPECT_FLOAT_EQ(StartScale(), 1.0F);
}

TEST_F(UILevelButtonsTest, StartSwitchesToSimulationAndStopUndoesTheStartInTheSameStep) {
  // The level records its start step when it hears the event.
  ui.buttons->StartSimulationEvent.Add([this] { RecordStep(); });
  Tap(*Parts().startButton);
  EXPECT_THAT(raised, ElementsAre("start"));
  EXPECT_TRUE(ui.buttons->InSimulation());
  EXPECT_THAT(Showing(), ElementsAre("stop"));

  // The button's click comes before the frame's physics steps; the first of them undoes the start
  // and ends the simulation mode together.
  Frame({{engine::PointerEvent::Type::Down, 1, CentreOf(*Parts().stopButton)}});
  // One entry for each physics step of the frame: the undo count and the mode right after it.
  // Looking only after the frame could not tell whether both changed in the same step.
  std::vector<std::pair<int, bool>> afterSteps;
  Frame({{engine::PointerEvent::Type::Up, 1, CentreOf(*Parts().stopButton)}}, {},
        [&](float) { afterSteps.emplace_back(undos, ui.buttons->InSimulation()); });
  // Stops the test here if no physics step ran, since front() on an empty vector is undefined.
  ASSERT_FALSE(afterSteps.empty());
  // An undo that came a step before the mode change would give {1, true} here, and one that came
  // later {0, false}.
  EXPECT_EQ(afterSteps.front(), (std::pair<int, bool>{1, false}));
  EXPECT_THAT(Showing(), ElementsAre("home", "tasks", "restart", "start")) << "nothing left to undo";
  EXPECT_EQ(undo->UndoActionsCount(), 0U);
}

TEST_F(UILevelButtonsTest, TwoUndoPressesWithinOneStepUndoOnce) {
  RecordStep();
  RecordStep();
  // The handler is called directly because a tap would run frames, and the first request would be
  // used up before the second press.
  ui.buttons->OnUndoButton();
  ui.buttons->OnUndoButton();
  EXPECT_TRUE(ui.buttons->UndoClicked());
  EXPECT_EQ(undos, 0) << "the request waits for the next physics step";
  Frame();
  EXPECT_EQ(undos, 1);
  // Two steps were recorded and one was undone, so one is left; the second press added nothing to
  // the pending request.
  EXPECT_EQ(undo->UndoActionsCount(), 1U);
  Frame();
  EXPECT_EQ(undos, 1) << "the request was used up";
}

TEST_F(UILevelButtonsTest, EachButtonRaisesItsOwnRequest) {
  Tap(*Parts().tasksButton);
  Tap(*Parts().exitButton);
  EXPECT_THAT(raised, ElementsAre("tasks", "home"));
  // Asking for the tasks or the options leaves the mode alone.
  EXPECT_FALSE(ui.buttons->InSimulation());

  Tap(*Parts().startButton);
  // Called directly because the restart button is not showing during the simulation, so a tap
  // could not reach it.
  ui.buttons->OnRestartButton();
  EXPECT_THAT(raised, ElementsAre("tasks", "home", "start", "restart"));
  EXPECT_FALSE(ui.buttons->InSimulation()) << "restart returns to editing";
}

TEST_F(UILevelButtonsTest, ComingBackToTheGameScreenReturnsToEditing) {
  Tap(*Parts().startButton);
  ASSERT_TRUE(ui.buttons->InSimulation());
  ui.canvas->SetActive(false);
  Frame();
  ui.canvas->SetActive(true);
  // Checked with no frame after the canvas is back, so the return to editing must not wait for a
  // later update.
  EXPECT_FALSE(ui.buttons->InSimulation());
  EXPECT_THAT(Showing(), ElementsAre("home", "tasks", "restart", "start"));
}

TEST_F(UILevelButtonsTest, TheUndoLabelFollowsTheLanguage) {
  RecordStep();
  localization.SetSelectedLocale("de");
  // Neither a new step nor a frame comes between the change of language and this check: the label
  // rewrites itself and keeps its count.
  EXPECT_EQ(UndoLabel(), "Rückgängig (1)");
  RecordStep();
  EXPECT_EQ(UndoLabel(), "Rückgängig (2)");
}

TEST_F(UILevelButtonsTest, EscapeAsksForTheOptionsInEveryModeUnlessTheyAreOpen) {
  const engine::KeyEvent escapeDown{engine::Key::Escape, true};
  const engine::KeyEvent escapeUp{engine::Key::Escape, false};
  // Press and release go in separate frames, so that the next press is a new one.
  Frame({}, {escapeDown});
  Frame({}, {escapeUp});
  EXPECT_THAT(raised, ElementsAre("home"));

  Tap(*Parts().startButton);
  Frame({}, {escapeDown});
  EXPECT_THAT(raised, ElementsAre("home", "start", "home")) << "also while the simulation runs";
  Frame({}, {escapeUp});
  // More frames after the release would show a request that repeats or arrives late.
  Frames(3);
  EXPECT_EQ(raised.size(), 3U) << "one press, one request";

  flow.optionsOpen = true;
  Frame({}, {escapeDown});
  Frame({}, {escapeUp});
  EXPECT_EQ(raised.size(), 3U) << "the open options screen deals with its own back key";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(UILevelButtonsTest, TheHintButtonStandsBesideTheTasksWhileOfferedAndNeverInTheSimulation) {
  int requests = 0;
  int stops = 0;
  ui.buttons->HintRequestedEvent.Add([&] { ++requests; });
  ui.buttons->SimulationStoppedEvent.Add([&] { ++stops; });
  engine::GameObject& hint = *Parts().hintButton;
  EXPECT_FALSE(hint.ActiveInHierarchy()) << "not offered yet";
  // Called directly, since the button is inactive and cannot be tapped. The handler itself has to
  // refuse while no hint is offered.
  ui.buttons->OnHintButton();
  EXPECT_EQ(requests, 0) << "a press on a button not offered asks for nothing";

  ui.buttons->SetHintOffered(true);
  EXPECT_TRUE(Touchable(hint));
  // Below the tasks button, not over it or the timer.
  EXPECT_LT(CentreOf(hint).y, CentreOf(*Parts().tasksButton).y);
  EXPECT_NEAR(CentreOf(hint).x, CentreOf(*Parts().tasksButton).x, 0.5F);

  // An undo of a placed tool is no stop; the stop of a run is, and the button comes back with it.
  RecordStep();
  ui.buttons->OnUndoButton();
  Frame();
  EXPECT_EQ(stops, 0);
  // Gives the run a step of its own, so that the stop below has something to undo.
  ui.buttons->StartSimulationEvent.Add([this] { RecordStep(); });
  Tap(*Parts().startButton);
  EXPECT_FALSE(hint.ActiveInHierarchy());
  Tap(*Parts().stopButton);
  // One more frame after the tap, so that a physics step has passed since the stop was requested.
  Frame();
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(hint.ActiveInHierarchy());

  Tap(hint);
  EXPECT_EQ(requests, 1);
  // Withdrawing the offer hides the button at once, without a frame.
  ui.buttons->SetHintOffered(false);
  EXPECT_FALSE(hint.ActiveInHierarchy());
}

}  // namespace
}  // namespace game
