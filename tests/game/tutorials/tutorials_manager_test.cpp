// The tutorials over a real game screen with a level loaded: which clip opens first, when the
// panel may close, what is stored, and where the first level's hand points.
#include "game/tutorials/tutorials_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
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
#include "engine/video/video_player.h"
#include "game/composition/game_screen_builder.h"
#include "game/composition/gameplay_installer.h"
#include "game/level/level.h"
#include "game/level/levels_manager.h"
#include "game/level/loading/levels_list.h"
#include "game/level/objects/world_object_templates.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level_ui/level_ui_builder.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_missions_popup.h"
#include "game/level_ui/ui_toolbox.h"
#include "game/sand/sand_extensions.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/services/language_manager.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/tools/world/world_tool_templates.h"
#include "game/tutorials/tutorial_hand.h"
#include "tests/game/game_frame.h"
#include "tests/game/level/progress/progress_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/log_lines.h"
#include "tests/game/sand/sand_test_world.h"
#include "tests/game/services/fake_game_flow.h"

namespace game {
namespace {

using Target = TutorialsManager::HandTarget;

// Level 0 as the game has it (one bomb); level 1 offers sand before the bomb; level 2 water only.
constexpr const char* LevelsJson = R"({"WorldType": "World1", "Levels": [
  {"LevelReference": "bomb.json", "Missions": {"TimeRequired": 60, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "sand_bomb.json", "Missions": {"TimeRequired": 60, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "water.json", "Missions": {"TimeRequired": 60, "ChallengeType": "StarOnMap"}}]})";
// The tool list is pasted in unescaped, so it must be a complete JSON array; ground, goal, cat and
// star are the same for each level built here.
std::string LevelFile(const std::string& tools) {
  return R"({"name": "T", "tools": )" + tools + R"(,
    "sand": [{"outline": [[-8, -4], [8, -4], [8, -2], [-8, -2]], "flags": ["Pinned"], "color": [120, 80, 40]}],
    "goals": [{"position": [6, -1]}], "cats": [{"position": [-5, -1.5]}], "star": {"position": [0, 3]}})";
}

// Two blank frames at 15 per second last about 0.13 s, far less than the panel's minimum time, so
// a player still running after 10 frames has gone past the clip's end.
engine::VideoClip SmallClip(const std::string& name) {
  engine::Image frame(8, 4);
  return engine::VideoClip::FromFrames(name, {frame, frame}, 15.0F);
}

// A test calls Build and then Load, and may store settings before Build or swap the clips between
// the two. Members are destroyed in reverse order, so the scene goes before the touch, settings
// and audio device declared above it.
struct TutorialsTest : ::testing::Test {
  progress_testing::TempFolder folder{"sandcat_tutorials"};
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
  engine::Templates templates;
  SandExtensions extensions;
  LevelsList levels;
  GameScreen screen;
  // Null until Build runs; afterwards the scene owns the object, so the pointer is valid until
  // TearDown clears the scene.
  TutorialsManager* tutorials = nullptr;
  engine::Camera* camera = nullptr;
  // Read once by Build, so it has to be set before that call.
  bool recorderMode = false;

  void SetUp() override {
    engine::AudioDevice::SetCurrent(&device);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before LoadFile and the level loads read them.
    std::ofstream(folder.File("levels.json")) << LevelsJson;
    std::ofstream(folder.File("bomb.json")) << LevelFile(R"([{"ToolType": "Bomb", "Uses": 1}])");
    std::ofstream(folder.File("sand_bomb.json"))
        << LevelFile(R"([{"ToolType": "Sand", "Uses": 100}, {"ToolType": "Bomb", "Uses": 1}])");
    std::ofstream(folder.File("water.json")) << LevelFile(R"([{"ToolType": "Water", "Uses": 100}])");
    levels = LevelsList::LoadFile(folder.File("levels.json"));
  }
  void TearDown() override {
    // Components go first, while the services they were given still exist; the audio device is
    // unset last, before the member itself is destroyed.
    scene.Clear();
    container.Dispose();
    engine::AudioDevice::SetCurrent(nullptr);
  }

  // Bomb first in priority, then Sand; Water and the eraser have no tutorial.
  void Build() {
    // The screen builder receives the container, so the services are bound before it runs.
    BindServices();
    screen = GameScreenBuilder::Create(container, scene);
    std::unique_ptr<engine::GameObject> tree = TutorialsManager::Build(UIMissionsPopup::DefaultArtFolder());
    tutorials = tree->GetComponent<TutorialsManager>();
    // Each entry holds a function rather than a clip, so small in-memory clips can stand where the
    // real art folders would be read.
    tutorials->SetTutorials(
        {{ToolType::Bomb, [] { return SmallClip("bomb"); }}, {ToolType::Sand, [] { return SmallClip("sand"); }}});
    tutorials->SetRecorderMode(recorderMode);
    // Binding before the move is fine: moving the tree hands over ownership but leaves the
    // component at the same address.
    container.BindInstance<InterfaceHitTest>(*tutorials, "Overlays");
    container.Instantiate(std::move(tree), scene);
    container.BindInstance<LevelTutorials>(*tutorials);
    // Runs once every binding is in place, including the tutorials bound just above.
    container.Initialize();
    screen.root->SetActive(true);
    // Sets the canvas fully opaque, so that the tests do not depend on whatever alpha the builder
    // leaves on it.
    LevelUIBuilder::Find(*screen.root->FindChild(LevelUIBuilder::CanvasName))
        .canvas->GetComponent<engine::ui::CanvasGroup>()
        ->SetAlpha(1.0F);
  }
  // Loading is a routine that advances with the frames run below. The loop stops at the first
  // frame with a clip open or the level started, and gives up after 60 frames, 2 s at 30 frames a
  // second. The level is tested for null because it may not exist in the early frames.
  void Load(int level) {
    screen.levelsManager->StartRoutine(screen.levelsManager->LoadLevel(*levels.Find(level), LevelTheme::Meadow));
    // The level shows on the next frame and asks for its tutorials a second later: that frame ends
    // the load, so every test counts from the opening of a clip.
    for (int i = 0; i < 60 && !tutorials->Running() && !(Level() != nullptr && Level()->LevelStarted()); ++i) Frame();
  }
  void BindServices() {
    container.BindInstance(scene);
    container.BindInstance(settings);
    container.BindInstance(localization);
    container.BindInstance(touch);
    container.BindInstance(keys);
    container.BindInstance(physics);
    WorldObjectTemplates::Register(templates);
    WorldToolTemplates::Register(templates);
    container.BindInstance(templates);
    extensions.SetSandWorld(&sand.world);
    extensions.LoadCrackTexture();
    container.BindInstance(extensions);
    container.BindInstance(sand.world);
    container.BindInstance<GameFlow>(flow);
    camera = &scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.0F);
    camera->SetPixelSize(testing::Screen);
    container.BindInstance(*camera, "MainCamera");
    sand.world.SetMainCamera(camera);
    auto& converter = scene.CreateObject("Converter").AddComponent<ViewToSandConverter>();
    converter.SetSandWorld(&sand.world);
    container.BindInstance(converter);
    container.BindValue(ToolsDataList::LoadFile(ToolsDataList::DefaultPath()));
    // One list is bound under two types, so whoever asks for either reaches the same object.
    container.BindInstance(levels);
    container.BindInstance<LevelEntries>(levels);
    container.BindValue(PlayerExperienceSettings::Load(PlayerExperienceSettings::DefaultPath()));
    GameplayInstaller::BindPlayServices(container);
    container.BindSingle<LanguageManager>();
  }

  // Touches are processed before the interface frame, so a press is seen in the very frame it is
  // passed to. With no pointers it is a frame without new touch events.
  void Frame(const std::vector<engine::PointerEvent>& pointers = {}) {
    touch.Process(pointers, static_cast<float>(testing::FrameTime));
    testing::RunLockstepInterfaceFrame(scene, physics, sand.world, testing::Screen);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Press and release take one frame each under the same pointer id, so a tap also moves time on
  // by two frames.
  void TapAt(engine::Vector2 at) {
    Frame({{engine::PointerEvent::Type::Down, 1, at}});
    Frame({{engine::PointerEvent::Type::Up, 1, at}});
  }
  // Looked up by name on each call and dereferenced unchecked, so Build must have run.
  engine::GameObject& Panel() const { return *tutorials->gameObject().FindChild("Panel"); }
  engine::Vector2 CloseButton() const { return testing::BoundsOf(*Panel().FindChild("CloseButton")).Center(); }
  // Waits out the panel's minimum time, closes it and lets the closing run.
  void Close() {
    // 24 frames are 0.8 s, just over the 0.75 s minimum. The tap takes two more and the closing
    // gets 9, or 0.3 s. If another clip opens meanwhile, a second Close waits the full 24 again,
    // so it is never too early.
    Frames(24);
    TapAt(CloseButton());
    Frames(9);
  }
  game::Level* Level() const { return screen.levelsManager->CurrentLevel(); }
  // Needs a current level: after an unload this would dereference null.
  bool Started() const { return Level()->LevelStarted(); }
  std::string Title() const { return Panel().FindChild("Title")->GetComponent<engine::ui::Text>()->GetText(); }
  // Marks both clips as seen, so that loading a level opens neither and the level starts by
  // itself.
  void SeeAll() {
    settings.SetInt("Tutorial_Bomb", 1);
    settings.SetInt("Tutorial_Sand", 1);
  }
};

// SetTutorials lists the bomb first while level 1's file lists sand first, so the two orders
// disagree and the result shows which one decides.
TEST_F(TutorialsTest, TheToolboxOrderDecidesAndTheNextUnseenClipFollowsAtOnce) {
  Build();
  Load(1);
  ASSERT_EQ(tutorials->CurrentTutorial(), ToolType::Sand) << "sand comes first in the toolbox";
  EXPECT_EQ(Title(), "Tutorial - Sand");
  EXPECT_FALSE(Started()) << "a level with a clip open has not started";
  EXPECT_TRUE(screen.levelsManager->CurrentLevel() != nullptr);
  EXPECT_FALSE(screen.levelsManager->InBoundsScreenPosition({640.0F, 296.0F})) << "the panel takes every press";

  Close();
  EXPECT_EQ(settings.GetInt("Tutorial_Sand"), 1);
  EXPECT_EQ(tutorials->CurrentTutorial(), ToolType::Bomb) << "the bomb's follows at once";
  EXPECT_FALSE(Started());
  Close();
  EXPECT_EQ(settings.GetInt("Tutorial_Bomb"), 1);
  EXPECT_FALSE(tutorials->Running());
  EXPECT_FALSE(Panel().ActiveSelf());
  // The level starts on a frame after the last clip has closed, not within the closing itself.
  Frame();
  EXPECT_TRUE(Started()) << "with no clip left the level starts";
  // The same point was refused while the panel was open, which shows that the panel blocked it and
  // not the place.
  EXPECT_TRUE(screen.levelsManager->InBoundsScreenPosition({640.0F, 296.0F}));
}

// Calls the button's handler directly, since a tap would spend two frames and blur the limit being
// measured.
TEST_F(TutorialsTest, ThePanelRefusesToCloseInItsFirstThreeQuartersOfASecond) {
  Build();
  Load(0);
  ASSERT_EQ(tutorials->CurrentTutorial(), ToolType::Bomb);
  auto& player = *Panel().GetComponentInChildren<engine::VideoPlayer>();
  // Opened in the last frame of the load: 22 frames later is 0.73 s, 23 frames 0.77 s.
  int elapsed = 0;
  for (int early : {0, 10, 22}) {
    // Runs only the difference, 0, then 10, then 12 frames, so the refused closes fall at 0, 10
    // and 22 frames after opening. A refused close must not restart the wait, or the one at 23
    // would fail too.
    Frames(early - elapsed);
    elapsed = early;
    tutorials->OnEndTutorialButton();
    EXPECT_TRUE(tutorials->Running()) << "a close " << early << " frames in";
    if (early >= 10) {
      EXPECT_TRUE(player.IsPlaying()) << "the clip plays on after a close " << early << " frames in";
    }
  }
  // The 23rd frame, the first one past 0.75 s.
  Frame();
  tutorials->OnEndTutorialButton();
  // The clip stops at once, while Running turns false only after the closing has had its frames.
  EXPECT_FALSE(player.IsPlaying());
  Frames(9);
  EXPECT_FALSE(tutorials->Running()) << "after 0.75 s the close goes through";
  EXPECT_EQ(settings.GetInt("Tutorial_Bomb"), 1);
}

TEST_F(TutorialsTest, AToolWithoutAnEntryNeverShowsOne) {
  Build();
  // Level 2 offers water alone, and water has no entry in the list given to SetTutorials.
  Load(2);
  EXPECT_FALSE(tutorials->Running());
  EXPECT_FALSE(tutorials->HasTutorial(ToolType::Water));
  tutorials->Replay(ToolType::Water);
  EXPECT_FALSE(tutorials->Running()) << "a replay of a tool without one does nothing";
  Frame();
  EXPECT_TRUE(Started());
}

TEST_F(TutorialsTest, AReplayShowsASeenClipAndStoresItAgain) {
  SeeAll();
  Build();
  // Nothing opens by itself here, so the clip that runs next can only come from Replay.
  Load(2);
  ASSERT_TRUE(tutorials->HasTutorial(ToolType::Bomb));
  tutorials->Replay(ToolType::Bomb);
  EXPECT_EQ(tutorials->CurrentTutorial(), ToolType::Bomb);
  // Undoes what SeeAll stored, so the 1 read at the end must have been written by closing the
  // replay.
  settings.SetInt("Tutorial_Bomb", 0);
  Close();
  EXPECT_FALSE(tutorials->Running());
  EXPECT_EQ(settings.GetInt("Tutorial_Bomb"), 1);
}

// Sand stays unseen throughout, which makes it the clip that would wrongly appear if closing a
// replay looked for the next one without a level.
TEST_F(TutorialsTest, LeavingALevelShutsItsClipUnseenAndAReplayOffALevelBringsNoOther) {
  Build();
  Load(1);
  ASSERT_EQ(tutorials->CurrentTutorial(), ToolType::Sand);
  screen.levelsManager->UnloadCurrentLevel();
  EXPECT_FALSE(tutorials->Running());
  EXPECT_FALSE(Panel().ActiveSelf());
  EXPECT_EQ(settings.GetInt("Tutorial_Sand"), 0) << "it opens again next time";

  // As from the options on the map: the clip plays, and closing it opens no other.
  tutorials->Replay(ToolType::Bomb);
  ASSERT_EQ(tutorials->CurrentTutorial(), ToolType::Bomb);
  Close();
  EXPECT_EQ(settings.GetInt("Tutorial_Bomb"), 1);
  EXPECT_FALSE(tutorials->Running()) << "the unseen sand clip waits for a level";
}

TEST_F(TutorialsTest, AMissingClipIsReportedByItsFolderAndThePanelStillOpensAndCloses) {
  // Created before the load so that it is already collecting when the missing folder is reported.
  testing::LogLines log;
  Build();
  // Replaces the small clips from Build with ones read from a folder that does not exist.
  tutorials->SetTutorials(TutorialClips::All(folder.File("no_clips")));
  Load(0);
  ASSERT_EQ(tutorials->CurrentTutorial(), ToolType::Bomb);
  bool named = false;
  // A line counts only if it starts with the error prefix and also holds the folder; an earlier
  // match is kept while the later lines are read.
  for (const std::string& line : log.lines)
    named = named || (line.rfind("error: ", 0) == 0 && line.find("no_clips/Bomb") != std::string::npos);
  EXPECT_TRUE(named) << "the error names the missing folder";
  Close();
  EXPECT_FALSE(tutorials->Running());
  EXPECT_EQ(settings.GetInt("Tutorial_Bomb"), 1);
}

// Walks the hand through its three targets by tapping where it should point, so each step depends
// on the one before. The clips are marked as seen so that no panel covers the toolbox.
TEST_F(TutorialsTest, TheFirstLevelsHandLeadsFromTheBombToItsCellToStartAndHidesInTheSimulation) {
  SeeAll();
  Build();
  Load(0);
  Toolbox& toolbox = container.Resolve<Toolbox>();
  ASSERT_TRUE(tutorials->InFirstLevelTutorial());
  EXPECT_TRUE(tutorials->HandShown());
  EXPECT_EQ(tutorials->PointedTarget(), Target::BombItem);
  engine::Vector2 item = container.Resolve<UIToolbox>().GetItemPosition(ToolType::Bomb);
  EXPECT_NEAR(tutorials->HandScreenPosition().x, item.x, 0.5F);
  EXPECT_NEAR(tutorials->HandScreenPosition().y, item.y, 0.5F);

  TapAt(item);
  Frames(2);
  ASSERT_TRUE(toolbox.ToolIsSelected());
  EXPECT_EQ(tutorials->PointedTarget(), Target::BombCell);
  // The expected place is worked out from the cell: cell (260, 120) to a world position, then
  // through the camera to pixels. The bomb is then dropped by tapping that same point.
  engine::Vector2 cell = camera->WorldToScreenPoint(sand.world.SandToWorldPosition({260, 120}));
  EXPECT_NEAR(tutorials->HandScreenPosition().x, cell.x, 0.5F);
  EXPECT_NEAR(tutorials->HandScreenPosition().y, cell.y, 0.5F);

  TapAt(cell);
  Frames(2);
  // The level gives a single bomb, so 0 uses left means this tap placed it.
  ASSERT_EQ(toolbox.GetToolUses(ToolType::Bomb), 0) << "the bomb was placed";
  EXPECT_EQ(tutorials->PointedTarget(), Target::StartButton);
  auto& buttons = container.Resolve<UILevelButtons>();
  engine::Vector2 start = testing::BoundsOf(*buttons.StartButton()).Center();
  EXPECT_NEAR(tutorials->HandScreenPosition().x, start.x, 0.5F);

  TapAt(start);
  EXPECT_FALSE(toolbox.ToolsEnabled());
  EXPECT_FALSE(tutorials->HandShown()) << "the hand hides while the tools are off";
  screen.levelsManager->UnloadCurrentLevel();
  EXPECT_FALSE(tutorials->InFirstLevelTutorial());
}

TEST_F(TutorialsTest, AfterLevelZeroIsCompletedItHasNoHand) {
  SeeAll();
  // Must be stored before the load. Apart from this entry the setup is that of the test above,
  // where the hand is shown.
  settings.SetInt("0_0", 2);
  Build();
  Load(0);
  EXPECT_FALSE(tutorials->InFirstLevelTutorial());
  EXPECT_FALSE(tutorials->HandShown());
}

// The counts bracket each change instead of naming its exact frame: raised at 29 frames (0.97 s),
// pressed at 31 (1.03 s), still pressed at 34 and raised again at 37, about 6 frames after the
// press.
TEST_F(TutorialsTest, TheHandTapsByItselfInPlayAndFollowsTheFingerInRecorderMode) {
  SeeAll();
  Build();
  Load(0);
  TutorialHand& hand = *tutorials->gameObject().FindChild("Hand")->GetComponent<TutorialHand>();
  ASSERT_TRUE(hand.Up());
  Frames(29);
  EXPECT_TRUE(hand.Up());
  Frames(2);
  EXPECT_FALSE(hand.Up()) << "pressed after a second raised";
  Frames(3);
  EXPECT_FALSE(hand.Up());
  Frames(3);
  EXPECT_TRUE(hand.Up()) << "and raised again a fifth of a second later";
  engine::Vector2 target = tutorials->HandScreenPosition();
  // A press away from the target; the coordinates stored just before must come back unchanged.
  Frame({{engine::PointerEvent::Type::Down, 1, {100.0F, 500.0F}}});
  EXPECT_FLOAT_EQ(tutorials->HandScreenPosition().x, target.x) << "in play it stays on its target";
  EXPECT_FLOAT_EQ(tutorials->HandScreenPosition().y, target.y);
}

// The constructor runs before SetUp and the test body, so Build sees the flag and the tests need
// not set it.
struct RecorderTest : TutorialsTest {
  RecorderTest() { recorderMode = true; }
};

// No clip is marked as seen and level 1 offers both tools, so only recorder mode can be what keeps
// the panel shut.
TEST_F(RecorderTest, TheHandFollowsTheFingerPressedWhileItIsDownAndNoClipOpens) {
  Build();
  Load(1);
  EXPECT_FALSE(tutorials->Running()) << "recording never opens a clip";
  EXPECT_FALSE(tutorials->InFirstLevelTutorial());
  TutorialHand& hand = *tutorials->gameObject().FindChild("Hand")->GetComponent<TutorialHand>();
  ASSERT_TRUE(tutorials->HandShown());
  ASSERT_TRUE(hand.InRecorderMode());
  Frame({{engine::PointerEvent::Type::Down, 1, {300.0F, 200.0F}}});
  EXPECT_FALSE(hand.Up());
  EXPECT_FLOAT_EQ(tutorials->HandScreenPosition().x, 300.0F);
  Frame({{engine::PointerEvent::Type::Move, 1, {420.0F, 260.0F}}});
  EXPECT_FLOAT_EQ(tutorials->HandScreenPosition().x, 420.0F);
  EXPECT_FLOAT_EQ(tutorials->HandScreenPosition().y, 260.0F);
  // 40 frames are 1.33 s, longer than the second after which the hand would tap by itself in play.
  Frames(40);
  EXPECT_FALSE(hand.Up()) << "no animation of its own";
  // The release comes at a new point, so this also shows that the hand takes its position from the
  // release and not just from moves.
  Frame({{engine::PointerEvent::Type::Up, 1, {430.0F, 250.0F}}});
  EXPECT_TRUE(hand.Up());
  EXPECT_FLOAT_EQ(tutorials->HandScreenPosition().x, 430.0F);
}

TEST_F(TutorialsTest, TheClipPanelsButtonsAreAtLeastAFingerWide) {
  Build();
  Load(0);
  ASSERT_TRUE(tutorials->Running());
  Frames(12);
  // Without this check a panel with no active buttons would pass the next one, since its list of
  // small buttons would be empty as well.
  EXPECT_GT(testing::ActiveButtons(Panel()), 0);
  EXPECT_TRUE(testing::SmallButtons(Panel()).empty()) << ::testing::PrintToString(testing::SmallButtons(Panel()));
}

}  // namespace
}  // namespace game
