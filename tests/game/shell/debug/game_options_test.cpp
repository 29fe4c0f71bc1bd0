// The game's page of the debug panel, run through the panel as its buttons run it, and the
// frame-rate label.
#include "game/shell/debug/game_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/debug/debug_panel.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/storage/settings.h"
#include "engine/ui/text.h"
#include "engine/ui/text_scale.h"
#include "game/level/progress/progress_manager.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/shell/debug/debug_options_behaviour.h"
#include "game/shell/debug/fps_display.h"
#include "game/shell/flow/game_flow_controller.h"
#include "game/shell/rating/ui_rate_game.h"
#include "game/ui_helpers/accessibility_settings.h"
#include "tests/game/level/progress/progress_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/services/fake_game_flow.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::_;

// Runs the page against real settings, progress, localization and panel; the flow is a fake that
// records calls as text. Members are destroyed in reverse order, so settings and levels, which
// progress is built from, must stay declared before it.
struct GameOptionsTest : ::testing::Test {
  progress_testing::TempFolder folder{"sandcat_game_options"};
  engine::AudioDevice device{engine::SilentOutput{}};
  engine::Settings settings{folder.path.string()};
  progress_testing::TestLevels levels{6};
  engine::Localization localization;
  testing::FakeGameFlow flow;
  engine::DebugPanel panel;
  ProgressManager progress{settings, levels, nullptr};
  engine::Container container;
  engine::Scene scene;
  SoundsManager* sounds = nullptr;
  engine::GameObject* page = nullptr;

  // Services are bound before the objects that may ask for them are instantiated. The sounds
  // object comes first because the page is created in a container that already offers it. One
  // interface frame runs before a test looks at the panel.
  void SetUp() override {
    engine::AudioDevice::SetCurrent(&device);
    container.BindInstance(settings);
    container.BindInstance(localization);
    container.BindInstance<LevelEntries>(levels);
    container.BindInstance<GameFlow>(flow);
    container.BindInstance(panel);
    container.BindInstance(progress);
    container.BindSingle<LanguageManager>();
    auto soundsObject = std::make_unique<engine::GameObject>("Sounds");
    // The pointer is taken before the move. Moving the unique_ptr hands over ownership but leaves
    // the object at its address, so it stays valid for as long as the scene keeps the object.
    sounds = &soundsObject->AddComponent<SoundsManager>();
    container.Instantiate(std::move(soundsObject), scene);
    container.BindInstance(*sounds);
    auto pageObject = std::make_unique<engine::GameObject>("DebugGameOptions");
    pageObject->AddComponent<DebugGameOptions>();
    page = &container.Instantiate(std::move(pageObject), scene);
    container.Initialize();
    testing::RunInterfaceFrame(scene, testing::Screen);
  }
  // The text scale and the current audio device are static state that would leak into the next
  // test, so both are put back. The scene is cleared while the container and its services still
  // exist, and the device is unset before the member it points at is destroyed.
  void TearDown() override {
    engine::ui::TextScale::Set(1.0F);
    scene.Clear();
    container.Dispose();
    engine::AudioDevice::SetCurrent(nullptr);
  }
  ProgressManager& Progress() { return progress; }
};

// ElementsAre compares order as well as content, so moving an action or a category on the page
// fails here. Deactivating the page has to take its entries out again, and reactivating it has to
// bring back five categories.
TEST_F(GameOptionsTest, ThePageListsItsActionsByCategoryWhileItIsActive) {
  std::vector<std::pair<std::string, std::vector<std::string>>> listed;
  for (const auto& [category, actions] : panel.Categories()) {
    std::vector<std::string> names;
    for (const auto& action : actions) names.push_back(action.Name);
    listed.emplace_back(category, names);
  }
  EXPECT_THAT(listed, ElementsAre(Pair("Game", ElementsAre("UnlockAllLevels", "FinalCutsceneTest")),
                                  Pair("Data", ElementsAre("RemoveSaveData")),
                                  Pair("CompleteLevel", ElementsAre("CompleteLevel")),
                                  Pair("Language", ElementsAre("ChangeLanguage")),
                                  Pair("Interface", ElementsAre("CheckTextFit"))));
  page->SetActive(false);
  EXPECT_TRUE(panel.Categories().empty());
  page->SetActive(true);
  EXPECT_EQ(panel.Categories().size(), 5U) << "the same page again";
}

// Moves every value checked below off its default, both in the store and in the running services,
// before the action runs. A reset that cleared the keys alone would leave the old language,
// volumes or text size in use.
TEST_F(GameOptionsTest, RemoveSaveDataResetsEveryStoredKeyAndWhatTheGameHeldOfThemToTheDefaults) {
  settings.SetInt(GameFlowController::IntroScreenDisplayedKey, 1);
  settings.SetInt(GameFlowController::Outro1ScreenDisplayedKey, 1);
  settings.SetInt(UIRateGame::RateDontShowAgainKey, 1);
  settings.SetInt(UIRateGame::RateGameLevelsNeededKey, 25);
  settings.SetString("TutorialShown_Bomb", "yes");
  Progress().CompleteLevel(WorldType::World1, 0, true, true, 5.0F);
  Progress().SetDebugUnlockAllLevels(true);
  localization.SetSelectedLocale("ru");
  LanguageManager::SetLanguage("ru");
  sounds->SetMusicVolume(0.2F);
  sounds->SetSoundVolume(0.3F);
  AccessibilitySettings(settings).SetTextSize(150);
  // Puts the changed values on disk first. Without this the reread at the end would find no intro
  // key even if the action had cleared only the settings in memory.
  settings.Save();

  ASSERT_TRUE(panel.Invoke("RemoveSaveData"));

  // Asks whether the key exists rather than what it reads as. A service that wrote its default
  // back, such as a music volume of 1.0, would pass a check of the value but fail this one.
  for (const char* key : {GameFlowController::IntroScreenDisplayedKey, GameFlowController::Outro1ScreenDisplayedKey,
                          UIRateGame::RateDontShowAgainKey, UIRateGame::RateGameLevelsNeededKey, "TutorialShown_Bomb",
                          LanguageManager::LanguageIdKey, SoundsManager::MusicVolumeKey, SoundsManager::SoundVolumeKey})
    EXPECT_FALSE(settings.HasKey(key)) << key;
  EXPECT_EQ(Progress().GetTotalStarsEarned(), 0);
  EXPECT_FALSE(Progress().DebugUnlockAllLevels());
  // With the debug unlock still on, level 1 would read as unlocked.
  EXPECT_EQ(Progress().GetProgress(WorldType::World1, 1), LevelProgress::Locked);
  EXPECT_EQ(localization.SelectedLocale().Code, "en");
  EXPECT_FLOAT_EQ(sounds->MusicVolume(), 1.0F);
  EXPECT_FLOAT_EQ(sounds->SoundVolume(), 1.0F);
  EXPECT_FLOAT_EQ(engine::ui::TextScale::Get(), 1.0F) << "texts at their designed size again";
  engine::Settings reread(folder.path.string());
  EXPECT_FALSE(reread.HasKey(GameFlowController::IntroScreenDisplayedKey)) << "the next start sees the intro due";
  EXPECT_THAT(flow.calls, ElementsAre("LoadMainMenu"));
}

// Nothing has been completed, so the open state of level 5 can come only from the debug flag.
TEST_F(GameOptionsTest, UnlockAllLevelsOpensTheMapWithEveryLevelOpen) {
  ASSERT_TRUE(panel.Invoke("UnlockAllLevels"));
  EXPECT_TRUE(Progress().DebugUnlockAllLevels());
  EXPECT_EQ(Progress().GetProgress(WorldType::World1, 5), LevelProgress::Unlocked);
  EXPECT_THAT(flow.calls, ElementsAre("LoadLevelSelect(false)"));
}

// The loop starts at 1 because level 0 stays unlocked but not completed. LastLevelCompleted is
// still expected to be true, so it must not depend on level 0.
TEST_F(GameOptionsTest, FinalCutsceneTestCompletesEveryLevelAfterTheFirstWithBothMissions) {
  ASSERT_TRUE(panel.Invoke("FinalCutsceneTest"));
  EXPECT_EQ(Progress().GetProgress(WorldType::World1, 0), LevelProgress::Unlocked);
  for (int id = 1; id < levels.Count(); ++id) {
    EXPECT_EQ(Progress().GetStarsEarnedForLevel(WorldType::World1, id), 3) << id;
  }
  EXPECT_TRUE(Progress().LastLevelCompleted());
  EXPECT_THAT(flow.calls, ElementsAre("LoadMainMenu"));
}

// The first step is an ordinary one, tr to uk; the second starts at the end of the list and wraps,
// uk to en.
TEST_F(GameOptionsTest, ChangeLanguageStepsToTheNextLanguageAndWrapsAfterTheLast) {
  localization.SetSelectedLocale("tr");
  ASSERT_TRUE(panel.Invoke("ChangeLanguage"));
  EXPECT_EQ(localization.SelectedLocale().Code, "uk");
  ASSERT_TRUE(panel.Invoke("ChangeLanguage"));
  EXPECT_EQ(localization.SelectedLocale().Code, "en");
  EXPECT_EQ(settings.GetString(LanguageManager::LanguageIdKey), "en");
}

// Invoke still returns true, since the action is listed and was run; the action itself must leave
// the flow and the progress untouched.
TEST_F(GameOptionsTest, CompleteLevelOutsideALevelDoesNothing) {
  ASSERT_TRUE(panel.Invoke("CompleteLevel"));
  EXPECT_TRUE(flow.calls.empty());
  EXPECT_EQ(Progress().GetLevelsCompletedCount(), 0);
}

// The label as FPSDisplay fills it, frame by frame.
struct FpsDisplayTest : ::testing::Test {
  engine::Scene scene;
  std::unique_ptr<engine::GameObject> root = FPSDisplay::Build();
  // Points into the tree that root owns, so it has to be declared after root. The tree is never
  // added to the scene; the test calls Tick itself and so chooses each frame's length.
  FPSDisplay& display = *root->GetComponent<FPSDisplay>();
  std::string Label() const { return root->FindChild("Plate")->FindChild("Label")->GetComponent<engine::ui::Text>()->GetText(); }
};

TEST_F(FpsDisplayTest, TheLabelIsFilledOnTheFirstFrameAndThenRefreshedAboutOnceASecond) {
  display.Tick(1.0F / 30.0F);
  EXPECT_EQ(Label(), "fps: 30") << "the first frame, from its own time";
  // Twice as fast from now on: the label keeps its value until a second has gone by.
  int frames = 0;
  // The limit of 200 frames ends the loop if the label never changes; the upper bound below then
  // fails instead of the test hanging.
  while (Label() == "fps: 30" && frames < 200) {
    display.Tick(1.0F / 60.0F);
    ++frames;
  }
  // Sixty frames of 1/60 s make one second. One frame either way allows for rounding in the summed
  // times.
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
  EXPECT_EQ(Label(), "fps: 60") << "smoothed over a second, it has settled";
}

}  // namespace
}  // namespace game
