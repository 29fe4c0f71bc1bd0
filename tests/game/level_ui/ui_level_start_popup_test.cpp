#include "game/level_ui/ui_level_start_popup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/touch.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_system.h"
#include "game/level/levels_list.h"
#include "game/level/progress_manager.h"
#include "game/level_ui/ui_level_start_tool.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/tools/tools_data_list.h"
#include "tests/game/level/progress_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/log_lines.h"

namespace game {
namespace {

using progress_testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Levels 0 to 6 of a list of its own: 0 asks for the star and gives two bombs and sand; 1 limits
// mines and gives a mine and bombs; 6 has a template that is not JSON.
constexpr const char* LevelsJson = R"({"WorldType": "World1", "Levels": [
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "b.json", "Missions": {"TimeRequired": 90, "ChallengeType": "ToolsUsage",
                                            "ChallengeToolsUsage": [{"ToolType": "Mine", "Uses": 1}]}},
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "broken.json", "Missions": {"TimeRequired": 30, "ChallengeType": "ToolsUsage",
                                                 "ChallengeToolsUsage": [{"ToolType": "Bomb", "Uses": 2}]}}
]})";

std::string Template(const std::string& tools) {
  return R"({"name": "test", "goals": [{"position": [0, 0]}], "cats": [{"position": [0, 1]}], "tools": )" + tools + "}";
}

struct LevelStartPopupTest : ::testing::Test {
  TempFolder folder{"sandcat_start_popup"};
  // Renders into memory, so the sounds played can be counted without a sound card.
  engine::AudioDevice device{engine::LoopbackOutput{}};
  std::unique_ptr<engine::Settings> settings;
  engine::Localization localization;
  engine::Touch touch;
  engine::Container container;
  engine::Scene scene;
  engine::ui::UIEventSystem events{scene, touch};
  LevelsList levels;
  std::unique_ptr<ProgressManager> progress;
  engine::Camera* camera = nullptr;
  SoundsManager* sounds = nullptr;
  UILevelStartPopup* popup = nullptr;
  engine::Vector2Int screen{1280, 592};
  int started = 0;

  // Whether the scene has a sounds manager, as the game does and bare screens do not.
  virtual bool WithSounds() const { return false; }

  void SetUp() override {
    engine::AudioDevice::SetCurrent(&device);
    Write("levels.json", LevelsJson);
    Write("a.json", Template(R"([{"ToolType": "Bomb", "Uses": 2}, {"ToolType": "Sand", "Uses": 1500}])"));
    Write("b.json", Template(R"([{"ToolType": "Mine", "Uses": 1}, {"ToolType": "Bomb", "Uses": 3}])"));
    Write("broken.json", "{ not json");
    settings = std::make_unique<engine::Settings>(folder.File("settings"));
    container.BindInstance(*settings);
    container.BindInstance(localization);
    container.BindSingle<LanguageManager>();
    levels = LevelsList::LoadFile(folder.File("levels.json"));
    container.BindInstance(levels);
    progress = std::make_unique<ProgressManager>(*settings, levels, nullptr);
    container.BindInstance(*progress);
    container.BindValue(ToolsDataList::LoadFile(ToolsDataList::DefaultPath()));
    camera = &scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.0F);
    container.BindInstance(*camera, "MainCamera");
    if (WithSounds()) AddSounds();
    popup = container.Instantiate(UILevelStartPopup::Build(), scene).GetComponent<UILevelStartPopup>();
    popup->LevelStartClickedEvent.Add([this] { ++started; });
    container.Initialize();
    UseScreen(screen);
    Frame();
  }

  void TearDown() override {
    scene.Clear();
    container.Dispose();
    engine::AudioDevice::SetCurrent(nullptr);
  }

  void Write(const std::string& name, const std::string& text) const { std::ofstream(folder.File(name)) << text; }

  void AddSounds() {
    auto object = std::make_unique<engine::GameObject>("Sounds");
    sounds = &object->AddComponent<SoundsManager>();
    SoundsManager::Clips clips;
    clips.buttonPositive = engine::AudioClip::FromSamples("positive", std::vector<float>(4410, 0.1F), 1, 44100);
    sounds->SetClips(clips);
    container.Instantiate(std::move(object), scene);
    container.BindInstance(*sounds);
  }

  void UseScreen(engine::Vector2Int size) {
    screen = size;
    camera->SetPixelSize(size);
  }

  // Stars as the progress keys hold them: completed, time, challenge.
  void Store(int level, bool completed, bool time = false, bool challenge = false) {
    if (completed) settings->SetInt(ProgressManager::GetLevelProgressSaveKey(WorldType::World1, level), 2);
    if (time) settings->SetInt(ProgressManager::GetLevelTimeMissionSaveKey(WorldType::World1, level), 1);
    if (challenge) settings->SetInt(ProgressManager::GetLevelChallengeMissionSaveKey(WorldType::World1, level), 1);
  }

  void Frame(const std::vector<engine::PointerEvent>& pointers = {}) {
    touch.Process(pointers, static_cast<float>(testing::FrameTime));
    testing::RunInterfaceFrame(scene, screen);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Tap(engine::Vector2 p) {
    Frame({{engine::PointerEvent::Type::Down, 1, p}});
    Frame({{engine::PointerEvent::Type::Up, 1, p}});
  }
  void Tap(const engine::GameObject& object) { Tap(BoundsOf(object).Center()); }

  // Opened and fully grown.
  void ShowOpened(int level, engine::Vector2 cat = {3.0F, 0.0F}) {
    popup->Show(level, cat);
    Frames(5);
  }

  const UILevelStartPopup::Parts& Parts() const { return popup->GetParts(); }
  engine::GameObject& Button(const char* name) const { return *Find(popup->gameObject(), name); }
  static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
      if (engine::GameObject* found = Find(root.Child(i), name)) return found;
    return nullptr;
  }
  static engine::Rect BoundsOf(const engine::GameObject& object) { return testing::BoundsOf(object); }
  static bool Showing(const engine::GameObject* object) { return object->ActiveInHierarchy(); }
  float OpenScale() const { return Parts().animationContainer->transform().LocalScale().y; }
  engine::Vector2 ContentScreenPosition() const { return Parts().content->transform().Position(); }

  std::vector<bool> StarsShown() const {
    std::vector<bool> shown;
    for (engine::GameObject* star : Parts().stars) shown.push_back(Showing(star));
    return shown;
  }
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> texts;
    for (engine::ui::Text* label : Parts().descriptions) texts.push_back(label->GetText());
    return texts;
  }
  std::vector<std::string> ShownTools() const {
    std::vector<std::string> tools;
    for (const UILevelStartTool* tool : popup->ShownTools()) {
      bool pictured = tool->Icon()->GetSprite() != nullptr;
      tools.push_back(tool->UsesLabel()->GetText() + (pictured ? "" : " (no icon)"));
    }
    return tools;
  }
};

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
    EXPECT_GE(std::min(bounds.width, bounds.height), 64.0F);
  }
}

TEST_F(LevelStartPopupTest, ALockedLevelShowsOnlyTheStarsEarnedOverTheStarsItNeeds) {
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

struct StateCase {
  const char* name;
  int levelsCompleted;
  const char* state;
  engine::Color color;
};

constexpr engine::Color CompletedColor{0.0F, 1.0F, 0.0F, 1.0F};
constexpr engine::Color LockedColor{0.5F, 0.5F, 0.5F, 1.0F};
constexpr engine::Color UnlockedColor{1.0F, 0.8F, 0.0F, 1.0F};

class LevelStateTest : public LevelStartPopupTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(LevelStateTest, TheStateShowsInItsOwnColourOnTheBodyOfThatState) {
  const StateCase& c = GetParam();
  popup->SetStateColors(CompletedColor, LockedColor, UnlockedColor);
  for (int level = 0; level < c.levelsCompleted; ++level) Store(level, true);
  ShowOpened(1);
  bool locked = c.levelsCompleted == 0;
  EXPECT_EQ(Showing(Parts().lockedContent), locked);
  EXPECT_EQ(Showing(Parts().unlockedContent), !locked);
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
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelStartPopupTest, AToolsChallengeGrowsItsRowAndShowsTheLimitUnusedAStarChallengeDoesNot) {
  auto rowHeight = [this] { return Parts().challengeItemRectTransform->Rect().height; };
  Store(0, true);
  ShowOpened(1);
  EXPECT_FLOAT_EQ(rowHeight(), UILevelStartPopup::BigItemSize);
  EXPECT_TRUE(Showing(&Parts().toolsUsageText->gameObject()));
  EXPECT_EQ(Parts().toolsUsageText->GetText(), "Mines 0/1");
  EXPECT_EQ(Descriptions()[2], "Beat the level with limited tools");

  // Showing another level afterwards puts the row back.
  popup->Show(0, {3.0F, 0.0F});
  EXPECT_FLOAT_EQ(rowHeight(), UILevelStartPopup::SmallItemSize);
  EXPECT_FALSE(Showing(&Parts().toolsUsageText->gameObject()));
  EXPECT_EQ(Descriptions()[2], "Collect the star");
}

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
  EXPECT_THAT(Descriptions(), ElementsAre("Beat the level", "Beat the level in under 00:00:30", "Collect the star"));
}

INSTANTIATE_TEST_SUITE_P(Missions, StoredStarsTest,
                         ::testing::Values(StarsCase{"None", false, false, false, {false, false, false}},
                                           StarsCase{"Completed", true, false, false, {true, false, false}},
                                           StarsCase{"Time", true, true, false, {true, true, false}},
                                           StarsCase{"Challenge", true, false, true, {true, false, true}},
                                           StarsCase{"All", true, true, true, {true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelStartPopupTest, StarsOfAnEarlierLevelDoNotLingerOnTheNext) {
  Store(0, true, true, true);
  ShowOpened(0);
  popup->Show(1, {3.0F, 0.0F});
  EXPECT_EQ(StarsShown(), (std::vector<bool>{false, false, false}));
}

TEST_F(LevelStartPopupTest, SetMissionStateSetsOneStarAndOneDescription) {
  ShowOpened(0);
  popup->SetMissionState(1, true, "[GET_STAR] !");
  EXPECT_EQ(StarsShown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Descriptions()[1], "Collect the star !");
  EXPECT_THROW(popup->SetMissionState(3, true, ""), std::out_of_range);
}

struct PlacementCase {
  const char* name;
  float catX;
  // -1: the popup lies left of the cat, +1 right.
  float side;
};

class PlacementTest : public LevelStartPopupTest, public ::testing::WithParamInterface<PlacementCase> {};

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
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelStartPopupTest, ACatNearTheEdgeStillGetsTheWholePopupOnScreen) {
  // At x 0 the cat stands in the middle; 400 units to its right would hang over the edge.
  ShowOpened(0, {0.0F, 0.0F});
  engine::Rect panel = BoundsOf(*Parts().animationContainer);
  EXPECT_GT(panel.Center().x, 640.0F);
  EXPECT_GE(panel.x, 0.0F);
  EXPECT_LE(panel.x + panel.width, static_cast<float>(screen.x));
  EXPECT_GE(panel.y, 0.0F);
  EXPECT_LE(panel.y + panel.height, static_cast<float>(screen.y));
}

TEST_F(LevelStartPopupTest, ItScalesOpenWithAnExponentialEaseAndShutBeforeItHides) {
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

TEST_F(LevelStartPopupTest, ShowingItAgainWhileItClosesKeepsItOpen) {
  ShowOpened(0);
  popup->Close();
  Frame();
  popup->Show(1, {3.0F, 0.0F});
  Frames(6);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_FLOAT_EQ(OpenScale(), 1.0F);
}

TEST_F(LevelStartPopupTest, TheMapShuttingItMidwayLeavesItReadyToOpenAfresh) {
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

TEST_F(LevelStartPopupTest, CloseAndATapBesideThePanelShutItWithoutStartingTheLevel) {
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

TEST_F(LevelStartPopupTest, ATapOnThePanelBetweenItsButtonsKeepsItOpen) {
  ShowOpened(0);
  Tap(BoundsOf(*Parts().animationContainer).Center());
  Frames(4);
  EXPECT_TRUE(popup->IsOpen());
}

struct LevelStartPopupWithSoundsTest : LevelStartPopupTest {
  bool WithSounds() const override { return true; }
};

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

TEST_F(LevelStartPopupTest, StartWorksWithoutSounds) {
  ShowOpened(0);
  Tap(Button("StartButton"));
  Frames(4);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(LevelStartPopupTest, TheToolsOfTheLevelShowInTheOrderItGivesThem) {
  Store(0, true);
  ShowOpened(0);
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
  Store(0, true, true, true);
  Store(1, true, true, true);
  ShowOpened(0);
  testing::LogLines log;
  popup->Show(6, {3.0F, 0.0F});
  Frames(4);
  EXPECT_THAT(ShownTools(), ::testing::IsEmpty());
  EXPECT_FALSE(Showing(Parts().toolsRow));
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_THAT(log.lines[0], HasSubstr("error: "));
  EXPECT_THAT(log.lines[0], HasSubstr("broken.json"));
  EXPECT_EQ(Parts().toolsUsageText->GetText(), "Bombs 0/2");
  Tap(Button("StartButton"));
  EXPECT_EQ(started, 1);
}

TEST_F(LevelStartPopupTest, ALevelTheListLacksIsLoggedAndThePopupStaysShut) {
  testing::LogLines log;
  popup->Show(7, {3.0F, 0.0F});
  EXPECT_FALSE(popup->IsOpen());
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_THAT(log.lines[0], HasSubstr("level 7"));
}

TEST_F(LevelStartPopupTest, ItsTextsFollowAChangeOfLanguage) {
  Store(0, true);
  ShowOpened(1);
  localization.SetSelectedLocale("ru");
  EXPECT_EQ(Parts().levelNumberText->GetText(), "Уровень 2");
  EXPECT_EQ(Parts().toolsUsageText->GetText(), "Мины 0/1");
}

}  // namespace
}  // namespace game
