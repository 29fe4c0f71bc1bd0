/*
 * Drives the game's flow between title, map, story and game screens and checks what is visible,
 * what is cleared and which calls go out at each moment of a transition. The flow works on real
 * roots, fades, sand and level loading, while the screens and overlays are fakes; the screens
 * write to one shared call list. Tests start a change, advance the world by a number of frames at
 * 30 a second and then look at the active roots, the preloader's alpha and the list. A second
 * fixture turns on the proper flow, which adds the stories, and ends each story by hand.
 */
#include "game/shell/flow/game_flow_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/loop/game_loop.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas_group.h"
#include "game/composition/gameplay_installer.h"
#include "game/level/level.h"
#include "game/level/levels_manager.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level/progress/progress_manager.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/sand/grain_census.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/services/sounds_manager.h"
#include "game/shell/flow/camera_size_controller.h"
#include "game/shell/flow/screens.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "tests/game/game_frame.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

// What each screen was told, in order, across all of them.
struct Calls {
  std::vector<std::string> list;
  // Matches the whole text of a call, anywhere since the list was last cleared. It tells neither
  // how often nor in which order calls came, so a test that cares about a repeat clears the list
  // first.
  bool Has(const std::string& call) const { return std::find(list.begin(), list.end(), call) != list.end(); }
};

// The calls pointer has to be set before the flow opens a screen, because the fakes use it without
// a check. SetUp points the title, map and story at the same list.
struct FakeTitle : TitleScreen {
  Calls* calls = nullptr;
  void Initialize() override { calls->list.push_back("title.Initialize"); }
};

struct FakeMap : LevelSelectScreen {
  Calls* calls = nullptr;
  void NavigateToNextLevel() override { calls->list.push_back("map.NavigateToNextLevel"); }
  void MoveToDefaultPosition() override { calls->list.push_back("map.MoveToDefaultPosition"); }
  void LoadLevelByIndex(int index) override { calls->list.push_back("map.LoadLevelByIndex(" + std::to_string(index) + ")"); }
};

// Keeps the completion callback instead of running it, so a story lasts until the test calls
// onComplete. In the recorded calls the type appears as its number: 0 for the intro, 1 for the
// first outro, 2 for the second.
struct FakeStory : StoryScreen {
  Calls* calls = nullptr;
  std::function<void()> onComplete;
  void ShowStory(StoryType type, std::function<void()> done) override {
    calls->list.push_back("story.Show(" + std::to_string(static_cast<int>(type)) + ")");
    onComplete = std::move(done);
  }
  void PrepareStory(StoryType type) override {
    calls->list.push_back("story.Prepare(" + std::to_string(static_cast<int>(type)) + ")");
  }
};

// One type stands in for the options, the story browser and the rating prompt. TryToShow does
// nothing, so the flow asking for a rating never opens an overlay in the middle of a test.
struct FakeOverlay : RatingPrompt {
  bool open = false;
  void TryToShow() override {}
  void Open() override { open = true; }
  void Close() override { open = false; }
  bool IsOpen() const override { return open; }
};

// The flow over real screen roots, fades, a sand world and a LevelsManager with one level on disk.
struct GameFlowControllerTest : ::testing::Test {
  // The process id and the test's name make the folder unique, so tests running in parallel
  // processes do not overwrite each other's settings and level files.
  std::string folder = (std::filesystem::temp_directory_path() /
                        ("sandcat_flow_" + std::to_string(::getpid()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                           .string();
  engine::AudioDevice device{engine::SilentOutput{}};
  engine::Platform platform{{true, 640, 296, "flow"}};
  engine::Touch touch;
  engine::Keys keys;
  testing::TestWorld sand{320, 160};
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::GameLoop loop{platform, scene, touch, keys};
  std::unique_ptr<engine::Settings> settings;
  engine::Container container;
  LevelsList levels;
  Calls calls;
  FakeTitle title;
  FakeMap map;
  FakeStory story;
  FakeOverlay options, browser, rating;
  GameFlowController* flow = nullptr;
  CameraSizeController* sizer = nullptr;
  GameFlowController::Roots roots;
  CanvasGroupFade *preloader = nullptr, *gameplay = nullptr, *sandFade = nullptr;
  LevelsManager* levelsManager = nullptr;

  // The order matters. The level files exist before anything loads them, the list is filled before
  // it is bound, and the flow gets its roots and overlays before the container instantiates it.
  // Initialize comes last, when the whole set is in place.
  void SetUp() override {
    std::filesystem::create_directories(folder);
    engine::AudioDevice::SetCurrent(&device);
    WriteLevelFiles();
    settings = std::make_unique<engine::Settings>(folder);
    title.calls = map.calls = story.calls = &calls;
    BindServices();
    roots = {Root("GameScreen"), Root("TitleScreen"), Root("LevelSelect"), Root("StoryScreen")};
    auto levelsObject = std::make_unique<engine::GameObject>("Levels");
    levelsManager = &levelsObject->AddComponent<LevelsManager>();
    container.BindInstance(*levelsManager);
    // Parented to the game root, so the levels manager belongs to the part of the tree that is
    // switched on and off with the game screen.
    container.Instantiate(std::move(levelsObject), scene, roots.game);
    auto flowObject = std::make_unique<engine::GameObject>("GameFlow");
    flow = &flowObject->AddComponent<GameFlowController>();
    flow->SetRoots(roots);
    flow->SetOverlays({&options, &browser, &rating});
    container.Instantiate(std::move(flowObject), scene);
    container.Initialize();
  }
  // Clears the scene while the container's services still exist, and unsets the static audio
  // device before the member behind it is destroyed.
  void TearDown() override {
    scene.Clear();
    container.Dispose();
    engine::AudioDevice::SetCurrent(nullptr);
    std::filesystem::remove_all(folder);
  }

  // Writes a list with a single entry and the level it refers to. The pinned strip of ground, 16
  // wide and 1 high, is what later gives the loaded level its grains. Having one level makes it
  // first and last at once, so completing it is enough to make an outro due.
  void WriteLevelFiles() {
    std::ofstream(folder + "/levels.json") << R"({"WorldType": "World1", "Levels": [
      {"LevelReference": "only.json", "Missions": {"TimeRequired": 60, "ChallengeType": "StarOnMap"}}]})";
    std::ofstream(folder + "/only.json") << R"({"name": "Only", "tools": [{"ToolType": "Sand", "Uses": 100}],
      "sand": [{"outline": [[0, 0], [16, 0], [16, 1], [0, 1]], "flags": ["Pinned"], "color": [120, 80, 40]}],
      "goals": [{"position": [3, 2]}], "cats": [{"position": [3, 1.5]}], "star": {"position": [8, 6]}})";
    levels = LevelsList::LoadFile(folder + "/levels.json");
  }
  void BindServices() {
    container.BindInstance(scene);
    container.BindInstance(*settings);
    container.BindInstance(loop);
    container.BindInstance(sand.world);
    engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    container.BindInstance(camera, "MainCamera");
    sizer = &cameraObject.AddComponent<CameraSizeController>();
    container.BindInstance(*sizer);
    auto& converter = scene.CreateObject("Converter").AddComponent<ViewToSandConverter>();
    // The converter is given its sand world by hand before it is bound.
    converter.SetSandWorld(&sand.world);
    container.BindInstance(converter);
    container.BindValue(ToolsDataList::LoadFile(ToolsDataList::DefaultPath()));
    container.BindInstance(levels);
    // The same list is bound twice, as its own class and as the interface, so both kinds of
    // request reach the same entries.
    container.BindInstance<LevelEntries>(levels);
    container.BindValue(PlayerExperienceSettings::Load(PlayerExperienceSettings::DefaultPath()));
    GameplayInstaller::BindPlayServices(container);
    container.BindInstance(scene.CreateObject("Sounds").AddComponent<SoundsManager>());
    container.BindInstance<TitleScreen>(title);
    container.BindInstance<LevelSelectScreen>(map);
    container.BindInstance<StoryScreen>(story);
    // Only the preloader switches its object off with the fade, which is why the start test can
    // expect it to be inactive once the screen is uncovered. The gameplay and sand fades change
    // without touching the active flag.
    preloader = &Fade("PreloaderFade", true);
    gameplay = &Fade("GameplayFade", false);
    sandFade = &Fade("SandFade", false);
  }
  // The three fades share a type, so the id is what tells them apart in the container. They begin
  // transparent; an opaque preloader in a test is therefore the flow's doing.
  CanvasGroupFade& Fade(const std::string& id, bool changeActive) {
    engine::GameObject& object = scene.CreateObject(id);
    object.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.0F);
    auto& fade = object.AddComponent<CanvasGroupFade>();
    fade.SetChangeObjectActive(changeActive);
    container.BindInstance(fade, id);
    return fade;
  }
  // The scene keeps the object; the returned pointer only refers to it and is good until the scene
  // is cleared.
  engine::GameObject* Root(const std::string& name) {
    auto object = std::make_unique<engine::GameObject>(name);
    return &container.Instantiate(std::move(object), scene);
  }
  // Scene, physics and sand advance together, so fades, level loading and grains are all at the
  // same frame when a test looks.
  void Frames(int n) { testing::RunLockstepFrames(scene, physics, sand.world, n); }
  // Thirty frames a second, rounded to the nearest frame: 0.1 s is 3 frames, 0.3 s is 9 and 0.5 s
  // is 15. Without the added half, a product just below a whole number would lose a frame.
  void Seconds(float s) { Frames(static_cast<int>(s * 30.0F + 0.5F)); }
  float PreloaderAlpha() const { return preloader->gameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
  // Sums over every grain type, so a change of screen that left some other type behind would still
  // show up as a count above zero.
  int Grains() {
    GrainCensus census = GrainCensus::Take(sand.world);
    int count = 0;
    for (int t = 0; t < GrainTypeCount; ++t) count += census.Of(static_cast<GrainType>(t));
    return count;
  }
  // Returns a list, not a single name, so that two screens left active at once fail the
  // comparison. The order is fixed: game, title, map, story.
  std::vector<std::string> ActiveRoots() const {
    std::vector<std::string> active;
    for (engine::GameObject* root : {roots.game, roots.titleScreen, roots.levelSelect, roots.story})
      if (root->ActiveSelf()) active.push_back(root->Name());
    return active;
  }
  // Records the result straight in the progress, without playing the level. The one flag sets both
  // missions: false leaves stars missing, true earns all of them.
  void CompleteOnlyLevel(bool allMissions) {
    container.Resolve<ProgressManager>().CompleteLevel(WorldType::World1, 0, allMissions, allMissions, 10.0F);
  }
};

// The fixture creates the preloader transparent, so an alpha of 1 after one frame shows that the
// flow made it opaque before the title could be seen. Fifteen more frames are enough to uncover
// it. The title opens in the Gameplay scale mode.
TEST_F(GameFlowControllerTest, StartOpensTheTitleBehindAnOpaquePreloaderAndThenUncoversIt) {
  Frames(1);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"TitleScreen"});
  EXPECT_TRUE(calls.Has("title.Initialize"));
  EXPECT_EQ(sizer->CurrentScaleMode(), CameraSizeController::ScaleMode::Gameplay);
  EXPECT_EQ(loop.TargetFrameRate(), 30);
  EXPECT_FLOAT_EQ(PreloaderAlpha(), 1.0F) << "the first screen opens unseen";
  Seconds(0.5F);
  EXPECT_FLOAT_EQ(PreloaderAlpha(), 0.0F);
  EXPECT_FALSE(preloader->gameObject().ActiveSelf());
  EXPECT_EQ(flow->ActiveScreen(), GameFlowController::Screen::Title);
}

// Follows one change frame by frame. After 3 frames the preloader is partly opaque and both the
// title and the grain are still there; after 9 the map is active and the sand is empty. Clearing
// the sand any earlier would show it vanish through the half-covered screen.
TEST_F(GameFlowControllerTest, AChangeOfScreenCoversTheOldOneBeforeClearingTheSandAndOpeningTheNext) {
  Seconds(0.5F);
  // A single grain is enough to tell when the clear happens. The later count of exactly 1 also
  // shows that the title screen itself has no grains.
  ASSERT_TRUE(sand.world.CreateGrain(10, 10, {0.5F, 0.4F, 0.3F, 1.0F}, true, GrainType::Normal));
  flow->LoadLevelSelect(true);
  EXPECT_TRUE(flow->Transitioning());
  Seconds(0.1F);
  EXPECT_GT(PreloaderAlpha(), 0.2F);
  EXPECT_LT(PreloaderAlpha(), 0.8F);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"TitleScreen"}) << "the title stays until it is covered";
  EXPECT_EQ(Grains(), 1);
  Seconds(0.2F);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"LevelSelect"});
  EXPECT_EQ(Grains(), 0);
  EXPECT_EQ(sizer->CurrentScaleMode(), CameraSizeController::ScaleMode::LevelSelect);
  EXPECT_FALSE(calls.Has("map.NavigateToNextLevel")) << "the cat waits half a second";
  Seconds(0.5F);
  EXPECT_TRUE(calls.Has("map.NavigateToNextLevel"));
  EXPECT_FALSE(calls.Has("map.MoveToDefaultPosition"));
  EXPECT_FALSE(flow->Transitioning());
  EXPECT_FLOAT_EQ(PreloaderAlpha(), 0.0F);
}

TEST_F(GameFlowControllerTest, PicturesLoadedOnUseWaitForTheFirstFadeAndAreSpreadOverItsFrames) {
  // The queue of undecoded pictures is static and may hold some from the setup. Draining it first
  // leaves the six pictures below as the only work the fade has to do.
  engine::Sprite::DecodePending(INT64_MAX);
  // Each a little over half a frame's share, so one is decoded a frame.
  int side = static_cast<int>(std::sqrt(GameFlowController::DecodePixelsPerFrame * 0.6));
  std::vector<std::shared_ptr<engine::Sprite>> pictures;
  for (int i = 0; i < 6; ++i) {
    std::string path = folder + "/picture" + std::to_string(i) + ".png";
    ASSERT_TRUE(engine::Image(side, side, {200, 100, 50, 255}).SavePng(path));
    pictures.push_back(engine::Sprite::LoadOnUse(path, 1.0F));
  }
  auto decoded = [&pictures] {
    return std::count_if(pictures.begin(), pictures.end(), [](const auto& p) { return p->Decoded(); });
  };
  Seconds(0.5F);
  // Fifteen frames have passed, the whole opening of the title, and none of the six may have been
  // decoded in that time.
  EXPECT_EQ(decoded(), 0) << "the first screen opens without them";
  flow->LoadLevelSelect(false);
  long before = 0;
  // Stops as soon as the map is the active screen, or after 30 frames if it never comes. At no
  // more than one picture a frame, the six need at least six frames of the transition.
  for (int frame = 0; frame < 30 && ActiveRoots() != std::vector<std::string>{"LevelSelect"}; ++frame) {
    Frames(1);
    // Compares with the count after the previous frame, so two decodes in one frame fail even if
    // the total comes out right.
    EXPECT_LE(decoded() - before, 1) << "frame " << frame << " of the fade";
    before = decoded();
  }
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"LevelSelect"});
  EXPECT_EQ(decoded(), 6) << "every picture is ready before the map shows";
}

// The counterpart of the walking case. The extra second outlasts the half-second wait before a
// walk, so a walk that was wrongly scheduled would have been recorded by then.
TEST_F(GameFlowControllerTest, TheMapWithoutWalkingPlacesItsCatAtOnce) {
  Seconds(0.5F);
  flow->LoadLevelSelect(false);
  Seconds(0.3F);
  EXPECT_TRUE(calls.Has("map.MoveToDefaultPosition"));
  Seconds(1.0F);
  EXPECT_FALSE(calls.Has("map.NavigateToNextLevel"));
}

// The 24 frames cover the whole way: cover the title, load the level, uncover the game screen. The
// options must then hold both the level and the toolbox, and closing them must release both.
TEST_F(GameFlowControllerTest, ALevelLoadsBehindThePreloaderAndItsOptionsPauseIt) {
  Seconds(0.5F);
  flow->LoadGameWithLevel(*levels.Find(0), LevelTheme::Lake);
  Seconds(0.8F);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"GameScreen"});
  Level* level = levelsManager->CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Theme(), LevelTheme::Lake);
  EXPECT_FLOAT_EQ(gameplay->gameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0F);
  EXPECT_FLOAT_EQ(PreloaderAlpha(), 0.0F);
  EXPECT_GT(Grains(), 0) << "the level's terrain";

  Toolbox& toolbox = container.Resolve<Toolbox>();
  flow->ShowOptions();
  EXPECT_TRUE(flow->OptionsOpen());
  EXPECT_TRUE(level->Paused());
  EXPECT_FALSE(toolbox.ToolsEnabled());
  flow->HideOptions();
  EXPECT_FALSE(flow->OptionsOpen());
  EXPECT_FALSE(level->Paused());
  EXPECT_TRUE(toolbox.ToolsEnabled());

  // Over the missions popup, which holds the level still: closing the options leaves it held.
  level->Pause();
  // The level was already paused when the options opened, so hiding them must not simply unpause
  // it.
  flow->ShowOptions();
  flow->HideOptions();
  EXPECT_TRUE(level->Paused());
  level->Unpause();

  // Quit means something different here from what it means on the title: it starts a change to the
  // map and asks for no exit from the loop. The later walk shows that the map is opened in its
  // walking form.
  flow->Quit();
  Seconds(0.3F);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"LevelSelect"}) << "quit in a level leads to the map";
  EXPECT_EQ(levelsManager->CurrentLevel(), nullptr) << "leaving the game screen ends the level";
  Seconds(0.5F);
  EXPECT_TRUE(calls.Has("map.NavigateToNextLevel"));
  EXPECT_FALSE(loop.QuitRequested());
}

// The level's objects draw as soon as the preloader lets anything through, so the sand must be
// shown a frame ahead of that, or the first glimpse of a level has its cat standing on nothing.
TEST_F(GameFlowControllerTest, ALevelsSandShowsBeforeThePreloaderBeginsToUncoverIt) {
  Seconds(0.5F);
  flow->LoadGameWithLevel(*levels.Find(0), LevelTheme::Lake);
  auto sandAlpha = [this] { return sandFade->gameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(); };
  // -1 means not seen yet. The assertions below catch the case where one of the two moments never
  // came within the 40 frames.
  int sandShown = -1, uncovered = -1;
  for (int frame = 0; frame < 40 && uncovered < 0; ++frame) {
    Frames(1);
    if (sandShown < 0 && levelsManager->CurrentLevel() != nullptr && sandAlpha() >= 1.0F) sandShown = frame;
    // The check for a level matters: when the loop starts the preloader is still transparent over
    // the title, and its alpha alone would count the first frame as the uncovering.
    if (levelsManager->CurrentLevel() != nullptr && PreloaderAlpha() < 1.0F) uncovered = frame;
  }
  ASSERT_GE(sandShown, 0);
  ASSERT_GE(uncovered, 0);
  // Strictly earlier: being shown on the same frame as the uncovering is not enough.
  EXPECT_LT(sandShown, uncovered);
}

// The entry is copied and pointed at a file that does not exist, so the game screen opens with no
// current level. Quit therefore has to go by the active screen; going by CurrentLevel would end
// the application here.
TEST_F(GameFlowControllerTest, QuitOnTheGameScreenOfALevelThatCouldNotBeLoadedLeadsToTheMap) {
  Seconds(0.5F);
  LevelData missing = *levels.Find(0);
  missing.LevelReference = "missing.json";
  flow->LoadGameWithLevel(missing, LevelTheme::Lake);
  Seconds(0.8F);
  ASSERT_EQ(ActiveRoots(), std::vector<std::string>{"GameScreen"});
  ASSERT_EQ(levelsManager->CurrentLevel(), nullptr);
  EXPECT_FLOAT_EQ(PreloaderAlpha(), 0.0F) << "the screen is uncovered to say what went wrong";
  flow->Quit();
  Seconds(0.5F);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"LevelSelect"});
  EXPECT_FALSE(loop.QuitRequested());
}

// No frame is run after Quit, so the request to the loop is made at once, without a transition.
TEST_F(GameFlowControllerTest, QuitOutsideALevelQuitsTheApplication) {
  Seconds(0.5F);
  flow->Quit();
  EXPECT_TRUE(loop.QuitRequested());
}

// Each overlay is opened alone and shut again before the next, so no overlay can pass on the
// strength of another. Any one of the three has to be enough.
TEST_F(GameFlowControllerTest, OverlaysCountAsOpenInAnyOrder) {
  EXPECT_FALSE(flow->AnyOverlayPopupOpen());
  for (FakeOverlay* overlay : {&rating, &browser, &options}) {
    overlay->open = true;
    EXPECT_TRUE(flow->AnyOverlayPopupOpen());
    overlay->open = false;
  }
  flow->ShowStoryBrowser();
  EXPECT_TRUE(browser.open);
}

// The second change begins before the first has run a single frame. Which screen wins is left
// open; what counts is that both finish and leave exactly one root active.
TEST_F(GameFlowControllerTest, TwoChangesStartedTogetherBothRunToTheirEnds) {
  Seconds(0.5F);
  flow->LoadLevelSelect(false);
  flow->LoadMainMenu();
  Seconds(1.0F);
  EXPECT_FALSE(flow->Transitioning());
  EXPECT_EQ(ActiveRoots().size(), 1U) << "one screen in the end, never two";
}

// The stories the flow puts between the title, the levels and the map, once they exist.
struct GameFlowStoryTest : GameFlowControllerTest {
  // The proper flow can be set only after the base SetUp has created the flow. The half second
  // lets the title's opening finish, so that each test begins on a settled screen.
  void SetUp() override {
    GameFlowControllerTest::SetUp();
    flow->SetProperFlow(true);
    Seconds(0.5F);
  }
  int Stored(const char* key) const { return settings->GetInt(key); }
};

// Traces the order of a first start: the key is stored and the story prepared before any frame
// runs, the story shows once the title is covered, and its end asks the map for level 0. The
// stored key is what sends the second call to the map.
TEST_F(GameFlowStoryTest, TheFirstStartShowsTheIntroThenTheFirstLevel) {
  flow->LoadLevelSelect(true);
  EXPECT_EQ(Stored(GameFlowController::IntroScreenDisplayedKey), 1) << "from the moment it starts";
  EXPECT_EQ(calls.list.back(), "story.Prepare(0)") << "its pictures are decoded while the title fades";
  Seconds(0.3F);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"StoryScreen"});
  // Has to be an ASSERT: if the story was never shown, onComplete is empty and calling it would
  // throw.
  ASSERT_TRUE(calls.Has("story.Show(0)"));
  story.onComplete();
  EXPECT_TRUE(calls.Has("map.LoadLevelByIndex(0)"));
  // Later starts go to the map.
  flow->LoadLevelSelect(true);
  Seconds(0.3F);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"LevelSelect"});
}

// The intro is marked as seen so that it does not come before the outro. Each outro has a stored
// key of its own, which is why the first one stays away the second time and the second can still
// come later.
TEST_F(GameFlowStoryTest, TheLastLevelWithStarsMissingShowsTheFirstOutroOnce) {
  settings->SetInt(GameFlowController::IntroScreenDisplayedKey, 1);
  CompleteOnlyLevel(false);
  flow->LoadLevelSelect(true);
  Seconds(0.3F);
  EXPECT_TRUE(calls.Has("story.Show(1)"));
  EXPECT_EQ(Stored(GameFlowController::Outro1ScreenDisplayedKey), 1);
  story.onComplete();
  Seconds(0.3F);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"LevelSelect"});
  EXPECT_TRUE(calls.Has("map.MoveToDefaultPosition")) << "after a story the cat is placed, not walked";
  // Has searches the whole list, so the first showing has to be removed before its absence can be
  // checked.
  calls.list.clear();
  flow->LoadLevelSelect(true);
  Seconds(0.3F);
  EXPECT_FALSE(calls.Has("story.Show(1)"));
  // Every star earned later: the second outro, once.
  CompleteOnlyLevel(true);
  flow->LoadLevelSelect(true);
  Seconds(0.3F);
  EXPECT_TRUE(calls.Has("story.Show(2)"));
  EXPECT_EQ(Stored(GameFlowController::Outro2ScreenDisplayedKey), 1);
}

// Marking the first outro as well, though it was not shown, keeps it from turning up on a later
// visit to the map.
TEST_F(GameFlowStoryTest, EveryStarAtTheFirstAttemptShowsTheSecondOutroAndMarksBoth) {
  settings->SetInt(GameFlowController::IntroScreenDisplayedKey, 1);
  CompleteOnlyLevel(true);
  flow->LoadLevelSelect(true);
  Seconds(0.3F);
  EXPECT_TRUE(calls.Has("story.Show(2)"));
  EXPECT_FALSE(calls.Has("story.Show(1)"));
  EXPECT_EQ(Stored(GameFlowController::Outro1ScreenDisplayedKey), 1);
  EXPECT_EQ(Stored(GameFlowController::Outro2ScreenDisplayedKey), 1);
}

// Uses the plain fixture, where the proper flow was never turned on. With it on, this start would
// have brought the intro; here the map opens and the intro key stays unset.
TEST_F(GameFlowControllerTest, WithoutProperFlowNoStoryIsEverDue) {
  Seconds(0.5F);
  CompleteOnlyLevel(false);
  flow->LoadLevelSelect(true);
  Seconds(0.3F);
  EXPECT_EQ(ActiveRoots(), std::vector<std::string>{"LevelSelect"});
  EXPECT_EQ(settings->GetInt(GameFlowController::IntroScreenDisplayedKey), 0);
}

}  // namespace
}  // namespace game
