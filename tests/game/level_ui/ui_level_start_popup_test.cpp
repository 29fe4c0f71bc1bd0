// What the level-start popup shows: the level, its state, the missions and their stars, the tools.
#include "game/level_ui/ui_level_start_popup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/level_ui/level_start_popup_test_support.h"

namespace game {
namespace {

using testing::BoundsOf;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using LevelStartPopupTest = testing::LevelStartPopupFixture;

TEST_F(LevelStartPopupTest, TheTreeIsShutUntilShownAndItsButtonsAreBigEnoughForAThumb) {
  engine::GameObject& root = popup->gameObject();
  EXPECT_EQ(root.Tag(), "Popup");
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(root.ActiveSelf());
  ShowOpened(0);
  for (const char* name : {"StartButton", "CloseButton"}) {
    SCOPED_TRACE(name);
    engine::GameObject& button = Button(name);
    ASSERT_NE(button.GetComponent<engine::ui::Button>(), nullptr);
    engine::Rect bounds = BoundsOf(button);
    // The shorter side is measured, so a long but thin button fails as well.
    EXPECT_GE(std::min(bounds.width, bounds.height), 64.0F);
  }
}

TEST_F(LevelStartPopupTest, EveryButtonIsAtLeastAFingerWide) {
  ShowOpened(0);
  // At least the start and close buttons must be active, or the empty list of small buttons on the
  // next line would prove nothing.
  EXPECT_GT(testing::ActiveButtons(popup->gameObject()), 1);
  EXPECT_TRUE(testing::SmallButtons(popup->gameObject()).empty())
      << ::testing::PrintToString(testing::SmallButtons(popup->gameObject()));
}

TEST_F(LevelStartPopupTest, ALockedLevelShowsOnlyTheStarsEarnedOverTheStarsItNeeds) {
  // Completion, time and challenge of level 0 are three stars. Level index 5 needs five, hence
  // "3/5", and it is shown as "Level 6" because the index starts at 0.
  Store(0, true, true, true);
  ShowOpened(5);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_TRUE(Showing(Parts().lockedContent));
  EXPECT_FALSE(Showing(Parts().unlockedContent));
  EXPECT_FALSE(Showing(&Button("StartButton"))) << "a locked level cannot be started";
  EXPECT_EQ(Parts().starsRequirementText->GetText(), "3/5");
  EXPECT_EQ(Parts().levelNumberLockedText->GetText(), "Level 6");
  EXPECT_EQ(Parts().levelStateLockedText->GetText(), "Locked");
}

// levelsCompleted says how many levels, counted from the first, are stored as completed before
// level index 1 is shown.
struct StateCase {
  const char* name;
  int levelsCompleted;
  const char* state;
  engine::Color color;
};

// Three colours that differ from one another, set by the test so that a mix-up of states cannot
// pass.
constexpr engine::Color CompletedColor{0.0F, 1.0F, 0.0F, 1.0F};
constexpr engine::Color LockedColor{0.5F, 0.5F, 0.5F, 1.0F};
constexpr engine::Color UnlockedColor{1.0F, 0.8F, 0.0F, 1.0F};

class LevelStateTest : public LevelStartPopupTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(LevelStateTest, TheStateShowsInItsOwnColourOnTheBodyOfThatState) {
  const StateCase& c = GetParam();
  popup->SetStateColors(CompletedColor, LockedColor, UnlockedColor);
  // With none stored, level 1 is locked. Completing level 0 unlocks it, and completing level 1 as
  // well makes it completed.
  for (int level = 0; level < c.levelsCompleted; ++level) Store(level, true);
  ShowOpened(1);
  bool locked = c.levelsCompleted == 0;
  EXPECT_EQ(Showing(Parts().lockedContent), locked);
  EXPECT_EQ(Showing(Parts().unlockedContent), !locked);
  // The locked and the unlocked body each have their own number and state texts, so the pair to
  // read depends on the state.
  engine::ui::Text& number = locked ? *Parts().levelNumberLockedText : *Parts().levelNumberText;
  engine::ui::Text& state = locked ? *Parts().levelStateLockedText : *Parts().levelStateText;
  EXPECT_EQ(number.GetText(), "Level 2");
  EXPECT_EQ(state.GetText(), c.state);
  EXPECT_EQ(state.GetColor(), c.color);
}

INSTANTIATE_TEST_SUITE_P(States, LevelStateTest,
                         ::testing::Values(StateCase{"Locked", 0, "Locked", LockedColor},
                                           StateCase{"Unlocked", 1, "Unlocked", UnlockedColor},
                                           StateCase{"Completed", 2, "Completed", CompletedColor}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LevelStartPopupTest, AToolsChallengeGrowsItsRowAndShowsTheLimitUnusedAStarChallengeDoesNot) {
  // A lambda, so that the height is read anew at each check and not kept from the first.
  auto rowHeight = [this] { return Parts().challengeItemRectTransform->Rect().height; };
  // Completing level 0 unlocks level 1, whose row would otherwise not be on show.
  Store(0, true);
  ShowOpened(1);
  EXPECT_FLOAT_EQ(rowHeight(), UILevelStartPopup::BigItemSize);
  EXPECT_TRUE(Showing(&Parts().toolsUsageText->gameObject()));
  EXPECT_EQ(Parts().toolsUsageText->GetText(), "Mines 0/1");
  EXPECT_EQ(Descriptions()[2], "Beat the level with limited tools");

  // Showing another level afterwards puts the row back.
  popup->Show(0, {3.0F, 0.0F});
  // The popup was still open and no frame has run since, so Show itself must restore the height,
  // the limit text and the description.
  EXPECT_FLOAT_EQ(rowHeight(), UILevelStartPopup::SmallItemSize);
  EXPECT_FALSE(Showing(&Parts().toolsUsageText->gameObject()));
  EXPECT_EQ(Descriptions()[2], "Collect the star");
}

// What is stored for level 0 and the stars expected from it, in the order completion, time,
// challenge.
struct StarsCase {
  const char* name;
  bool completed, time, challenge;
  std::vector<bool> stars;
};

class StoredStarsTest : public LevelStartPopupTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StoredStarsTest, EachStoredMissionLightsItsStar) {
  const StarsCase& c = GetParam();
  Store(0, c.completed, c.time, c.challenge);
  ShowOpened(0);
  EXPECT_EQ(StarsShown(), c.stars);
  // The descriptions are the same in every case: what was stored changes the stars and not the
  // texts.
  EXPECT_THAT(Descriptions(), ElementsAre("Beat the level", "Beat the level in under 00:00:30", "Collect the star"));
}

INSTANTIATE_TEST_SUITE_P(Missions, StoredStarsTest,
                         ::testing::Values(StarsCase{"None", false, false, false, {false, false, false}},
                                           StarsCase{"Completed", true, false, false, {true, false, false}},
                                           StarsCase{"Time", true, true, false, {true, true, false}},
                                           StarsCase{"Challenge", true, false, true, {true, false, true}},
                                           StarsCase{"All", true, true, true, {true, true, true}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LevelStartPopupTest, StarsOfAnEarlierLevelDoNotLingerOnTheNext) {
  Store(0, true, true, true);
  ShowOpened(0);
  // Shown over the open popup without closing it first. Nothing is stored for level 1, so each
  // star left from level 0 has to be switched off.
  popup->Show(1, {3.0F, 0.0F});
  EXPECT_EQ(StarsShown(), (std::vector<bool>{false, false, false}));
}

TEST_F(LevelStartPopupTest, SetMissionStateSetsOneStarAndOneDescription) {
  ShowOpened(0);
  // The index starts at 0, so 1 is the middle row. The key in brackets is replaced by its text and
  // the rest of the string is kept.
  popup->SetMissionState(1, true, "[GET_STAR] !");
  EXPECT_EQ(StarsShown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Descriptions()[1], "Collect the star !");
  // Three missions take the indexes 0 to 2, so 3 is the first one refused.
  EXPECT_THROW(popup->SetMissionState(3, true, ""), std::out_of_range);
}

TEST_F(LevelStartPopupTest, TheToolsOfTheLevelShowInTheOrderItGivesThem) {
  Store(0, true);
  ShowOpened(0);
  // Counts are written out in full, so 1500 is not shortened.
  EXPECT_THAT(ShownTools(), ElementsAre("x2", "x1500"));
  EXPECT_TRUE(Showing(Parts().toolsRow));
  popup->Show(1, {3.0F, 0.0F});
  EXPECT_THAT(ShownTools(), ElementsAre("x1", "x3"));
  // A locked level shows no tools at all.
  settings->DeleteAll();
  popup->Show(1, {3.0F, 0.0F});
  EXPECT_THAT(ShownTools(), ::testing::IsEmpty());
}

TEST_F(LevelStartPopupTest, ABrokenTemplateShowsNoToolsNamesTheFileAndTheLevelCanStillBeStarted) {
  // Two levels with every mission met give six stars, which leaves level 6 open, so the start
  // button can be pressed at the end.
  Store(0, true, true, true);
  Store(1, true, true, true);
  ShowOpened(0);
  // Begins to listen after the first opening, so just the lines caused by the broken level are
  // counted.
  testing::LogLines log;
  popup->Show(6, {3.0F, 0.0F});
  Frames(4);
  EXPECT_THAT(ShownTools(), ::testing::IsEmpty());
  EXPECT_FALSE(Showing(Parts().toolsRow));
  // Exactly one line although frames have run since: the failure is not reported again each frame.
  // It is an ASSERT because the next lines read the first entry.
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_THAT(log.lines[0], HasSubstr("error: "));
  EXPECT_THAT(log.lines[0], HasSubstr("broken.json"));
  // The challenge's limit still shows, so this text does not depend on the tools that could not be
  // read.
  EXPECT_EQ(Parts().toolsUsageText->GetText(), "Bombs 0/2");
  Tap(Button("StartButton"));
  EXPECT_EQ(started, 1);
}

TEST_F(LevelStartPopupTest, ALevelTheListLacksIsLoggedAndThePopupStaysShut) {
  testing::LogLines log;
  popup->Show(7, {3.0F, 0.0F});
  EXPECT_FALSE(popup->IsOpen());
  ASSERT_EQ(log.lines.size(), 1U);
  // The log names the index as it was passed in, not the number a player would see, which is one
  // higher.
  EXPECT_THAT(log.lines[0], HasSubstr("level 7"));
}

TEST_F(LevelStartPopupTest, ItsTextsFollowAChangeOfLanguage) {
  Store(0, true);
  ShowOpened(1);
  // The popup is already open and no frame follows, so the change of language itself must rewrite
  // the texts on show.
  localization.SetSelectedLocale("ru");
  EXPECT_EQ(Parts().levelNumberText->GetText(), "Уровень 2");
  EXPECT_EQ(Parts().toolsUsageText->GetText(), "Мины 0/1");
}

}  // namespace
}  // namespace game
