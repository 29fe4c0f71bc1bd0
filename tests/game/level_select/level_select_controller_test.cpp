#include "game/level_select/level_select_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/level_select/level_select_button.h"
#include "game/shell/options/options_layout.h"
#include "game/shell/options/ui_options.h"
#include "tests/game/level_select/level_select_test_support.h"

namespace game {
namespace {

using engine::Vector2;
using level_select_testing::ChainMap;
using level_select_testing::ExpectNear;
using level_select_testing::LevelSelectFixture;
using Calls = std::vector<std::string>;

// The object must have a RectTransform; interface objects do, the map's world objects are measured
// through the controller instead.
engine::Rect BoundsOf(const engine::GameObject& object) {
  return object.GetComponent<engine::ui::RectTransform>()->ScreenBounds();
}

// Depth first, starting with the object itself, so the first match in child order wins. Gives null
// when the name occurs nowhere below.
engine::GameObject* FindByName(engine::GameObject& object, const std::string& name) {
  if (object.Name() == name) return &object;
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (engine::GameObject* found = FindByName(object.Child(i), name)) return found;
  return nullptr;
}

struct LevelSelectControllerTest : LevelSelectFixture {};

// ---- Where the cat goes when the map opens ----

struct DefaultPlaceCase {
  const char* name;
  int completed;      // levels 0 .. completed - 1 completed with one star each
  bool allCompleted;  // or every level
  int newest;
  int catOnButton;  // -1: the starting sign
};

struct DefaultPlaceTest : LevelSelectFixture, ::testing::WithParamInterface<DefaultPlaceCase> {};

// Completing comes before Open and placing after it, as the default place is worked out from the
// stored progress. The move is a jump: no walk starts, and so no popup may follow.
TEST_P(DefaultPlaceTest, TheCatStandsBesideTheNewestUnlockedLevel) {
  const DefaultPlaceCase& c = GetParam();
  // The flag overrides the number, so the table need not know how many levels the fixture has.
  int completed = c.allCompleted ? LevelCount : c.completed;
  for (int i = 0; i < completed; ++i) Complete(i);
  Open();
  // Taken before any move, so this is the starting sign's place, to which the -1 cases are
  // compared.
  Vector2 start = controller->CatPosition();
  EXPECT_EQ(controller->GetNewestUnlockedLevelId(), c.newest);
  controller->MoveToDefaultPosition();
  if (c.catOnButton < 0) {
    ExpectNear(controller->CatPosition(), start);
    EXPECT_EQ(controller->CurrentButtonLevelId(), 0) << "the default button stays current";
  } else {
    // The cat stands on the button before the newest level: with newest 5 it is on 4, which leaves
    // one step for the walk to the next level.
    ExpectNear(controller->CatPosition(), ButtonPlace(c.catOnButton));
    EXPECT_EQ(controller->CurrentButtonLevelId(), c.catOnButton);
  }
  EXPECT_FALSE(controller->CatWalking());
  // Long enough for a short walk and its popup, had one been started by mistake.
  Wait(1.0F);
  EXPECT_TRUE(popup.shown.empty()) << "no popup without a walk";
}

// Three situations: no button lies before level 0, so the cat stays at the sign; five completed
// levels put it on 4; with everything completed no level is merely unlocked, the id is -1, and the
// cat stays at the sign again.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultPlaceTest,
                         ::testing::Values(DefaultPlaceCase{"OnlyTheFirstLevelOpen", 0, false, 0, -1},
                                           DefaultPlaceCase{"FiveCompletedSixthOpen", 5, false, 5, 4},
                                           DefaultPlaceCase{"AllCompleted", 0, true, -1, -1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LevelSelectControllerTest, ACompletedOrLockedLevelIsNotTheNewestUnlocked) {
  // Level 1 completed with all three stars opens 2 and 3; 0 is still merely unlocked.
  Complete(1, true, true);
  Open();
  // The lowest level that is open but not completed is meant: 0 comes before 2 and 3. Once 0 is
  // completed as well, 1 is passed over and the answer becomes 2. It changes without reopening the
  // map, so it is worked out on each call.
  EXPECT_EQ(controller->GetNewestUnlockedLevelId(), 0);
  Complete(0);
  EXPECT_EQ(controller->GetNewestUnlockedLevelId(), 2);
}

TEST_F(LevelSelectControllerTest, NavigateToNextLevelWalksThereAndOpensThePopup) {
  for (int i = 0; i < 3; ++i) Complete(i);
  Open();
  controller->MoveToDefaultPosition();
  controller->NavigateToNextLevel();
  EXPECT_TRUE(controller->CatWalking());
  // The current button changes when the walk starts, not when it ends; the cat's place catches up
  // later.
  EXPECT_EQ(controller->CurrentButtonLevelId(), 3);
  // From 2 to 3 are two points, 0.2 s, so 0.3 s is past the end.
  Wait(0.3F);
  EXPECT_FALSE(controller->CatWalking());
  ExpectNear(controller->CatPosition(), ButtonPlace(3));
  ASSERT_EQ(popup.shown.size(), 1U);
  EXPECT_EQ(popup.shown[0].levelId, 3);
  ExpectNear(popup.shown[0].catWorldPosition, controller->FindButton(3)->transform().Position());
}

TEST_F(LevelSelectControllerTest, WithEveryLevelCompletedNavigateToNextLevelDoesNothing) {
  for (int i = 0; i < LevelCount; ++i) Complete(i);
  Open();
  Vector2 before = controller->CatPosition();
  controller->NavigateToNextLevel();
  // Waits well beyond a walk, so that a late start or a late popup would be noticed.
  Wait(1.0F);
  EXPECT_FALSE(controller->CatWalking());
  ExpectNear(controller->CatPosition(), before);
  EXPECT_TRUE(popup.shown.empty());
}

// ---- Walking ----

TEST_F(LevelSelectControllerTest, TappingTheCurrentButtonIsAOnePointWalkOfATenthOfASecond) {
  Open();
  // Button 0 is current although the cat is still at the sign, so the path is a single point and
  // the walk ends on the button.
  TapButton(0);
  EXPECT_TRUE(controller->CatWalking());
  Frames(1);  // 0.1 s after the tap's frame began is not over yet
  EXPECT_TRUE(popup.shown.empty());
  Frames(2);
  EXPECT_FALSE(controller->CatWalking());
  ASSERT_EQ(popup.shown.size(), 1U);
  EXPECT_EQ(popup.shown[0].levelId, 0);
  ExpectNear(controller->CatPosition(), ButtonPlace(0));

  // Standing on it, another tap walks nowhere and opens the popup again.
  TapButton(0);
  Wait(0.2F);
  ExpectNear(controller->CatPosition(), ButtonPlace(0));
  // A walk that does not change the cat's place still ends like any other, with a popup, making
  // two in all.
  EXPECT_EQ(popup.shown.size(), 2U);
}

TEST_F(LevelSelectControllerTest, AWalkTakesATenthOfASecondPerPointAlongTheRoads) {
  Open();
  // Brings the cat from the sign onto button 0 first, so that the walk being measured starts from
  // a known button.
  TapButton(0);
  Wait(0.2F);
  TapButton(3);  // 0, 1, 2, 3: four points, 0.4 s
  Wait(0.3F);
  // At 0.3 s of 0.4 s the cat must be between buttons 1 and 3; at 0.45 s it has arrived.
  EXPECT_TRUE(controller->CatWalking());
  Vector2 midway = controller->CatPosition();
  EXPECT_GT(midway.x, ButtonPlace(1).x);
  EXPECT_LT(midway.x, ButtonPlace(3).x);
  Wait(0.15F);
  EXPECT_FALSE(controller->CatWalking());
  ExpectNear(controller->CatPosition(), ButtonPlace(3));
  EXPECT_EQ(popup.shown.back().levelId, 3);
}

TEST_F(LevelSelectControllerTest, ATapDuringAWalkFinishesItAtOnceAndWalksOnFromItsEnd) {
  Open();
  TapButton(0);
  Wait(0.2F);
  // Forgets the popup of the first walk, so that the count at the end covers just the interrupted
  // walk and the one after it.
  popup.shown.clear();
  TapButton(6);  // seven points: 0.7 s
  Wait(0.1F);
  ASSERT_TRUE(controller->CatWalking());
  TapButton(2);
  // The first walk jumped to button 6 and opened no popup; the new one comes back from there:
  // 6, 5, 4, 3, 2 are five points, half a second, where a walk from 0 or 1 would be shorter.
  EXPECT_EQ(controller->CurrentButtonLevelId(), 2);
  // Still right of button 5 straight after the tap: the cat was moved to the end of the old walk
  // before it turned back.
  EXPECT_GT(controller->CatPosition().x, ButtonPlace(5).x);
  // At 0.4 s the five-point walk is still going. From button 1 it would have been two points, 0.2
  // s, and from button 0 three, 0.3 s, both over by now.
  Wait(0.4F);
  EXPECT_TRUE(controller->CatWalking());
  Wait(0.15F);
  EXPECT_FALSE(controller->CatWalking());
  ExpectNear(controller->CatPosition(), ButtonPlace(2));
  // Exactly one popup, for button 2: the cut-off walk to 6 must not have left its own behind.
  ASSERT_EQ(popup.shown.size(), 1U);
  EXPECT_EQ(popup.shown[0].levelId, 2);
}

TEST_F(LevelSelectControllerTest, AButtonNoRoadReachesIgnoresTheTap) {
  LevelSelectMap map = ChainMap(LevelCount);
  map.Connections.pop_back();  // 7 is cut off
  Open(map);
  TapButton(7);
  EXPECT_FALSE(controller->CatWalking());
  // A path is looked for before the current button is changed, so a failed search leaves
  // everything as it was.
  EXPECT_EQ(controller->CurrentButtonLevelId(), 0);
  Wait(0.3F);
  EXPECT_TRUE(popup.shown.empty());
}

TEST_F(LevelSelectControllerTest, LockedLevelsAreWalkedToToo) {
  Open();
  // Checks the premise first: without it the test would say nothing about locked levels if the
  // unlocking rule changed.
  ASSERT_EQ(progress.GetProgress(WorldType::World1, 2), LevelProgress::Locked);
  TapButton(2);
  Wait(0.4F);
  EXPECT_EQ(popup.shown.back().levelId, 2);
}

// ---- Taps that are not taps on the map ----

struct BlockedCase {
  const char* name;
  bool popupOpen;
  bool overlayOpen;
};

struct BlockedTapTest : LevelSelectFixture, ::testing::WithParamInterface<BlockedCase> {};

// Each row sets one of the two flags, so either alone must be enough to hold the tap back. A walk
// to button 3 would take 0.4 s, hence the wait of 0.5 s.
TEST_P(BlockedTapTest, TapsDoNothingWhileSomethingLiesOverTheMap) {
  Open();
  popup.open = GetParam().popupOpen;
  flow.overlayOpen = GetParam().overlayOpen;
  TapButton(3);
  Wait(0.5F);
  EXPECT_FALSE(controller->CatWalking());
  EXPECT_EQ(controller->CurrentButtonLevelId(), 0);
  EXPECT_TRUE(popup.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedTapTest,
                         ::testing::Values(BlockedCase{"StartPopup", true, false}, BlockedCase{"Overlay", false, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LevelSelectControllerTest, APressThatBeganUnderThePopupIsNoTapOnceItCloses) {
  Open();
  popup.open = true;
  Vector2 at = *controller->ButtonScreenPosition(3);
  // Whether the map may react is decided at the press. Checking at the lift alone would let this
  // one through, as the popup is shut by then.
  Down(at);
  popup.open = false;
  Up(at);
  Wait(0.5F);
  EXPECT_EQ(controller->CurrentButtonLevelId(), 0);
}

TEST_F(LevelSelectControllerTest, ADragThatBeginsOnAButtonScrollsAndWalksNowhere) {
  Open();
  Vector2 at = *controller->ButtonScreenPosition(3);
  Down(at);
  // Five steps of 20 pixels, 100 in all, so the movement builds up over several frames as a real
  // drag does.
  for (int i = 1; i <= 5; ++i) Move(at + Vector2{-20.0F * static_cast<float>(i), 0.0F});
  Up(at + Vector2{-100.0F, 0.0F});
  Wait(0.5F);
  EXPECT_EQ(controller->CurrentButtonLevelId(), 0);
  EXPECT_TRUE(popup.shown.empty());
  // The map should have moved by about 100 pixels; 90 leaves room for a start of the drag that
  // does not scroll.
  EXPECT_LT(controller->ButtonScreenPosition(3)->x, at.x - 90.0F) << "the map followed the finger";

  // A finger that wobbles a few pixels still taps.
  Vector2 now = *controller->ButtonScreenPosition(3);
  // The position is read again because the map has scrolled. The wobble of (4, -3) is 5 pixels
  // long and stays within what counts as a tap.
  Down(now);
  Move(now + Vector2{4.0F, -3.0F});
  Up(now + Vector2{4.0F, -3.0F});
  EXPECT_EQ(controller->CurrentButtonLevelId(), 3);
}

TEST_F(LevelSelectControllerTest, ATouchThatStopsAGlidingMapTapsNothing) {
  LevelSelectMap map = ChainMap(LevelCount);
  // A much wider map than the screen leaves it room to keep gliding after the finger is lifted.
  map.Width = 80.0F;
  Open(map);
  Down({1200.0F, 300.0F});
  for (int i = 1; i <= 3; ++i) Move({1200.0F - 100.0F * static_cast<float>(i), 300.0F});
  Up({900.0F, 300.0F});
  // The map glides on during these frames, so button 3 is looked up afterwards, where it is now.
  Frames(2);
  Vector2 at = *controller->ButtonScreenPosition(3);
  // The button has to be on screen still, or the tap would miss it and the test would pass for the
  // wrong reason.
  ASSERT_GT(at.x, 0.0F);
  Tap(at);
  EXPECT_EQ(controller->CurrentButtonLevelId(), 0);
  // The map now rests: the next tap walks.
  Tap(*controller->ButtonScreenPosition(3));
  EXPECT_EQ(controller->CurrentButtonLevelId(), 3);
}

TEST_F(LevelSelectControllerTest, TheButtonIsTheOneThePressLandedOnThoughTheMapMovesBeforeTheLift) {
  LevelSelectMap map = ChainMap(LevelCount);
  map.Width = 60.0F;
  Open(map);
  Vector2 at = *controller->ButtonScreenPosition(3);
  Down(at);
  // Scrolls the map between press and lift, so that button 3 is no longer under the finger.
  // Picking the button at the lift would choose another one or none.
  controller->BringButtonIntoView(7);  // as the view following a walking cat would
  Up(at);
  EXPECT_EQ(controller->CurrentButtonLevelId(), 3);
}

TEST_F(LevelSelectControllerTest, AFingerThatStraysAndComesBackIsStillADrag) {
  Open();
  Vector2 at = *controller->ButtonScreenPosition(3);
  Down(at);
  // At the lift the distance from the press is zero again, so the farthest the finger has been
  // must decide, not where it ends.
  Move(at + Vector2{-60.0F, 0.0F});
  Move(at);
  Up(at);
  EXPECT_EQ(controller->CurrentButtonLevelId(), 0);
}

// ---- The flow ----

TEST_F(LevelSelectControllerTest, ThePopupsStartButtonLoadsTheCurrentLevelInItsTheme) {
  Open();
  TapButton(5);
  // From 0 to 5 are six points, 0.6 s; the popup is open by the time its button is pressed.
  Wait(0.8F);
  popup.LevelStartClickedEvent.Raise();
  EXPECT_EQ(flow.calls, (Calls{"LoadGameWithLevel 5 Desert"}));

  // Once the map is gone, the popup's event no longer reaches it.
  root->SetActive(false);
  // The count stays at one: hiding the map has to detach it from the popup's event, or a map that
  // is not shown would start levels.
  popup.LevelStartClickedEvent.Raise();
  EXPECT_EQ(flow.calls.size(), 1U);
}

TEST_F(LevelSelectControllerTest, LoadLevelByIndexStartsThatLevelInItsButtonsTheme) {
  // The flow calls it after the intro story, while the map has never been shown.
  root = &container.Instantiate(LevelSelectBuilder::Build(ChainMap(LevelCount)), scene);
  LevelSelectBuilder::Controller(*root).LoadLevelByIndex(6);
  LevelSelectBuilder::Controller(*root).LoadLevelByIndex(0);
  // No button has the id 42, so the call does nothing, and the list below holds just the two
  // before it.
  LevelSelectBuilder::Controller(*root).LoadLevelByIndex(42);
  EXPECT_EQ(flow.calls, (Calls{"LoadGameWithLevel 6 Desert", "LoadGameWithLevel 0 Meadow"}));
}

TEST_F(LevelSelectControllerTest, EscapeGoesBackToTheTitleEvenUnderThePopup) {
  Open();
  // Escape is not held back by the popup, unlike taps on the map.
  popup.open = true;
  Frame({}, {{engine::Key::Escape, true}});
  EXPECT_EQ(flow.calls, (Calls{"LoadMainMenu"}));
}

TEST_F(LevelSelectControllerTest, EachOpeningOffersTheRatingPromptAndLeavingClosesThePopup) {
  Open();
  EXPECT_EQ(rating.tries, 1);
  popup.open = true;
  // The popup is closed by the deactivation itself, as no frame runs before it is checked.
  // Switching the map on again counts as a new opening.
  root->SetActive(false);
  EXPECT_FALSE(popup.open);
  root->SetActive(true);
  EXPECT_EQ(rating.tries, 2);
}

TEST_F(LevelSelectControllerTest, LeavingDuringAWalkOpensNoPopupLater) {
  Open();
  TapButton(4);
  // The walk from 0 to 4 takes 0.5 s, so two frames leave it unfinished.
  Frames(2);
  root->SetActive(false);
  Wait(1.0F);
  EXPECT_TRUE(popup.shown.empty());
  EXPECT_FALSE(controller->CatWalking());
  // Leaving ends the walk at its goal, as a tap during a walk does, but without the popup.
  ExpectNear(controller->CatPosition(), ButtonPlace(4));
}

// One row ties a button's object name in the bar to the call it must make; name labels the case.
struct BarCase {
  const char* name;
  const char* button;
  const char* call;
};

struct BarTest : LevelSelectFixture, ::testing::WithParamInterface<BarCase> {};

// An unknown button name throws with that name in the message, which reads better in a test report
// than a crash on a null pointer.
engine::GameObject& BarButton(engine::GameObject& root, const char* name) {
  engine::GameObject* button = root.FindChild(LevelSelectBuilder::CanvasName)->FindChild("Bar")->FindChild(name);
  if (button == nullptr) throw std::logic_error(std::string("the bar has no ") + name);
  return *button;
}

TEST_P(BarTest, EachButtonOfTheBarCallsTheFlow) {
  Open();
  auto* rect = BarButton(*root, GetParam().button).GetComponent<engine::ui::RectTransform>();
  EXPECT_GE(rect->Rect().width, 64.0F);
  // Taps the middle of the rectangle on screen, so the whole way from the input to the flow is
  // tested. The list must hold this one call and no more.
  Tap(rect->ScreenBounds().Center());
  EXPECT_EQ(flow.calls, (Calls{GetParam().call}));
  EXPECT_EQ(controller->CurrentButtonLevelId(), 0) << "the tap on the bar is not a tap on the map";
}

INSTANTIATE_TEST_SUITE_P(Buttons, BarTest,
                         ::testing::Values(BarCase{"Home", "Home Button", "LoadMainMenu"},
                                           BarCase{"Options", "Options Button", "ShowOptions"},
                                           BarCase{"Story", "Story Button", "ShowStoryBrowser"},
                                           BarCase{"Sandbox", "Sandbox Button", "LoadSandbox"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The later tap on the same spot, with the popup shut, shows that the taps before it did hit the
// button and were held back on purpose.
TEST_F(LevelSelectControllerTest, TheOpenLevelStartPopupHoldsTheSpadeAndTheStoryButton) {
  Open();
  popup.open = true;
  for (const char* name : {"Sandbox Button", "Story Button"}) {
    Tap(BoundsOf(BarButton(*root, name)).Center());
    EXPECT_TRUE(flow.calls.empty()) << name << " answered under the popup: " << ::testing::PrintToString(flow.calls);
  }
  popup.open = false;
  Tap(BoundsOf(BarButton(*root, "Sandbox Button")).Center());
  EXPECT_EQ(flow.calls, (Calls{"LoadSandbox"})) << "once the popup is shut the spade works again";
}

// The options open over the map with their close button in the panel's top-right corner; a
// finger aiming at one must not land on the other.
TEST_F(LevelSelectControllerTest, TheOptionsCloseButtonLiesClearOfEveryButtonOfTheBar) {
  Open();
  std::unique_ptr<engine::GameObject> options = UIOptions::Build();
  // The scene takes over the tree, so from here on the options are reached through this reference.
  engine::GameObject& optionsRoot = scene.Add(std::move(options));
  Frame();
  engine::Rect close = BoundsOf(*FindByName(optionsRoot, OptionsLayout::CloseButtonName));
  // A rectangle without size could pass the overlap test below without saying anything, so a real
  // width is required first.
  ASSERT_GT(close.width, 40.0F);
  for (const char* name : {"Home Button", "Sandbox Button", "Story Button", "Options Button"}) {
    engine::Rect button = BoundsOf(BarButton(*root, name));
    // Two rectangles overlap when they do so on both axes. The comparisons are strict, so touching
    // edges are allowed: 100 .. 150 and 150 .. 200 do not overlap.
    bool overlap = close.x < button.x + button.width && button.x < close.x + close.width &&
                   close.y < button.y + button.height && button.y < close.y + close.height;
    EXPECT_FALSE(overlap) << name << " at " << button.x << ", " << button.y << " under the close button at " << close.x
                          << ", " << close.y;
  }
}

// ---- For scripts ----

TEST_F(LevelSelectControllerTest, BringButtonIntoViewScrollsAButtonOffScreenToTheMiddle) {
  LevelSelectMap map = ChainMap(LevelCount);
  map.Buttons[7].Position.x = 17.0F + 20.0F;  // far past the right edge of the screen
  map.Width = 60.0F;
  Open(map);
  // Confirms that the button starts out beyond the screen's right edge, so that there is something
  // to scroll.
  EXPECT_GT(controller->ButtonScreenPosition(7)->x, 1280.0F);
  EXPECT_TRUE(controller->BringButtonIntoView(7));
  // Read without a frame in between: the scroll takes effect within the call.
  Vector2 at = *controller->ButtonScreenPosition(7);
  EXPECT_NEAR(at.x, 640.0F, 1.0F);
  Frames(5);
  EXPECT_NEAR(controller->ButtonScreenPosition(7)->x, 640.0F, 1.0F) << "it stays where the scroll left it";
  // The button must also answer at its new place, which shows that drawing and hit testing use the
  // same view.
  TapButton(7);
  EXPECT_EQ(controller->CurrentButtonLevelId(), 7);

  // Near the map's start the view stops at its edge rather than centring the button.
  EXPECT_TRUE(controller->BringButtonIntoView(0));
  // Centring would give 640. The view cannot go beyond the start of the map, so the button ends up
  // left of the middle but still well inside the screen.
  EXPECT_LT(controller->ButtonScreenPosition(0)->x, 640.0F);
  EXPECT_GT(controller->ButtonScreenPosition(0)->x, 100.0F);

  // An id without a button is answered with false or an empty value, on either side of the range,
  // and not with an exception.
  EXPECT_FALSE(controller->BringButtonIntoView(99));
  EXPECT_FALSE(controller->ButtonScreenPosition(99).has_value());
  EXPECT_FALSE(controller->ButtonScreenPosition(-1).has_value());
}

TEST_F(LevelSelectControllerTest, AWalkingCatIsKeptOnScreen) {
  LevelSelectMap map = ChainMap(LevelCount);
  // Puts the goal far to the right, so the cat leaves the first view unless the view follows it.
  map.Buttons[7].Position.x = 40.0F;
  map.Width = 60.0F;
  Open(map);
  controller->NavigateToButton(controller->FindButton(7));
  // Eight points from 0 to 7 take 0.8 s, so the cat has arrived when it is looked at.
  Wait(1.0F);
  // Converts the cat's place in the world to pixels, since the question is whether it lies within
  // the 1280 pixels of the screen.
  float cat = camera->WorldToScreenPoint(root->FindChild("Map")->FindChild("Cat")->transform().Position()).x;
  EXPECT_GT(cat, 0.0F);
  EXPECT_LT(cat, 1280.0F);
}

TEST_F(LevelSelectControllerTest, TheMapCanPlaceItsCatBeforeItIsFirstShown) {
  Complete(0);
  Complete(1);
  // The tree is added while still inactive, so the cat is placed before the map's first
  // activation.
  root = &container.Instantiate(LevelSelectBuilder::Build(ChainMap(LevelCount)), scene);
  controller = &LevelSelectBuilder::Controller(*root);
  EXPECT_EQ(controller->CurrentButtonLevelId(), 0);
  controller->MoveToDefaultPosition();
  // Levels 0 and 1 are completed, level 2 is the newest, and so the cat belongs on 1.
  EXPECT_EQ(controller->CurrentButtonLevelId(), 1);
  // The first activation must keep that place and not put the cat back to the starting sign.
  root->SetActive(true);
  Frame();
  ExpectNear(controller->CatPosition(), ButtonPlace(1));
}

}  // namespace
}  // namespace game
