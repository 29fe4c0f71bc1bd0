// What the missions popup shows of a level's missions as they stand, and how it closes.
#include "game/level_ui/ui_missions_popup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/touch.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "game/level/objects/level_mission_star_collectible.h"
#include "game/level/objects/tags.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/level_ui/ui_mission_item.h"
#include "game/services/language_manager.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/undo/undo_manager.h"
#include "tests/game/level/progress/progress_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"

namespace game {
namespace {

using ItemType = UIMissionItem::ItemType;
using MissionState = UIMissionItem::MissionState;

// A time limit of a minute, and either the star or at most one mine.
LevelMissions Missions(MissionChallengeType challenge) {
  // A star challenge leaves the tools allowance at its default; only a tools challenge fills it
  // in, with one mine.
  LevelMissions missions;
  missions.TimeRequired = 60.0F;
  missions.ChallengeType = challenge;
  if (challenge == MissionChallengeType::ToolsUsage)
    missions.ChallengeToolsUsage = MissionChallengeToolsUsageData{{{ToolType::Mine, 1}}};
  return missions;
}

// The popup built by its builder over a level object with a star, a toolbox with three mines and
// the shipped strings, its fade run frame by frame and taps going through the event system.
struct MissionsPopupTest : ::testing::Test {
  // The layer settings are static and outlive a fixture, so they are reset on both sides of each
  // test and nothing carries over from or into another one.
  MissionsPopupTest() { engine::PhysicsLayers::Reset(); }
  ~MissionsPopupTest() override { engine::PhysicsLayers::Reset(); }

  // Members are constructed in this order and destroyed in reverse, so whatever a later one is
  // built from must stand above it: the folder before the settings, the scene before physics and
  // events, the catalogue and undo before the toolbox.
  progress_testing::TempFolder folder{"sandcat_missions_popup"};
  engine::Settings settings{folder.File("settings")};
  engine::Localization localization;
  engine::Touch touch;
  engine::Container container;
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::ui::UIEventSystem events{scene, touch};
  ToolsDataList catalogue = ToolsDataList::LoadFile(ToolsDataList::DefaultPath());
  UndoManager undo;
  Toolbox toolbox{catalogue, undo};
  engine::GameObject& level = scene.CreateObject("Level");
  LevelMissionStarCollectible* star = nullptr;
  std::unique_ptr<LevelMissionsManager> missions;
  UIMissionsPopup* popup = nullptr;
  int closed = 0;

  void SetUp() override {
    container.BindInstance(settings);
    container.BindInstance(localization);
    container.BindSingle<LanguageManager>();
    engine::GameObject& starObject = level.CreateChild("Star");
    // CollectStar puts the cat at these same coordinates, so the two must change together.
    starObject.transform().SetLocalPosition({2.0F, 1.0F});
    star = &LevelMissionStarCollectible::Build(starObject);
    // Three mines against an allowance of one leave room to overrun it, up to the "Mines 3/1"
    // case.
    toolbox.InitializeTools({{ToolType::Mine, 3}, {ToolType::Sand, 300}});
    popup = container.Instantiate(UIMissionsPopup::Build(), scene).GetComponent<UIMissionsPopup>();
    // Counts each closing the popup announces, so tests can tell one close from two.
    popup->TasksPopupClosedEvent.Add([this] { ++closed; });
    container.Initialize();
  }
  void TearDown() override {
    // The missions manager was built on the level object, so it goes before the scene clears that
    // object; the container is disposed of last.
    missions.reset();
    scene.Clear();
    container.Dispose();
  }

  // The level's missions manager with the stored flags: completed, time, challenge.
  LevelMissionsManager& Play(MissionChallengeType challenge, bool completed = false, bool time = false,
                             bool challengeStored = false) {
    LevelMissions definitions = Missions(challenge);
    // Calling Play again replaces the manager. The popup is given the new one only by the next
    // Open, so a second Play should be followed by one.
    missions = std::make_unique<LevelMissionsManager>(level, &definitions, toolbox, completed, time, challengeStored);
    return *missions;
  }
  // The cat, resting on the star for one physics step.
  void CollectStar() {
    engine::GameObject& cat = level.CreateChild("Cat");
    cat.SetTag(Tags::GoalTarget);
    cat.transform().SetLocalPosition({2.0F, 1.0F});
    cat.AddComponent<engine::CircleCollider2D>().SetRadius(0.3F);
    // Without gravity the cat stays where it was put, overlapping the star, during the step that
    // must register the contact.
    cat.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0F);
    physics.Step(engine::Time::FixedDeltaTime);
    // A fatal assertion in a helper leaves only the helper: the calling test is marked as failed
    // but still runs on.
    ASSERT_TRUE(star->Collected());
  }

  // As the levels manager opens it: the fade first, then the rows filled.
  void Open() {
    popup->GetParts().fade->Show(UIMissionsPopup::FadeTime);
    popup->Initialize(*missions);
    // Nine frames are enough for the fade to finish; the opening test finds both alpha and scale
    // at 1 after them.
    Frames(9);
  }
  void Frame(const std::vector<engine::PointerEvent>& pointers = {}) {
    // Touch input is processed before the interface frame, so the event system sees these pointers
    // in the same frame.
    touch.Process(pointers, static_cast<float>(testing::FrameTime));
    testing::RunInterfaceFrame(scene, testing::Screen);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Press and release fall in separate frames under the same pointer id, so a tap also moves any
  // running fade on by two frames.
  void Tap(engine::Vector2 at) {
    Frame({{engine::PointerEvent::Type::Down, 1, at}});
    Frame({{engine::PointerEvent::Type::Up, 1, at}});
  }
  // Aims at the middle of the object's bounds on the screen, so a child lying over that point
  // could take the tap instead.
  void Tap(const engine::GameObject& object) { Tap(testing::BoundsOf(object).Center()); }
  // A corner of the screen, where only the backdrop lies.
  static constexpr engine::Vector2 Beside{30.0F, 30.0F};

  engine::GameObject& CloseButton() const { return *Find(popup->gameObject(), UIMissionsPopup::CloseButtonName); }
  // Searches depth first, the root included, and returns the first object with the name, or null
  // when there is none.
  static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
      if (engine::GameObject* found = Find(root.Child(i), name)) return found;
    return nullptr;
  }
  float Alpha() const { return popup->gameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
  // The enum value serves as the index, so this holds only while the popup lists its rows in the
  // order of ItemType.
  UIMissionItem& Row(ItemType type) const { return *popup->Items()[static_cast<size_t>(type)]; }
  std::string Count() const { return popup->GetParts().missionsCompletedText->GetText(); }
};

TEST_F(MissionsPopupTest, ItIsBuiltShutAndTransparentWithABigCloseButtonAndRowsInMissionOrder) {
  engine::GameObject& root = popup->gameObject();
  EXPECT_EQ(root.Tag(), "Popup");
  // These checks come before Open, while the popup is still as its builder left it.
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(), 0.0F);
  EXPECT_FALSE(popup->IsOpen());
  Play(MissionChallengeType::StarOnMap);
  Open();
  EXPECT_FLOAT_EQ(Alpha(), 1.0F);
  EXPECT_FLOAT_EQ(popup->GetParts().animationContainer->transform().LocalScale().x, 1.0F) << "grown into place";
  engine::Rect close = testing::BoundsOf(CloseButton());
  // The smaller side is measured, so a button that is wide but flat would fail too.
  EXPECT_GE(std::min(close.width, close.height), 64.0F);
  std::vector<std::string> titles;
  for (UIMissionItem* item : popup->Items()) titles.push_back(item->GetParts().missionTitleText->GetText());
  EXPECT_THAT(titles, ::testing::ElementsAre("Completionist:", "Speed run:", "Challenge:"));
  for (UIMissionItem* item : popup->Items()) EXPECT_EQ(item->GetParts().expText->GetText(), "+500XP");
}

// One row in one situation of the play.
struct RowCase {
  const char* name;
  ItemType row;
  MissionChallengeType challenge;
  bool completed, time, challengeStored;
  float played;        // seconds on the mission timer
  bool starCollected;  // in this play
  int minesPlaced;     // of an allowance of one
  MissionState state;
  const char* checkBox;
};

constexpr MissionChallengeType Star = MissionChallengeType::StarOnMap;
constexpr MissionChallengeType Tools = MissionChallengeType::ToolsUsage;

class MissionRowTest : public MissionsPopupTest, public ::testing::WithParamInterface<RowCase> {};

// Each case sets up the stored flags and the play so far, then opens the popup once and compares
// every visible part of a single row with the look its state calls for.
TEST_P(MissionRowTest, TheRowShowsItsMissionsStateInWordsColourCheckBoxStarAndExperience) {
  const RowCase& c = GetParam();
  Play(c.challenge, c.completed, c.time, c.challengeStored);
  // The limit of 60 seconds is inclusive: at 60 the time row is still in progress, at 60.5 it has
  // failed, unless the stored flag says it was met earlier.
  missions->Tick(false, c.played);
  if (c.starCollected) CollectStar();
  // Runs for zero mines too. Two taken against the allowance of one give "Mines 2/1" and a failed
  // row.
  toolbox.SubstractToolUseCount(ToolType::Mine, c.minesPlaced);
  Open();

  UIMissionItem& row = Row(c.row);
  const UIMissionItem::Parts& parts = row.GetParts();
  const UIMissionItem::Colors& colors = row.GetColors();
  // Stops here on a wrong state, since the expected look below is derived from it and would only
  // add misleading failures.
  ASSERT_EQ(row.GetMissionState(), c.state);
  struct Look {
    const char* words;
    engine::Color color;
    std::shared_ptr<engine::Sprite> box;
  };
  const UIMissionItem::CheckBoxSprites& boxes = row.GetCheckBoxSprites();
  // Colours and sprites come from the row itself, so this proves that the right one is applied for
  // the state, not what it looks like. Only the words are fixed here.
  Look look = c.state == MissionState::Completed ? Look{"Completed", colors.completed, boxes.positive}
              : c.state == MissionState::Failed  ? Look{"Failed", colors.failed, boxes.negative}
                                                 : Look{"In progress", colors.inProgress, boxes.empty};
  EXPECT_EQ(parts.missionProgressText->GetText(), look.words);
  EXPECT_EQ(parts.missionProgressText->GetColor(), look.color);
  EXPECT_EQ(parts.outlineImage->GetColor(), look.color);
  EXPECT_EQ(parts.checkBoxImage->GetSprite(), look.box);
  // Two null sprites would pass the comparison above, so the art must also be shown to have
  // loaded.
  EXPECT_NE(parts.checkBoxImage->GetSprite(), nullptr) << "the shipped art";
  // Failed and in progress look alike here: in both the filled star is hidden and the experience
  // icon is dimmed.
  bool met = c.state == MissionState::Completed;
  EXPECT_EQ(parts.filledStar->ActiveSelf(), met);
  EXPECT_EQ(parts.expImage->GetColor(), met ? engine::Color::White() : colors.expDisabled);
  EXPECT_EQ(parts.checkBoxText->GetText(), c.checkBox);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Missions, MissionRowTest, ::testing::Values(
    RowCase{"LevelNotYetCompleted", ItemType::LevelCompleted, Star, false, false, false, 10, false, 0,
            MissionState::InProgress, "Level completed"},
    RowCase{"LevelCompletedEarlier", ItemType::LevelCompleted, Star, true, false, false, 10, false, 0,
            MissionState::Completed, "Level completed"},
    RowCase{"TimeWithinTheLimit", ItemType::Time, Star, false, false, false, 60, false, 0,
            MissionState::InProgress, "Time beaten"},
    RowCase{"TimePastTheLimit", ItemType::Time, Star, true, false, false, 60.5F, false, 0,
            MissionState::Failed, "Time beaten"},
    RowCase{"TimePastTheLimitButMetEarlier", ItemType::Time, Star, true, true, false, 600, false, 0,
            MissionState::Completed, "Time beaten"},
    RowCase{"StarNotYetCollected", ItemType::Challenge, Star, false, false, false, 10, false, 0,
            MissionState::InProgress, "Star collected"},
    RowCase{"StarCollectedInThisPlay", ItemType::Challenge, Star, false, false, false, 10, true, 0,
            MissionState::Completed, "Star collected"},
    RowCase{"StarCollectedEarlier", ItemType::Challenge, Star, true, false, true, 10, false, 0,
            MissionState::Completed, "Star collected"},
    RowCase{"ToolsWithinTheAllowance", ItemType::Challenge, Tools, false, false, false, 10, false, 1,
            MissionState::InProgress, "Mines 1/1"},
    RowCase{"ToolsOverTheAllowance", ItemType::Challenge, Tools, false, false, false, 10, false, 2,
            MissionState::Failed, "Mines 2/1"},
    RowCase{"ToolsOverTheAllowanceButMetEarlier", ItemType::Challenge, Tools, true, false, true, 10, false, 3,
            MissionState::Completed, "Mines 3/1"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(MissionsPopupTest, TheDescriptionsWordTheLevelsMissions) {
  Play(Tools);
  Open();
  std::vector<std::string> descriptions;
  for (UIMissionItem* item : popup->Items()) descriptions.push_back(item->GetParts().missionDescriptionText->GetText());
  // The limit of 60 seconds is written with its hours, as 00:01:00.
  EXPECT_THAT(descriptions, ::testing::ElementsAre("Beat the level", "Beat the level in under 00:01:00",
                                                   "Beat the level with limited tools"));
}

struct CountCase {
  const char* name;
  MissionChallengeType challenge;
  bool completed, time, challengeStored, starCollected;
  const char* count;
};

class MissionsCountTest : public MissionsPopupTest, public ::testing::WithParamInterface<CountCase> {};

// The count is made up of stored flags and what this play has already achieved; for example, a
// stored completion and a stored time give 2/3.
TEST_P(MissionsCountTest, TheRibbonCountsTheMissionsMet) {
  const CountCase& c = GetParam();
  // The mission timer is never ticked here, so the time mission is within its limit, yet it counts
  // only when its flag is stored.
  Play(c.challenge, c.completed, c.time, c.challengeStored);
  if (c.starCollected) CollectStar();
  Open();
  EXPECT_EQ(Count(), c.count);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Missions, MissionsCountTest, ::testing::Values(
    CountCase{"NoneYet", Star, false, false, false, false, "Tasks completed 0/3"},
    CountCase{"CompletedEarlierCountsAtOnce", Star, true, false, false, false, "Tasks completed 1/3"},
    CountCase{"TimeAsStored", Star, true, true, false, false, "Tasks completed 2/3"},
    CountCase{"TheStarCollectedInThisPlay", Star, false, false, false, true, "Tasks completed 1/3"},
    CountCase{"EverythingStored", Tools, true, true, true, false, "Tasks completed 3/3"},
    // Within the allowance is not yet met: only finishing within it is.
    CountCase{"ToolsWithinTheAllowance", Tools, false, false, false, false, "Tasks completed 0/3"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(MissionsPopupTest, TheStarCollectedAfterOneOpeningCountsAtTheNext) {
  // One manager serves both openings, so the new count can only come from the popup reading the
  // missions again when it opens.
  Play(Star);
  Open();
  EXPECT_EQ(Count(), "Tasks completed 0/3");
  EXPECT_EQ(Row(ItemType::Challenge).GetMissionState(), MissionState::InProgress);
  Tap(CloseButton());
  // Lets the fade out finish, so the second opening starts from a popup that is fully shut.
  Frames(9);
  CollectStar();
  Open();
  EXPECT_EQ(Count(), "Tasks completed 1/3");
  EXPECT_EQ(Row(ItemType::Challenge).GetMissionState(), MissionState::Completed);
  EXPECT_TRUE(Row(ItemType::Challenge).GetParts().filledStar->ActiveSelf());
}

TEST_F(MissionsPopupTest, EveryButtonIsAtLeastAFingerWide) {
  Play(Star);
  Open();
  // Without any active button the list of small ones would be empty as well, and the check below
  // would pass for nothing.
  EXPECT_GT(testing::ActiveButtons(popup->gameObject()), 0);
  EXPECT_TRUE(testing::SmallButtons(popup->gameObject()).empty())
      << ::testing::PrintToString(testing::SmallButtons(popup->gameObject()));
}

TEST_F(MissionsPopupTest, ClosingFadesThePopupOutAndTellsTheLevelOnce) {
  Play(Star);
  Open();
  ASSERT_TRUE(popup->IsOpen());
  Tap(CloseButton());
  // The event comes with the press on the button, not at the end of the fade: the popup already
  // counts as closed while it is still visible.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_GT(Alpha(), 0.0F) << "still fading";
  EXPECT_FALSE(popup->gameObject().GetComponent<engine::ui::CanvasGroup>()->Interactable());
  // Another press while it fades, by hand or on the backdrop, is not a second close.
  popup->OnCloseButton();
  Tap(Beside);
  EXPECT_EQ(closed, 1);
  // Together with the two frames of the backdrop tap, eight have now run since the popup closed.
  Frames(6);
  EXPECT_FLOAT_EQ(Alpha(), 0.0F) << "gone within the fade's quarter of a second";
  EXPECT_FALSE(popup->gameObject().ActiveSelf());
  // Reading a row's state is allowed only while the popup is open; after the fade it throws
  // instead of returning an old state.
  EXPECT_THROW(Row(ItemType::Time).GetMissionState(), std::logic_error) << "a shut row holds no level";
}

TEST_F(MissionsPopupTest, ATapOnTheBackdropClosesItToo) {
  Play(Star);
  Open();
  Tap(Beside);
  EXPECT_EQ(closed, 1);
  // A tap on the panel itself, between its parts, closes nothing.
  Play(Star);
  // No frames run between the closing tap and this opening, so the popup is also shown to reopen
  // without waiting for its fade out.
  Open();
  Tap(*Find(popup->gameObject(), "Panel"));
  // Still 1 from the backdrop tap above; a close caused by the panel would make it 2.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(popup->IsOpen());
}

TEST_F(MissionsPopupTest, ItsTextsFollowAChangeOfLanguage) {
  Play(Tools);
  // Two mines over an allowance of one make the challenge row fail, which gives the language
  // change a state word and a count to translate.
  toolbox.SubstractToolUseCount(ToolType::Mine, 2);
  Open();
  // No frame runs before the checks, so the open popup must rewrite its texts during this call,
  // keeping the numbers 0/3 and 2/1.
  localization.SetSelectedLocale("ru");
  EXPECT_EQ(Count(), "Выполнено заданий 0/3");
  EXPECT_EQ(Row(ItemType::Challenge).GetParts().missionProgressText->GetText(), "Провалено");
  EXPECT_EQ(Row(ItemType::Challenge).GetParts().checkBoxText->GetText(), "Мины 2/1");
}

}  // namespace
}  // namespace game
