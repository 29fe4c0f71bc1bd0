// The level-completed popup's parts as a play fills them: the mission rows' check boxes, the
// experience bar counting through levels, the big cat's odds, and the time as the popup writes it.
#include "game/level_ui/ui_level_completed_popup.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/storage/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level/progress/player_experience_tracker.h"
#include "game/level/progress/progress_manager.h"
#include "game/level_ui/ui_big_cat.h"
#include "game/level_ui/ui_cat_canvas.h"
#include "game/level_ui/ui_exp_bar.h"
#include "game/level_ui/ui_level_completed_mission.h"
#include "game/services/language_manager.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/ui_helpers/accessibility_settings.h"
#include "game/undo/undo_manager.h"
#include "tests/game/level/progress/progress_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"

namespace game {
namespace {

using CheckBox = UILevelCompletedMission::CheckBox;
using Face = CatFace::FaceType;

// The popup's tree alone, its frames run by hand; nothing is injected, so only the parts that
// need no services are used. The level's missions: a minute, and at most one mine.
struct PopupTreeTest : ::testing::Test {
  // Declared before the settings because their file lies in this folder. Members are destroyed in
  // reverse order, so the settings go before the folder does.
  progress_testing::TempFolder folder{"sandcat_completed_popup"};
  engine::Settings settings{folder.File("settings")};
  engine::Localization localization;
  engine::Container container;
  engine::Scene scene;
  // The tree belongs to this pointer until a test moves it into the scene. Moving it changes the
  // owner and not the object, so the popup pointer below is still used afterwards.
  std::unique_ptr<engine::GameObject> tree = UILevelCompletedPopup::Build();
  UILevelCompletedPopup* popup = tree->GetComponent<UILevelCompletedPopup>();
  ToolsDataList catalogue = ToolsDataList::LoadFile(ToolsDataList::DefaultPath());
  UndoManager undo;
  Toolbox toolbox{catalogue, undo};
  engine::GameObject& level = scene.CreateObject("Level");
  // Built by a lambda so that it is complete before the missions manager below is constructed with
  // its address. It must also outlive that manager, which the order of declaration takes care of.
  LevelMissions definitions = [] {
    LevelMissions authored;
    authored.TimeRequired = 60.0F;
    authored.ChallengeType = MissionChallengeType::ToolsUsage;
    authored.ChallengeToolsUsage = MissionChallengeToolsUsageData{{{ToolType::Mine, 1}}};
    return authored;
  }();
  LevelMissionsManager missions{level, &definitions, toolbox, false, false, false};

  // Bindings come before Initialize, and the Bind hook stands between them so that a derived
  // fixture can add its own services in time.
  void SetUp() override {
    container.BindInstance(settings);
    container.BindInstance(localization);
    container.BindSingle<LanguageManager>();
    Bind();
    container.Initialize();
  }
  virtual void Bind() {}
  // The scene is cleared first, so its objects are gone before the services in the container are
  // disposed of.
  void TearDown() override {
    scene.Clear();
    container.Dispose();
  }
  // Each frame is a thirtieth of a second, so 30 frames make one second in the waits below.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) testing::RunInterfaceFrame(scene, testing::Screen);
  }
};

TEST_F(PopupTreeTest, EveryButtonIsAtLeastAFingerWide) {
  engine::GameObject& root = scene.Add(std::move(tree));
  root.SetActive(true);
  Frames(2);
  // Without this check, a tree with no active button would pass the next line, as its list of
  // small buttons would be empty too.
  EXPECT_GT(testing::ActiveButtons(root), 0);
  EXPECT_TRUE(testing::SmallButtons(root).empty()) << ::testing::PrintToString(testing::SmallButtons(root));
}

// A row in each situation of a play: met before, met now for the first time, missed. A newly met
// mission's box stays neutral until its delay is over, then pops to positive.
TEST_F(PopupTreeTest, EachRowTicksWhatWasMetBeforeAndPopsWhatThisPlayMet) {
  engine::GameObject& root = scene.Add(std::move(tree));
  root.SetActive(true);
  // Three mines in stock but none used. The challenge text further down counts uses against the
  // mission's limit of one, so it reads "Mines 0/1" and not a number out of three.
  toolbox.InitializeTools({{ToolType::Mine, 3}});
  UILevelCompletedMission& row = *popup->GetParts().timeMission;
  engine::Transform& box = row.GetParts().checkBoxImage->gameObject().transform();
  struct Case {
    const char* name;
    bool was, is;
    CheckBox atOnce, afterDelay;
    engine::Color exp;
  };
  const UILevelCompletedMission::Colors colors = row.GetColors();
  // The same row goes through all four cases, so each Initialize must also clear the box, colour
  // and scale left by the case before it.
  for (const Case& c :
       {Case{"met before", true, true, CheckBox::Positive, CheckBox::Positive, engine::Color::White()},
        Case{"met before, not now", true, false, CheckBox::Positive, CheckBox::Positive, engine::Color::White()},
        Case{"met now", false, true, CheckBox::Neutral, CheckBox::Positive, colors.completed},
        Case{"missed", false, false, CheckBox::Negative, CheckBox::Negative, colors.incomplete}}) {
    SCOPED_TRACE(c.name);
    // The delay is one second. The checks below fall at 27 frames (0.9 s), 31 (1.03 s), 35 (1.17
    // s) and 39 (1.3 s): before the pop, during it, after the box has changed, and at rest.
    row.Initialize(missions, c.was, c.is, 1.0F);
    EXPECT_EQ(row.ShownCheckBox(), c.atOnce);
    // The experience colour is set at once and does not wait for the delay, unlike the check box.
    EXPECT_EQ(row.GetParts().expImage->GetColor(), c.exp);
    EXPECT_EQ(row.GetParts().checkBoxText->GetText(), "Time beaten");
    Frames(27);  // 0.9 s
    EXPECT_EQ(row.ShownCheckBox(), c.atOnce) << "nothing before the delay";
    Frames(4);
    // Only the newly met mission changes its box, so only that case has a pop to look for.
    if (c.atOnce != c.afterDelay) {
      EXPECT_GT(box.LocalScale().x, 1.0F) << "the box pops out first";
    }
    Frames(4);
    EXPECT_EQ(row.ShownCheckBox(), c.afterDelay);
    Frames(4);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 1.0F);
  }
  UILevelCompletedMission& challenge = *popup->GetParts().challengeMission;
  challenge.Initialize(missions, false, false, 1.5F);
  EXPECT_EQ(challenge.GetParts().checkBoxText->GetText(), "Mines 0/1");
  // This is the localization key in brackets and not a finished text, so GetCheckBoxText leaves
  // the translation to a later step.
  EXPECT_EQ(popup->GetParts().levelMission->GetCheckBoxText(missions), "[LEVEL_COMPLETED]");
}

TEST(LevelCompletedTimeTest, TheTimeReadsAsHoursMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut off and not rounded, so 59.99 stays at 59 seconds. 3725 is 3600 + 120 + 5,
  // which gives 01:02:05, and 90000 is 25 full hours, which do not wrap at a day. Negative,
  // infinite and NaN times read as zero.
  for (const Case& c : {Case{0.0F, "00:00:00"}, Case{4.83F, "00:00:04"}, Case{59.99F, "00:00:59"},
                        Case{61.0F, "00:01:01"}, Case{3725.0F, "01:02:05"}, Case{90000.0F, "25:00:00"},
                        Case{-3.0F, "00:00:00"}, Case{std::numeric_limits<float>::infinity(), "00:00:00"},
                        Case{std::numeric_limits<float>::quiet_NaN(), "00:00:00"}}) {
    EXPECT_EQ(UILevelCompletedPopup::FormatTime(c.seconds), c.text) << c.seconds;
  }
  // A huge but finite time stops at 100000 hours, while infinity above gives zero. The cap matters
  // because converting a float too large for the integer type is undefined.
  EXPECT_EQ(UILevelCompletedPopup::FormatTime(1e30F), "100000:00:00") << "an absurd timer is capped, not wrapped";
}

// The bar of the built popup over an experience table of 1000, 2000 and 3000 (top level 3).
struct ExpBarTest : PopupTreeTest {
  progress_testing::TestLevels levels{10};
  ProgressManager progress{settings, levels, nullptr};
  // The size of each level: 1000 experience fill level 1, 2000 fill level 2, and so on. The shares
  // in the tests below are fractions of these numbers.
  PlayerExperienceSettings table{{1000, 2000, 3000}};
  PlayerExperienceTracker tracker{table, levels, progress};
  UIExpBar* bar = nullptr;

  // Runs inside the base set-up before the container is initialized. The bar gets both objects
  // from there when it is injected.
  void Bind() override {
    container.BindInstance(table);
    container.BindInstance(tracker);
  }
  void SetUp() override {
    PopupTreeTest::SetUp();
    // Fetched and injected before the tree joins the scene and is activated, so the bar has its
    // services by the time its first frame runs.
    bar = popup->GetParts().expBar;
    // Only the bar is injected: the popup's own services are not needed here.
    bar->Inject(container);
    scene.Add(std::move(tree)).SetActive(true);
    Frames(1);
  }
  std::string Start() const { return bar->GetParts().startLevelText->GetText(); }
  std::string End() const { return bar->GetParts().endLevelText->GetText(); }
  std::string Earned() const { return bar->GetParts().expEarnedText->GetText(); }
};

TEST_F(ExpBarTest, ItShowsTheLevelTheShareGatheredAndWhatWasEarned) {
  // 250 of level 1's 1000 is a quarter. The 500 earned is only written out and does not move the
  // bar.
  bar->SetCurrentValue(1, 250, 500);
  EXPECT_EQ(Start(), "1");
  EXPECT_EQ(End(), "2");
  EXPECT_EQ(Earned(), "+500XP");
  EXPECT_NEAR(bar->FillShare(), 0.25F, 1e-4F);
  // 500 of level 2's 2000 is a quarter again: the share is measured against the size of the level
  // shown.
  bar->SetCurrentValue(2, 500, 0);
  EXPECT_EQ(Earned(), "") << "nothing earned, nothing said";
  EXPECT_NEAR(bar->FillShare(), 0.25F, 1e-4F);
  // 1200 of 3000 would be 0.4, but the top level leads nowhere, so its bar is drawn full whatever
  // was gathered.
  bar->SetCurrentValue(3, 1200, 500);
  EXPECT_EQ(Start(), "3");
  EXPECT_EQ(End(), "") << "the top level has no next one";
  EXPECT_NEAR(bar->FillShare(), 1.0F, 1e-4F) << "and its bar is full";
}

TEST_F(ExpBarTest, WithinOneLevelItWaitsASecondThenGrowsToTheNewShare) {
  bar->SetCurrentValue(1, 0, 500);
  // The arguments are the level before and after, then the experience inside each of those levels.
  bar->StartProgressAnimation(1, 1, 0, 500);
  // 29 frames are just short of the one-second wait. The 32 that follow bring the total to 61, a
  // little over two seconds: one to wait and one to grow.
  Frames(29);
  EXPECT_NEAR(bar->FillShare(), 0.0F, 1e-4F) << "still waiting";
  Frames(32);
  EXPECT_NEAR(bar->FillShare(), 0.5F, 1e-3F);
  EXPECT_FALSE(bar->Animating());
  EXPECT_EQ(Start(), "1");
}

TEST_F(ExpBarTest, IntoTheNextLevelItFillsToTheEndStepsTheLabelsAndStartsAgain) {
  // 500 of level 1's 1000, then 1500 more: 1000 into level 2.
  bar->SetCurrentValue(1, 500, 1500);
  bar->StartProgressAnimation(1, 2, 500, 1000);
  // The one-second wait, then half of the second that fills level 1 from 0.5 to 1.
  Frames(30 + 15);
  EXPECT_GT(bar->FillShare(), 0.5F) << "filling level 1 to its end";
  EXPECT_EQ(Start(), "1");
  // 61 frames in all, so level 1 has just been filled and level 2 has barely begun. That is why
  // the share is checked to be small and not exactly zero.
  Frames(16);
  EXPECT_EQ(Start(), "2") << "the labels stepped up once level 1 was full";
  EXPECT_EQ(End(), "3");
  EXPECT_LT(bar->FillShare(), 0.1F) << "and the bar started again";
  // One more second, with a frame to spare, completes the part inside level 2.
  Frames(31);
  EXPECT_NEAR(bar->FillShare(), 0.5F, 1e-3F) << "1000 of level 2's 2000";
  EXPECT_FALSE(bar->Animating());
}

TEST_F(ExpBarTest, ReachingTheTopLevelFillsEveryLevelAndEndsFull) {
  bar->SetCurrentValue(1, 0, 3000);
  // The target is 0 inside level 3, yet the bar must end full because level 3 is the top one.
  bar->StartProgressAnimation(1, 3, 0, 0);
  // The wait, then a second for each of the three levels. The extra frame in each 31 leaves room
  // for the step from one level to the next.
  Frames(30 + 31 + 31 + 31);
  EXPECT_EQ(Start(), "3");
  EXPECT_EQ(End(), "");
  EXPECT_NEAR(bar->FillShare(), 1.0F, 1e-3F);
  EXPECT_FALSE(bar->Animating());
}

TEST_F(ExpBarTest, ANewLevelWithNothingInsideItEndsEmpty) {
  // 500 already gathered and 500 earned fill level 1's 1000 exactly, so level 2 begins with
  // nothing. Level 2 is not the top, so here a target of 0 does mean an empty bar.
  bar->SetCurrentValue(1, 500, 500);
  bar->StartProgressAnimation(1, 2, 500, 0);
  Frames(30 + 31 + 31);
  EXPECT_EQ(Start(), "2");
  EXPECT_NEAR(bar->FillShare(), 0.0F, 1e-4F);
  EXPECT_FALSE(bar->Animating());
}

// A popup shut while its bar counts (restart, or the screen left) stops the count for good: the
// tweens that were filling the bar must not finish it later for a routine that is gone.
TEST_F(ExpBarTest, ShuttingThePopupMidCountStopsItForGood) {
  bar->SetCurrentValue(1, 500, 1500);
  bar->StartProgressAnimation(1, 2, 500, 1000);
  // Ten frames into the filling of level 1, so a tween is under way when the popup is shut.
  Frames(30 + 10);
  ASSERT_TRUE(bar->Animating());
  float share = bar->FillShare();
  popup->gameObject().SetActive(false);
  Frames(60);
  EXPECT_FALSE(bar->Animating());
  EXPECT_FLOAT_EQ(bar->FillShare(), share) << "nothing moved while it was shut";
  // The label steps up only when level 1 is full, which the stopped count never reached.
  EXPECT_EQ(Start(), "1");
  popup->gameObject().SetActive(true);
  bar->SetCurrentValue(2, 0, 0);
  // Longer than the one-second wait, so a count that had survived the closing would have moved the
  // bar by now.
  Frames(40);
  EXPECT_NEAR(bar->FillShare(), 0.0F, 1e-4F);
  EXPECT_EQ(Start(), "2");
}

// The big cat in a scene of its own with a random source the test decides.
struct BigCatTest : ::testing::Test {
  engine::Scene scene;
  UIBigCat* cat = nullptr;
  // Chances handed out in order, with drawn as the index of the next one. It also tells a test how
  // many were used.
  std::vector<float> draws;
  size_t drawn = 0;

  void SetUp() override {
    std::unique_ptr<engine::GameObject> tree = UIBigCat::Build(UILevelCompletedPopup::DefaultArtFolder());
    cat = tree->GetComponent<UIBigCat>();
    // Once the list is used up the source gives 0, which is a miss, so a test that sets no draws
    // does not see the cat by luck. The lambda reads the fixture's members and is dropped with the
    // scene, which is one of them.
    cat->SetRandomSource([this] { return drawn < draws.size() ? draws[drawn++] : 0.0F; });
    scene.Add(std::move(tree));
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) testing::RunInterfaceFrame(scene, testing::Screen);
  }
  bool Visible() const { return cat->Visible(); }
};

TEST_F(BigCatTest, ItStartsHiddenBelowTheEdgeAndSlidesInOnTheSideAsked) {
  ASSERT_TRUE(cat->Initialized());
  EXPECT_FALSE(Visible());
  EXPECT_LT(cat->HiddenPosition().y, cat->StartPosition().y);
  engine::Transform& body = cat->GetParts().cat->gameObject().transform();
  for (int side : {1, -1, 0}) {
    SCOPED_TRACE(side);
    cat->Show(Face::Happy, side);
    EXPECT_TRUE(Visible());
    // Six frames, a fifth of a second, are enough for the slide in to finish.
    Frames(6);
    float expectedSide = side == 1 ? 1.0F : -1.0F;
    EXPECT_GT(body.LocalPosition().x * expectedSide, 0.0F) << "0 or any odd side counts as the left";
    EXPECT_NEAR(body.LocalPosition().y, cat->StartPosition().y, 1e-3F);
    ASSERT_NE(cat->CurrentAnimation(), nullptr);
    EXPECT_EQ(cat->CurrentAnimation()->FaceType, Face::Happy);
    // Exactly the faces of the requested type may be active, so one left on from an earlier
    // showing fails here.
    for (const UIBigCat::AnimationData& data : cat->GetAnimationData())
      EXPECT_EQ(data.Face->ActiveSelf(), data.FaceType == Face::Happy);
    cat->Hide(false, 0.5F);
    // 14 frames are 0.47 s, just inside the half-second delay. The 8 that follow reach 0.73 s, by
    // which time the cat has slid out and counts as hidden.
    Frames(14);
    EXPECT_TRUE(Visible()) << "still there during the delay";
    Frames(8);
    EXPECT_FALSE(Visible());
  }
}

TEST_F(BigCatTest, UnderReducedMotionItAppearsAndGoesWithoutSliding) {
  progress_testing::TempFolder folder{"sandcat_big_cat_motion"};
  engine::Settings settings{folder.path.string()};
  engine::Container container;
  container.BindInstance(settings);
  container.Inject(*cat);
  // Set after the injection, so the cat has to notice the change and cannot rely on the value it
  // found when it was injected.
  AccessibilitySettings(settings).SetReducedMotion(true);
  engine::Transform& body = cat->GetParts().cat->gameObject().transform();
  cat->Show(Face::Happy, 1);
  Frames(1);
  EXPECT_NEAR(body.LocalPosition().y, cat->StartPosition().y, 1e-3F) << "in place after one frame";
  // With no delay and no slide, a single frame must be enough; the sliding cat above needs
  // several.
  cat->Hide(false, 0.0F);
  Frames(1);
  EXPECT_FALSE(Visible());
}

TEST_F(BigCatTest, UnforcedAttemptsShowOneInTenSurelyOnTheSixthAndNeverTwiceASecond) {
  // Misses: 0.5 is never above 0.9.
  draws = {0.5F, 0.5F, 0.5F, 0.5F, 0.5F, 0.95F, 0.95F};
  for (int attempt = 0; attempt < 5; ++attempt) {
    EXPECT_FALSE(cat->TryToShow(Face::Shocked, 1, false)) << attempt;
    // 31 frames are just over a second, which keeps the one-showing-a-second rule out of these
    // attempts.
    Frames(31);
  }
  // Five misses have used up the five attempts and the first five draws.
  EXPECT_EQ(cat->AttemptsLeft(), 0);
  size_t before = drawn;
  EXPECT_TRUE(cat->TryToShow(Face::Shocked, 1, false)) << "sure after five misses";
  EXPECT_EQ(drawn, before) << "no chance is drawn when the attempts have run out";
  // A showing gives the cat its five attempts back.
  EXPECT_EQ(cat->AttemptsLeft(), 5);
  EXPECT_TRUE(Visible());
  Frames(10);
  EXPECT_FALSE(cat->TryToShow(Face::Shocked, 1, false)) << "within a second of the last showing";
  EXPECT_EQ(cat->AttemptsLeft(), 5) << "and that attempt does not count";
  // 10 and 21 frames make 31, just over a second since the last showing, so chance decides again
  // and 0.95 wins.
  Frames(21);
  EXPECT_TRUE(cat->TryToShow(Face::Sad, -1, false)) << "a draw above 0.9 shows it";
  Frames(1);
  EXPECT_TRUE(cat->TryToShow(Face::Sad, -1, true)) << "forced shows at once, however recent";
  // A second on show and then 0.2 s for the slide out.
  Frames(30 + 6);
  EXPECT_FALSE(Visible()) << "a reaction slides away after a second";
}

TEST_F(BigCatTest, WithTheSeededSourceTheOddsComeOutAsTheRuleSays) {
  std::unique_ptr<engine::GameObject> tree = UIBigCat::Build(UILevelCompletedPopup::DefaultArtFolder());
  // No random source is set on this second cat, so it runs on the one it was built with. The
  // fixture's own cat stays idle in the same scene.
  UIBigCat& seeded = *tree->GetComponent<UIBigCat>();
  scene.Add(std::move(tree));
  Frames(1);
  int shown = 0;
  // At one showing in 4.69 attempts, 600 attempts give about 128. The bounds below are 96 and 162,
  // and plain one-in-ten odds would give about 60, well under the lower one.
  const int attempts = 600;
  for (int i = 0; i < attempts; ++i) {
    if (seeded.TryToShow(Face::Happy, 1, false)) ++shown;
    // Over a second later, so only the odds decide the next attempt.
    for (int step = 0; step < 4; ++step) {
      // Four steps of a third of a second make 1.33 s. Large steps that run just updates and
      // tweens keep 600 attempts short.
      scene.BeginFrame(1.0 / 3.0);
      scene.RunUpdate();
      scene.RunTweens();
      scene.EndFrame();
    }
  }
  // One in ten, and surely after five misses in a row: one showing in (1 - 0.9^6) / 0.1 = 4.69
  // attempts, 21 %. Without the sure sixth it would be 10 %.
  EXPECT_GT(shown, attempts * 16 / 100);
  EXPECT_LT(shown, attempts * 27 / 100);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The little interface cat swaps poses every half second: arms out and tail up with the meow
// hidden, then everything back to rest with the meow shown.
TEST(UICatCanvasTest, ItWavesInHalfSecondStepsWithItsMeowBetweenWaves) {
  engine::Scene scene;
  engine::GameObject& root = scene.CreateObject("Cat");
  auto& armR = root.CreateChild("Arm R").transform();
  auto& armL = root.CreateChild("Arm L").transform();
  auto& tail = root.CreateChild("Tail").transform();
  engine::GameObject& meow = root.CreateChild("Meow");
  auto& cat = root.AddComponent<UICatCanvas>();
  // The parts are handed over by hand because this tree was made in the test and not by a builder.
  cat.SetParts({&armR, &armL, &tail, &meow});
  // The direction sets the sign of the turn: with -1 and 60 degrees the right arm goes to 60 and
  // the left to -60. The tail turns by a constant of its own.
  cat.SetDirection(-1);
  cat.SetAngle(60.0F);
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) testing::RunInterfaceFrame(scene, testing::Screen);
  };
  // 14 frames are 0.47 s; the one that follows completes the first half second and with it the
  // first step. After that each 15 frames bring the next pose.
  frames(14);
  EXPECT_FLOAT_EQ(armL.LocalRotation(), 0.0F) << "nothing before the first half second";
  frames(1);
  EXPECT_FLOAT_EQ(armR.LocalRotation(), 0.0F) << "the first step is the rest pose";
  EXPECT_TRUE(meow.ActiveSelf());
  frames(15);
  EXPECT_FLOAT_EQ(armR.LocalRotation(), 60.0F);
  EXPECT_FLOAT_EQ(armL.LocalRotation(), -60.0F);
  EXPECT_FLOAT_EQ(tail.LocalRotation(), UICatCanvas::TailAngle);
  EXPECT_FALSE(meow.ActiveSelf());
  frames(15);
  EXPECT_FLOAT_EQ(armL.LocalRotation(), 0.0F);
  EXPECT_FLOAT_EQ(tail.LocalRotation(), 0.0F);
  EXPECT_TRUE(meow.ActiveSelf());
}

}  // namespace
}  // namespace game
