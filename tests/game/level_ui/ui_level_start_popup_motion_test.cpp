// How the level-start popup moves and answers: its place beside the cat, the opening and
// closing, and its buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_ui/ui_level_start_popup.h"
#include "tests/game/level_ui/level_start_popup_test_support.h"

namespace game {
namespace {

using testing::BoundsOf;

using LevelStartPopupMotionTest = testing::LevelStartPopupFixture;

struct PlacementCase {
  const char* name;
  float catX;
  // -1: the popup lies left of the cat, +1 right.
  float side;
};

class PlacementTest : public LevelStartPopupMotionTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ThePopupOpensOnTheSideAwayFromTheCat) {
  const PlacementCase& c = GetParam();
  // A larger phone: canvas units are 1.5 pixels, so the offset is 600 pixels. The camera looks a
  // little right of the origin, so a cat at x 0 stands left of the screen's centre.
  UseScreen({1920, 888});
  camera->transform().SetPosition({2.0F, 0.0F});
  Frame();
  popup->Show(1, {c.catX, 2.5F});
  Frame();
  engine::Vector2 cat = camera->WorldToScreenPoint({c.catX, 0.0F});
  engine::Vector2 placed = ContentScreenPosition();
  EXPECT_NEAR(placed.x, cat.x + c.side * 600.0F, 0.5F);
  EXPECT_NEAR(placed.y, cat.y, 0.5F) << "the height is the cat's at world y 0";
}

INSTANTIATE_TEST_SUITE_P(Sides, PlacementTest,
                         ::testing::Values(PlacementCase{"CatRight", 3.0F, -1.0F},
                                           PlacementCase{"CatAtZero", 0.0F, 1.0F},
                                           PlacementCase{"CatLeft", -3.0F, 1.0F}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LevelStartPopupMotionTest, ACatNearTheEdgeStillGetsTheWholePopupOnScreen) {
  // At x 0 the cat stands in the middle; 400 units to its right would hang over the edge.
  ShowOpened(0, {0.0F, 0.0F});
  engine::Rect panel = BoundsOf(*Parts().animationContainer);
  EXPECT_GT(panel.Center().x, 640.0F);
  EXPECT_GE(panel.x, 0.0F);
  EXPECT_LE(panel.x + panel.width, static_cast<float>(screen.x));
  EXPECT_GE(panel.y, 0.0F);
  EXPECT_LE(panel.y + panel.height, static_cast<float>(screen.y));
}

TEST_F(LevelStartPopupMotionTest, ItScalesOpenWithAnExponentialEaseAndShutBeforeItHides) {
  popup->Show(0, {3.0F, 0.0F});
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_FLOAT_EQ(OpenScale(), 0.0F);
  Frame();
  // A third of 0.1 s on an exponential ease-out is already nine tenths of the way.
  EXPECT_NEAR(OpenScale(), 1.0F - std::pow(2.0F, -10.0F / 3.0F), 0.01F);
  Frames(3);
  EXPECT_FLOAT_EQ(OpenScale(), 1.0F);
  EXPECT_NEAR(Parts().backdrop->Alpha(), UILevelStartPopup::BackdropAlpha, 1e-4F);

  popup->Close();
  Frame();
  EXPECT_TRUE(popup->IsOpen()) << "open until the closing animation ends";
  EXPECT_LT(OpenScale(), 1.0F);
  Frames(3);
  EXPECT_FALSE(popup->IsOpen());
  popup->Close();
  EXPECT_FALSE(popup->IsOpen()) << "closing a shut popup does nothing";
}

TEST_F(LevelStartPopupMotionTest, ShowingItAgainWhileItClosesKeepsItOpen) {
  ShowOpened(0);
  popup->Close();
  Frame();
  popup->Show(1, {3.0F, 0.0F});
  Frames(6);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_FLOAT_EQ(OpenScale(), 1.0F);
}

TEST_F(LevelStartPopupMotionTest, TheMapShuttingItMidwayLeavesItReadyToOpenAfresh) {
  ShowOpened(0);
  popup->Close();
  Frame();
  popup->gameObject().SetActive(false);
  ShowOpened(0);
  EXPECT_FLOAT_EQ(OpenScale(), 1.0F);
  Tap(Button("CloseButton"));
  Frames(4);
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(LevelStartPopupMotionTest, AScreenHiddenWhileThePopupClosesDoesNotBringItBack) {
  engine::GameObject& screenRoot = scene.CreateObject("Map");
  popup->gameObject().SetParent(&screenRoot);
  ShowOpened(0);
  popup->Close();
  Frame();
  screenRoot.SetActive(false);
  Frames(5);
  screenRoot.SetActive(true);
  Frames(5);
  EXPECT_FALSE(popup->IsOpen());
  ShowOpened(1);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_FLOAT_EQ(OpenScale(), 1.0F);
}

TEST_F(LevelStartPopupMotionTest, CloseAndATapBesideThePanelShutItWithoutStartingTheLevel) {
  ShowOpened(0);
  Tap(Button("CloseButton"));
  Frames(4);
  EXPECT_FALSE(popup->IsOpen());

  ShowOpened(0, {3.0F, 0.0F});
  Tap({1200.0F, 40.0F});
  Frames(4);
  EXPECT_FALSE(popup->IsOpen()) << "the backdrop dismisses it";
  EXPECT_EQ(started, 0);
}

TEST_F(LevelStartPopupMotionTest, ATapOnThePanelBetweenItsButtonsKeepsItOpen) {
  ShowOpened(0);
  Tap(BoundsOf(*Parts().animationContainer).Center());
  Frames(4);
  EXPECT_TRUE(popup->IsOpen());
}

struct LevelStartPopupWithSoundsTest : LevelStartPopupMotionTest {
  bool WithSounds() const override { return true; }
};

TEST_F(LevelStartPopupWithSoundsTest, CloseClicksOnceAndTheMapClosingItIsSilent) {
  ShowOpened(0);
  Tap(Button("CloseButton"));
  popup->OnCloseButtonClick();
  EXPECT_EQ(sounds->OneShotSource().OneShotsPlaying(), 1);
  Frames(4);
  sounds->OneShotSource().Stop();
  ShowOpened(0);
  popup->Close();
  Frames(4);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(sounds->OneShotSource().OneShotsPlaying(), 0);
}

TEST_F(LevelStartPopupWithSoundsTest, StartClosesThePopupAsksForTheLevelOnceAndClicks) {
  ShowOpened(0);
  Tap(Button("StartButton"));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(sounds->OneShotSource().OneShotsPlaying(), 1);
  float pitch = sounds->OneShotSource().Pitch();
  EXPECT_GE(pitch, 0.75F);
  EXPECT_LE(pitch, 1.25F);
  // A second press during the closing animation must not load the level twice.
  popup->OnStartButtonClick();
  Frames(4);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(started, 1);
}

TEST_F(LevelStartPopupMotionTest, StartWorksWithoutSounds) {
  ShowOpened(0);
  Tap(Button("StartButton"));
  Frames(4);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(popup->IsOpen());
}

}  // namespace
}  // namespace game
