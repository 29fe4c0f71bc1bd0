/*
 * Plays whole levels on a small sand world, with the real play services bound in a container. The
 * base fixture builds a level from a template in memory, while the derived one lets a
 * LevelsManager read level files from disk, which adds loading, restarting, stored progress and
 * the tasks popup. Time moves only in lockstep frames of a thirtieth of a second, so a frame count
 * in a test is a time: 30 frames are one second. Services are bound first, then the screen's own
 * bindings, and only then is the container initialised.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../sand/sand_test_world.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/settings.h"
#include "game/level/level.h"
#include "game/level/level_builder.h"
#include "game/level/level_hooks.h"
#include "game/level/levels_manager.h"
#include "game/level/loading/levels_list.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/level/objects/goal_zone.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/level_progress_tracker.h"
#include "game/level/themes/theme_manager.h"
#include "game/level/themes/ui_level_background.h"
#include "tests/game/game_frame.h"
#include <fstream>
#include "game/composition/gameplay_installer.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level/progress/player_experience_tracker.h"
#include "game/level/progress/progress_manager.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/services/analytics_manager.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/undo/undo_manager.h"

namespace game {
namespace {

// A whole level on a 320 x 160 world over (0, 0)-(16, 8): a pinned floor up to y = 1, the
// level's services bound as the game screen binds them.
struct LevelLifecycleTest : ::testing::Test {
  // The process id and the test's name keep tests that run side by side out of each other's files.
  std::string folder = (std::filesystem::temp_directory_path() /
                        ("sandcat_level_" + std::to_string(::getpid()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                           .string();
  testing::TestWorld sand{320, 160};
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::Settings settings{folder};
  engine::Container container;
  LevelsList levels{WorldType::World1, {LevelData{"level.json", {}, 0, WorldType::World1}}};
  // Owned by the scene, null until Load sets it, and not to be used once the scene is cleared.
  Level* level = nullptr;
  std::vector<std::string> errors;
  int listener = 0;

  void SetUp() override {
    std::filesystem::create_directories(folder);
    // The listener captures this fixture, so it has to be removed before the fixture dies. It
    // keeps error lines only, in the order they were logged.
    listener = engine::Log::AddListener([this](engine::LogLevel lvl, const std::string& line) {
      if (lvl == engine::LogLevel::Error) errors.push_back(line);
    });
    container.BindInstance(scene);
    container.BindInstance(settings);
    container.BindInstance(sand.world);
    auto& converter = scene.CreateObject("Converter").AddComponent<ViewToSandConverter>();
    converter.SetSandWorld(&sand.world);
    container.BindInstance(converter);
    container.BindValue(ToolsDataList::LoadFile(ToolsDataList::DefaultPath()));
    container.BindInstance(levels);
    container.BindInstance<LevelEntries>(levels);
    container.BindValue(PlayerExperienceSettings::Load(PlayerExperienceSettings::DefaultPath()));
    GameplayInstaller::BindPlayServices(container);
    // Called from SetUp and not from a constructor, so a derived fixture's override is reached.
    // Its bindings must be in place before Initialize.
    BindScreen();
    container.Initialize();
  }
  virtual void BindScreen() {}
  void TearDown() override {
    // The level's objects go before the services they use. The log listener is removed after both,
    // so it still hears errors logged while they are taken down.
    scene.Clear();
    container.Dispose();
    engine::Log::RemoveListener(listener);
    std::filesystem::remove_all(folder);
  }

  // Cats in the listed positions, goal zones 2 x 2 centred at the others, ids by position.
  LevelTemplate Template(std::vector<engine::Vector2> cats, std::vector<engine::Vector2> goals) {
    LevelTemplate t;
    t.name = "Test level";
    t.tools = {{ToolType::Bomb, 1}};
    t.sand.push_back({"floor", {{0, 0}, {16, 0}, {16, 1}, {0, 1}}, SandSpriteFlags::Pinned, engine::Color32{120, 80, 40, 255}});
    for (size_t i = 0; i < cats.size(); ++i) t.cats.push_back({static_cast<uint32_t>(i), cats[i], 1.0F});
    // A zone centred at (3, 2) covers (2, 1) to (4, 3), so a cat at (3, 1.5) starts inside it,
    // while one at (8, 2) begins at x = 7 and is out of that cat's reach.
    for (size_t i = 0; i < goals.size(); ++i) t.goals.push_back({static_cast<uint32_t>(i), goals[i], {2.0F, 2.0F}});
    t.closedAreas.push_back({{12, 4}, {14, 4}, {14, 6}, {12, 6}});
    return t;
  }
  Level& Load(const LevelTemplate& t, const LevelMissions* missions) {
    // Instantiating through the container gives the level's components their services, and the
    // scene takes the object over. Initialize comes after that, with missions that may be null.
    level = container.Instantiate(LevelBuilder::Build(t, engine::Templates{}), scene).GetComponent<Level>();
    level->Initialize(LevelTheme::Meadow, missions, false, false, false);
    return *level;
  }
  void Frames(int n) { testing::RunLockstepFrames(scene, physics, sand.world, n); }
  Toolbox& toolbox() { return container.Resolve<Toolbox>(); }
  UndoManager& undo() { return container.Resolve<UndoManager>(); }
};

TEST_F(LevelLifecycleTest, TimerWaitsOutTheFirstSecondAndStandsStillWhilePaused) {
  LevelMissions missions;
  missions.TimeRequired = 10.0F;
  Level& l = Load(Template({{3, 1.5F}}, {{8, 2}}), &missions);
  EXPECT_TRUE(toolbox().ToolsEnabled());
  EXPECT_EQ(toolbox().GetToolUses(ToolType::Bomb), 1);
  // 29 frames are 0.97 s, one frame short of the second the timer waits.
  Frames(29);
  EXPECT_FALSE(l.LevelStarted());
  EXPECT_EQ(l.MissionsManager()->Timer(), 0.0F);
  Frames(31);
  // 60 frames have run, 2 s in all, less the first second. The tolerance of 0.05 s leaves room for
  // one frame of 0.033 s either way.
  EXPECT_NEAR(l.MissionsManager()->Timer(), 1.0F, 0.05F);
  l.Pause();
  EXPECT_FALSE(toolbox().ToolsEnabled());
  float paused = l.MissionsManager()->Timer();
  Frames(30);
  EXPECT_FLOAT_EQ(l.MissionsManager()->Timer(), paused);
  l.Unpause();
  EXPECT_TRUE(toolbox().ToolsEnabled());
  Frames(3);
  EXPECT_GT(l.MissionsManager()->Timer(), paused);
}

TEST_F(LevelLifecycleTest, TwoGoalZonesCompleteTheLevelOnceAndStoreIt) {
  LevelMissions missions;
  missions.TimeRequired = 60.0F;
  // Each cat rests in a zone of its own from the start, so both zones can succeed without any tool
  // being used.
  Level& l = Load(Template({{3, 1.5F}, {8, 1.5F}}, {{3, 2}, {8, 2}}), &missions);
  int completions = 0;
  l.LevelCompletedEvent.Add([&](bool time, bool challenge) {
    ++completions;
    EXPECT_TRUE(time);
    EXPECT_FALSE(challenge) << "a star challenge without a star";
  });
  // One frame more than the first second, so the level has started before the simulation does.
  Frames(31);
  l.StartSimulation();
  EXPECT_FALSE(toolbox().ToolsEnabled());
  EXPECT_EQ(undo().UndoActionsCount(), 1U);
  Frames(100);
  ASSERT_TRUE(l.LevelCompleted());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(container.Resolve<ProgressManager>().GetTotalStarsEarned(), 0) << "the manager stores, not the level";
  // A success reported after completion must not raise the event again: it is logged as an error
  // and the count stays at 1.
  l.OnGoalSuccess();
  EXPECT_EQ(completions, 1);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "Level was already completed");
  l.Unpause();
  EXPECT_FALSE(toolbox().ToolsEnabled()) << "a completed level gives no tools back";
}

TEST_F(LevelLifecycleTest, UndoAfterOneOfTwoZonesSucceededClearsItAndTheLevelStaysOpen) {
  // The second zone spans x = 7 to 9 and the second cat lies at 14.5, so only the first zone can
  // succeed and the level cannot complete.
  Level& l = Load(Template({{3, 1.5F}, {14.5F, 1.5F}}, {{3, 2}, {8, 2}}), nullptr);
  // Null missions are reported as an error, yet the level loads and plays on.
  EXPECT_EQ(errors.front(), "Missions null");
  Frames(31);
  l.StartSimulation();
  Frames(100);
  ASSERT_TRUE(l.Finishes()[0]->Succeeded());
  EXPECT_FALSE(l.LevelCompleted());
  // Undo takes back the start of the simulation, the only action recorded: the zone's success is
  // cleared, the tools return and the undo list is empty.
  undo().Undo();
  EXPECT_FALSE(l.Finishes()[0]->Succeeded());
  EXPECT_TRUE(toolbox().ToolsEnabled());
  EXPECT_EQ(undo().UndoActionsCount(), 0U);
  // A few more frames show that the cleared zone does not complete the level later on.
  Frames(5);
  EXPECT_FALSE(l.LevelCompleted());
}

TEST_F(LevelLifecycleTest, ClosedAreasIncludeTheirEdges) {
  Level& l = Load(Template({{3, 1.5F}}, {{8, 2}}), nullptr);
  Frames(1);
  EXPECT_TRUE(l.PointInClosedArea({13, 5}));
  EXPECT_TRUE(l.PointInClosedArea({12, 5})) << "on the edge";
  EXPECT_TRUE(l.PointInClosedArea({14, 6})) << "on a corner";
  // The area begins at x = 12, so this point lies a tenth of a unit outside.
  EXPECT_FALSE(l.PointInClosedArea({11.9F, 5}));
}

// The popups the manager opens, as far as it tells them.
struct FakeScreens : LevelScreens {
  int missionsShown = 0;
  int completedShown = 0;
  void ShowLevelCompleted() override { ++completedShown; }
  void ShowMissions(LevelMissionsManager&) override { ++missionsShown; }
};

// What the level's timer label and the big cat were last told.
struct RecordingTimer : LevelTimerView {
  // Keeps each time it is told, so back() is what the label would read now.
  std::vector<float> shown;
  void UpdateTime(float seconds) override { shown.push_back(seconds); }
};
struct RecordingBigCat : BigCatPresenter {
  int instantHides = 0;
  // Answers that no cat was shown, so a caller has nothing to wait for.
  bool TryToShow(CatFace::FaceType, int, bool) override { return false; }
  // Counts only the hides that skip the animation, which is what a restart has to ask for.
  void Hide(bool instant, float) override { instantHides += instant ? 1 : 0; }
};

// The manager with level files on disk: a good level 0 and a broken level 1.
struct LevelsManagerTest : LevelLifecycleTest {
  FakeScreens screens;
  RecordingTimer timer;
  RecordingBigCat bigCat;
  LevelsManager* manager = nullptr;
  LevelsList fileLevels;

  void SetUp() override {
    // The level files are written before the base SetUp runs, so the folder is made here. The base
    // makes it again, which does nothing when it exists.
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/levels.json") << R"({"WorldType": "World1", "Levels": [
      {"LevelReference": "good.json", "Missions": {"TimeRequired": 60, "ChallengeType": "StarOnMap"}},
      {"LevelReference": "broken.json", "Missions": {"TimeRequired": 60, "ChallengeType": "StarOnMap"}}]})";
    std::ofstream(folder + "/good.json") << R"({"name": "Good", "tools": [{"ToolType": "Sand", "Uses": 100}],
      "sand": [{"outline": [[0, 0], [16, 0], [16, 1], [0, 1]], "flags": ["Pinned"], "color": [120, 80, 40]}],
      "goals": [{"position": [3, 2]}], "cats": [{"position": [3, 1.5]}], "star": {"position": [3, 2]},
      "closedAreas": [{"outline": [[12, 4], [14, 4], [14, 6], [12, 6]]}]})";
    // This is well-formed JSON without a goal, so it gets past the parser and fails on the rule
    // that a level needs a goal zone.
    std::ofstream(folder + "/broken.json") << R"({"name": "Broken", "goals": []})";
    fileLevels = LevelsList::LoadFile(folder + "/levels.json");
    // The base SetUp binds this list, so it must hold the entries from the file before that call.
    levels = fileLevels;
    LevelLifecycleTest::SetUp();
    auto object = std::make_unique<engine::GameObject>("GameScreen");
    // The pointer stays good after the move below, because moving a unique_ptr hands over the
    // object without relocating it.
    manager = &object->AddComponent<LevelsManager>();
    container.Instantiate(std::move(object), scene);
  }
  void BindScreen() override {
    container.BindInstance(scene.CreateObject("MainCamera").AddComponent<engine::Camera>(), "MainCamera");
    container.BindInstance<LevelScreens>(screens);
    container.BindInstance<LevelTimerView>(timer);
    container.BindInstance<BigCatPresenter>(bigCat);
  }
  void LoadAndWait(int id) {
    manager->StartRoutine(manager->LoadLevel(*levels.Find(id), LevelTheme::Desert));
    // Lockstep: the level is there after exactly one frame.
    Frames(1);
    // Holds for a failed load too, so the helper serves both files; whether a level is there is
    // for the test to check.
    EXPECT_FALSE(manager->Loading());
  }
};

TEST_F(LevelsManagerTest, LoadsStartsCompletesAndStoresTheLevel) {
  std::vector<int> loaded;
  manager->LevelLoadedEvent.Add([&](const LevelData& data) { loaded.push_back(data.LevelId); });
  LoadAndWait(0);
  ASSERT_TRUE(manager->LevelLoaded());
  EXPECT_EQ(loaded, std::vector<int>{0});
  EXPECT_EQ(manager->CurrentLevel()->Theme(), LevelTheme::Desert);
  EXPECT_EQ(toolbox().GetToolUses(ToolType::Sand), 100);
  // The file lists only sand, so the eraser's single use does not come from the level's own tools.
  EXPECT_EQ(toolbox().GetToolUses(ToolType::Eraser), 1);
  EXPECT_TRUE(manager->InBoundsWorldPosition({5, 5}));
  EXPECT_FALSE(manager->InBoundsWorldPosition({13, 5})) << "closed area";
  // The 320 x 160 world spans 16 x 8 units, so x = 16.5 is past its right edge.
  EXPECT_FALSE(manager->InBoundsWorldPosition({16.5F, 5})) << "off the grid";
  Frames(31);
  manager->OnStartSimulation();
  Frames(100);
  ASSERT_TRUE(manager->CurrentLevel()->LevelCompleted());
  ProgressManager& progress = container.Resolve<ProgressManager>();
  EXPECT_EQ(progress.GetProgress(WorldType::World1, 0), LevelProgress::Completed);
  EXPECT_EQ(progress.GetStarsEarnedForLevel(WorldType::World1, 0), 3) << "in time, and the star sits in the zone";
  EXPECT_EQ(container.Resolve<LevelProgressTracker>().StarsEnd(), 3);
}

TEST_F(LevelsManagerTest, ABrokenTemplateLoadsNothingAndTheLastLevelIsUnloaded) {
  ThemeManager themes(ThemeManager::LoadThemes(ThemeManager::DefaultThemesPath(), ThemeManager::DefaultArtFolder()));
  auto& background = scene.CreateObject("Background").AddComponent<UILevelBackground>();
  background.SetThemeManager(&themes);
  manager->SetLevelBackground(&background);
  // A good level goes first, so that the failing load has a level and a background to clear away.
  LoadAndWait(0);
  ASSERT_TRUE(manager->LevelLoaded());
  ASSERT_NE(background.Renderer()->GetSprite(), nullptr) << "the level's theme behind it";
  std::vector<int> unloaded;
  manager->LevelUnloadedEvent.Add([&](const LevelData& data) { unloaded.push_back(data.LevelId); });
  LoadAndWait(1);
  EXPECT_FALSE(manager->LevelLoaded());
  // Only level 0 is reported as unloaded. The broken level was never there, so it raises no such
  // event.
  EXPECT_EQ(unloaded, std::vector<int>{0});
  EXPECT_NE(manager->LoadError().find("broken.json"), std::string::npos) << manager->LoadError();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("at least one goal zone"), std::string::npos);
  EXPECT_EQ(background.Renderer()->GetSprite(), nullptr) << "the message stands on a plain screen";
}

TEST_F(LevelsManagerTest, RestartLoadsTheSameLevelAfreshWithItsTheme) {
  LoadAndWait(0);
  // A weak reference can be asked after the restart whether the old level still exists, where a
  // plain pointer would dangle.
  engine::WeakRef<Level> first(manager->CurrentLevel());
  // 70 frames are 2.3 s. Less the first second, the timer stands near 1.3 s, clearly different
  // from the 0 expected after the restart.
  Frames(70);
  ASSERT_FALSE(timer.shown.empty());
  ASSERT_GT(timer.shown.back(), 1.0F);
  // Loading may already have hidden the cat, so the restart is judged by the difference and not by
  // the total.
  int hides = bigCat.instantHides;
  manager->OnRestartLevel();
  Frames(1);
  ASSERT_TRUE(manager->LevelLoaded());
  EXPECT_EQ(timer.shown.back(), 0.0F) << "the label reads 00:00 from the restart's first frame, not the old time";
  EXPECT_EQ(bigCat.instantHides, hides + 1) << "a cat left waving from the last play is gone at once";
  EXPECT_FALSE(first) << "the old level object is gone";
  EXPECT_EQ(manager->CurrentLevel()->Theme(), LevelTheme::Desert);
  EXPECT_EQ(manager->CurrentLevel()->MissionsManager()->Timer(), 0.0F);
  EXPECT_EQ(manager->CurrentLevelData()->LevelId, 0);
}

TEST_F(LevelsManagerTest, TheTasksPopupPausesUntilItHasFadedBack) {
  LoadAndWait(0);
  Frames(40);
  manager->OnShowTasks();
  EXPECT_TRUE(manager->CurrentLevel()->Paused());
  EXPECT_EQ(screens.missionsShown, 1);
  float pausedAt = manager->CurrentLevel()->MissionsManager()->Timer();
  Frames(10);
  manager->OnTasksClosed();
  // 6 frames are 0.2 s and the fade still runs; 3 more make 0.3 s and it is over. A fade time
  // changed to lie outside that span breaks this test.
  Frames(6);
  EXPECT_TRUE(manager->CurrentLevel()->Paused()) << "still fading back";
  EXPECT_FLOAT_EQ(manager->CurrentLevel()->MissionsManager()->Timer(), pausedAt);
  Frames(3);
  EXPECT_FALSE(manager->CurrentLevel()->Paused());
}

// A game screen without the missions popup (as now, before the popups exist): the tasks button
// must not pause a level that nothing could resume.
struct LevelsManagerWithoutPopupsTest : LevelsManagerTest {
  // Replaces the parent's bindings and does not call them, so the fake screens, timer and big cat
  // stay unbound and only the camera is there.
  void BindScreen() override {
    container.BindInstance(scene.CreateObject("MainCamera").AddComponent<engine::Camera>(), "MainCamera");
  }
};

TEST_F(LevelsManagerWithoutPopupsTest, TasksWithoutAPopupLeaveTheLevelRunning) {
  LoadAndWait(0);
  Frames(40);
  // With no popup there would be no closing of it to resume the level, so the request must leave
  // the level and its tools as they are.
  manager->OnShowTasks();
  EXPECT_FALSE(manager->CurrentLevel()->Paused());
  EXPECT_TRUE(toolbox().ToolsEnabled());
}

}  // namespace
}  // namespace game
