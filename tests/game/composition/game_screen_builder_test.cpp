// The game screen as the composition root builds it, with a level loaded: the tasks button and
// the missions popup it opens, tapped through the interface as a finger would.
#include "game/composition/game_screen_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_system.h"
#include "game/composition/gameplay_installer.h"
#include "game/level/level.h"
#include "game/level/levels_manager.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level_ui/level_ui_builder.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_level_load_failed.h"
#include "game/level_ui/ui_missions_popup.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/services/language_manager.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "tests/game/game_frame.h"
#include "tests/game/level/progress/progress_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/sand/sand_test_world.h"
#include "tests/game/services/fake_game_flow.h"

namespace game {
namespace {

// One level on a floor, the cat resting away from its basket, so the level stays open.
constexpr const char* LevelJson = R"({"name": "Open", "tools": [{"ToolType": "Sand", "Uses": 100}],
  "sand": [{"outline": [[0, 0], [16, 0], [16, 1], [0, 1]], "flags": ["Pinned"], "color": [120, 80, 40]}],
  "goals": [{"position": [12, 2]}], "cats": [{"position": [3, 1.5]}], "star": {"position": [8, 6]}})";

// Members that refer to others stand after them: the settings read from the folder, and physics
// and events hold the scene. Being destroyed in reverse order, each goes before what it refers to.
struct GameScreenTest : ::testing::Test {
  progress_testing::TempFolder folder{"sandcat_game_screen"};
  engine::AudioDevice device{engine::SilentOutput{}};
  engine::Settings settings{folder.File("settings")};
  engine::Localization localization;
  engine::Touch touch;
  engine::Keys keys;
  testing::FakeGameFlow flow;
  testing::TestWorld sand{320, 160};
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::ui::UIEventSystem events{scene, touch};
  engine::Container container;
  LevelsList levels;
  GameScreen screen;
  LevelUI ui;
  UIMissionsPopup* popup = nullptr;

  void SetUp() override {
    // The current device is a global pointer to a member of this fixture, so TearDown sets it back
    // to null before the member is destroyed.
    engine::AudioDevice::SetCurrent(&device);
    std::ofstream(folder.File("levels.json")) << R"({"WorldType": "World1", "Levels": [
      {"LevelReference": "open.json", "Missions": {"TimeRequired": 60, "ChallengeType": "StarOnMap"}},
      {"LevelReference": "broken.json", "Missions": {"TimeRequired": 60, "ChallengeType": "StarOnMap"}}]})";
    std::ofstream(folder.File("open.json")) << LevelJson;
    // The text breaks off inside the tools array. The list still reads, as it only names the file,
    // and the failure comes when level 1 is loaded.
    std::ofstream(folder.File("broken.json")) << R"({"name": "Broken", "tools": [)";
    levels = LevelsList::LoadFile(folder.File("levels.json"));
    BindServices();
    // The screen is built once its services are bound and before Initialize, and the popup is
    // resolved only after both.
    screen = GameScreenBuilder::Create(container, scene);
    container.Initialize();
    ui = LevelUIBuilder::Find(*screen.root->FindChild(LevelUIBuilder::CanvasName));
    popup = &container.Resolve<UIMissionsPopup>();
    // As the flow enters the screen: active, the interface shown.
    screen.root->SetActive(true);
    ui.canvas->GetComponent<engine::ui::CanvasGroup>()->SetAlpha(1.0F);
    screen.levelsManager->StartRoutine(screen.levelsManager->LoadLevel(*levels.Find(0), LevelTheme::Meadow));
    // The level shows on the next frame; its timer starts a second later.
    Frames(45);
    // 45 frames at 30 a second are 1.5 s: a frame to load, a second of waiting, and close to half
    // a second on the timer. A failure here skips the test body, so the tests may use Level()
    // without checking it.
    ASSERT_NE(Level(), nullptr);
  }
  void TearDown() override {
    // The scene's objects go first, while the services they were given are still in the container.
    scene.Clear();
    container.Dispose();
    engine::AudioDevice::SetCurrent(nullptr);
  }

  void BindServices() {
    container.BindInstance(scene);
    container.BindInstance(settings);
    container.BindInstance(localization);
    container.BindInstance(touch);
    container.BindInstance(keys);
    container.BindInstance(physics);
    container.BindInstance(sand.world);
    // Bound under the interface type, so that whatever asks for a GameFlow gets the fake, whose
    // calls list the tests read.
    container.BindInstance<GameFlow>(flow);
    auto& camera = scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
    camera.SetOrthographicSize(4.0F);
    // The camera gets the same screen size that Frame lays the interface out for, so both agree on
    // what a pixel position means.
    camera.SetPixelSize(testing::Screen);
    container.BindInstance(camera, "MainCamera");
    auto& converter = scene.CreateObject("Converter").AddComponent<ViewToSandConverter>();
    converter.SetSandWorld(&sand.world);
    container.BindInstance(converter);
    container.BindValue(ToolsDataList::LoadFile(ToolsDataList::DefaultPath()));
    container.BindInstance(levels);
    // The one list is bound under two types, for those who ask for the whole list and those who
    // ask for its LevelEntries side.
    container.BindInstance<LevelEntries>(levels);
    container.BindValue(PlayerExperienceSettings::Load(PlayerExperienceSettings::DefaultPath()));
    GameplayInstaller::BindPlayServices(container);
    container.BindSingle<LanguageManager>();
  }

  // One lockstep frame of the game, the interface laid out for the screen at its end.
  void Frame(const std::vector<engine::PointerEvent>& pointers = {}) {
    // Touches go in before the scene runs, so the frame already sees them. The canvases are laid
    // out at the end of the frame, so a position read between frames belongs to the layout of the
    // last one.
    touch.Process(pointers, static_cast<float>(testing::FrameTime));
    testing::RunLockstepInterfaceFrame(scene, physics, sand.world, testing::Screen);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Tap(const engine::GameObject& object) {
    // The point is taken once, before the press. The lift lands there too, even if the object
    // moves in the frame between, and the tap costs two frames of game time.
    engine::Vector2 at = testing::BoundsOf(object).Center();
    Frame({{engine::PointerEvent::Type::Down, 1, at}});
    Frame({{engine::PointerEvent::Type::Up, 1, at}});
  }

  game::Level* Level() const { return screen.levelsManager->CurrentLevel(); }
  // Needs a loaded level, because Level() is null after a failed load or once the screen was left.
  float Timer() const { return Level()->MissionsManager()->Timer(); }
  float ButtonsAlpha() const { return ui.buttonsGroup->Alpha(); }
  float PopupAlpha() const { return popup->gameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
  engine::GameObject& CloseButton() const {
    // Goes down from the popup by child names. Two of them are spelled out here, so a change to
    // the popup's hierarchy has to be repeated in this chain.
    return *popup->gameObject()
                .FindChild("Animation Container")
                ->FindChild("Panel")
                ->FindChild(UIMissionsPopup::CloseButtonName);
  }
};

TEST_F(GameScreenTest, TheTasksButtonHoldsTheLevelStillUntilTheButtonsHaveFadedBack) {
  ASSERT_GT(Timer(), 0.0F) << "the level has started";
  ASSERT_FLOAT_EQ(ButtonsAlpha(), 1.0F);
  Toolbox& toolbox = container.Resolve<Toolbox>();
  ASSERT_TRUE(toolbox.ToolsEnabled());

  Tap(*ui.buttons->GetParts().tasksButton);
  EXPECT_TRUE(Level()->Paused());
  EXPECT_FALSE(toolbox.ToolsEnabled());
  EXPECT_TRUE(popup->IsOpen());
  // Eight frames are about 0.27 s, enough for the popup to fade in and the buttons to fade out
  // completely.
  Frames(8);
  EXPECT_FLOAT_EQ(PopupAlpha(), 1.0F);
  EXPECT_FLOAT_EQ(ButtonsAlpha(), 0.0F) << "the level's buttons make way";
  EXPECT_EQ(popup->GetParts().missionsCompletedText->GetText(), "Tasks completed 0/3");
  // A timer still running would gain a full second over the next 30 frames, far more than the
  // float comparison forgives.
  float held = Timer();
  Frames(30);
  EXPECT_FLOAT_EQ(Timer(), held) << "the timer stands still behind the popup";

  Tap(CloseButton());
  EXPECT_FALSE(popup->IsOpen());
  // Held exactly until the buttons are back: every frame of their fade, and not one more.
  int fadeFrames = 0;
  // The limit of 30 frames ends the loop if the buttons never come back, so that the checks below
  // fail instead of the test hanging.
  while (ButtonsAlpha() < 1.0F && fadeFrames < 30) {
    EXPECT_TRUE(Level()->Paused()) << "frame " << fadeFrames << " of the buttons' fade";
    EXPECT_FLOAT_EQ(Timer(), held);
    Frame();
    ++fadeFrames;
  }
  // The fade began in the frame of the tap's lift, the last of Tap's two.
  EXPECT_GE((fadeFrames + 1) * testing::FrameTime, LevelsManager::FadeTime - 1e-4);
  // Together the two bounds allow a single frame count, the first that covers the fade. For a fade
  // of 0.25 s at 30 frames a second that is 8: 0.267 s lies between 0.25 and 0.283, while 7 frames
  // (0.233 s) are too few and 9 (0.3 s) too many.
  EXPECT_LT((fadeFrames + 1) * testing::FrameTime, LevelsManager::FadeTime + testing::FrameTime);
  EXPECT_FALSE(Level()->Paused()) << "let go the frame the fade ends";
  EXPECT_TRUE(toolbox.ToolsEnabled());
  // Fading to nothing is not enough: the popup's object must also be switched off.
  EXPECT_FALSE(popup->gameObject().ActiveSelf());
  Frames(3);
  EXPECT_GT(Timer(), held) << "and the timer runs again";
}

TEST_F(GameScreenTest, LeavingTheScreenWithThePopupOpenStartsTheNextVisitWithItShut) {
  Tap(*ui.buttons->GetParts().tasksButton);
  Frames(8);
  ASSERT_TRUE(popup->gameObject().ActiveSelf());
  // No frame runs between switching the screen off and on, so the popup has to be reset by the
  // switching itself and not by a fade or routine that needs frames.
  screen.root->SetActive(false);
  EXPECT_FALSE(screen.levelsManager->LevelLoaded());
  screen.root->SetActive(true);
  EXPECT_FALSE(popup->gameObject().ActiveSelf());
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FLOAT_EQ(PopupAlpha(), 0.0F);
}

TEST_F(GameScreenTest, ALevelThatCannotBeLoadedSaysSoAndItsButtonLeadsToTheMap) {
  auto& failed = *screen.root->FindChild(UILevelLoadFailed::CanvasName)->GetComponent<UILevelLoadFailed>();
  EXPECT_FALSE(failed.Shown()) << "a level that loads shows no message";
  screen.levelsManager->StartRoutine(screen.levelsManager->LoadLevel(*levels.Find(1), LevelTheme::Meadow));
  Frames(2);
  // The level loaded by SetUp is gone as well: a failed load does not leave the previous level in
  // place.
  ASSERT_EQ(Level(), nullptr);
  EXPECT_NE(screen.levelsManager->LoadError().find("broken.json"), std::string::npos) << "the log names the file";
  ASSERT_TRUE(failed.Shown());
  EXPECT_EQ(failed.GetParts().message->GetText(), "This level could not be loaded.");
  // The message alone leads nowhere. The flow is called only by the tap below, and exactly once.
  EXPECT_TRUE(flow.calls.empty());
  Tap(*failed.GetParts().content->FindChild("Panel")->FindChild(UILevelLoadFailed::BackButtonName));
  EXPECT_EQ(flow.calls, std::vector<std::string>{"LoadLevelSelect(false)"});
  EXPECT_FALSE(failed.Shown());

  // Shown again by the next failure, and gone as soon as a level loads or the screen is left.
  screen.levelsManager->StartRoutine(screen.levelsManager->LoadLevel(*levels.Find(1), LevelTheme::Meadow));
  Frames(2);
  ASSERT_TRUE(failed.Shown());
  // A good level is loaded while the message still stands, without a tap on its button, so the
  // hiding must come from the load.
  screen.levelsManager->StartRoutine(screen.levelsManager->LoadLevel(*levels.Find(0), LevelTheme::Meadow));
  Frames(2);
  EXPECT_NE(Level(), nullptr);
  EXPECT_FALSE(failed.Shown());
  screen.levelsManager->StartRoutine(screen.levelsManager->LoadLevel(*levels.Find(1), LevelTheme::Meadow));
  Frames(2);
  // The third failure is left standing when the screen goes off, which covers the other way for
  // the message to disappear.
  screen.root->SetActive(false);
  screen.root->SetActive(true);
  EXPECT_FALSE(failed.Shown());
}

TEST_F(GameScreenTest, TheLoadFailedMessagesButtonIsAtLeastAFingerWide) {
  auto& failed = *screen.root->FindChild(UILevelLoadFailed::CanvasName)->GetComponent<UILevelLoadFailed>();
  screen.levelsManager->StartRoutine(screen.levelsManager->LoadLevel(*levels.Find(1), LevelTheme::Meadow));
  Frames(2);
  ASSERT_TRUE(failed.Shown());
  // Counted first, because the check for small buttons would also pass if the message had no
  // active button.
  EXPECT_EQ(testing::ActiveButtons(*failed.GetParts().content), 1);
  EXPECT_TRUE(testing::SmallButtons(*failed.GetParts().content).empty())
      << ::testing::PrintToString(testing::SmallButtons(*failed.GetParts().content));
}

}  // namespace
}  // namespace game
