// A game screen for the touch-routing tests: a 320 x 160 sand world over (0, 0)-(16, 8) (lockstep,
// or with its simulation thread), physics, touch input fed with pointer events, a main camera showing a strip below the
// grid (the toolbox bar's place), a LevelsManager with a small level loaded from files, the pouring and erasing
// controllers, the sounds (silent) and a test template for the placed-object tools.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/input/touch.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "game/composition/gameplay_installer.h"
#include "game/level/level.h"
#include "game/level/levels_manager.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/level_progress_tracker.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level/progress/player_experience_tracker.h"
#include "game/level/progress/progress_manager.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/services/analytics_manager.h"
#include "game/services/sounds_manager.h"
#include "game/tools/eraser_controller.h"
#include "game/tools/sand_tools_controller.h"
#include "game/tools/tool_pick_up_collider.h"
#include "game/tools/tool_world_object.h"
#include "game/tools/toolbox.h"
#include "game/undo/undo_manager.h"
#include "tests/game/tools/tools_test_support.h"

namespace game::testing {

// A placed object that counts its hooks.
class CountingToolObject : public ToolWorldObject {
 public:
  void OnToolUseSuccess() override { ++successes; }
  void OnToolPickUp() override { ++pickUps; }

  int successes = 0;
  int pickUps = 0;
};

inline constexpr const char* TestToolTemplate = "TestTool";
inline constexpr float PickUpRadius = 0.3F;

// The catalogue with the test template for every placed-object tool, opaque sand colours, and
// 25 grains per frame in a disc of 1 world unit.
inline ToolsDataList MakeTouchCatalogue() {
  ToolsDataList list = MakeCatalogue();
  for (auto& data : list.ToolDatas) {
    if (static_cast<int32_t>(data->ToolType) < 128) data->SpawnOnUse = TestToolTemplate;
    if (auto* sand = dynamic_cast<SandToolData*>(data.get())) {
      sand->GrainType = data->ToolType == ToolType::Water ? GrainType::Water : GrainType::Normal;
      sand->Gradient = Gradient({{0.0F, {0.9F, 0.8F, 0.4F, 1.0F}}, {1.0F, {0.6F, 0.5F, 0.2F, 1.0F}}});
    }
  }
  return list;
}

// The level's sand world, 20 cells per world unit from the world origin.
struct TouchSand {
  explicit TouchSand(bool threaded) {
    renderer.SetOutputRect({0.0F, 0.0F, 16.0F, 8.0F});
    world.SetWorldSize(320, 160);
    world.SetRenderer(&renderer);
    world.SetRandomSeed(7);
    world.CreateWorld(!threaded);
  }
  // A poured (erasable) grain; false when the cell is taken.
  bool Put(int x, int y, GrainType type = GrainType::Normal) {
    return world.CreateGrain(x, y, {0.8F, 0.7F, 0.3F, 1.0F}, true, type);
  }
  bool Taken(int x, int y) { return world.GetCell(x, y)->Taken(); }
  // Under the lock: a grain the thread is moving is briefly in neither cell.
  int CountGrains() {
    std::scoped_lock lock(SandWorldPro::syncLock);
    int count = 0;
    for (int y = 0; y < world.WorldHeight(); ++y)
      for (int x = 0; x < world.WorldWidth(); ++x) count += Taken(x, y) ? 1 : 0;
    return count;
  }

  SandRenderer renderer;
  SandWorldPro world;
};

template <bool Threaded>
struct TouchSceneFixtureOf : ::testing::Test {
  static constexpr double FrameTime = 1.0 / 30.0;
  // What the level offers: Sand brings the eraser.
  static constexpr const char* LevelTools =
      R"([{"ToolType": "Bomb", "Uses": 2}, {"ToolType": "Mine", "Uses": 1}, {"ToolType": "Attractor", "Uses": 1},
          {"ToolType": "Sand", "Uses": 30}, {"ToolType": "Water", "Uses": 1000}])";

  std::string folder =
      (std::filesystem::temp_directory_path() / ("sandcat_touch_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
          .string();
  // Declared first, so that everything subscribed to it goes before it.
  engine::Touch touch;
  engine::AudioDevice audio{engine::SilentOutput{}};
  ToolsDataList catalogue = MakeTouchCatalogue();
  TouchSand sand{Threaded};
  engine::Templates templates;
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  std::unique_ptr<engine::Settings> settings;
  LevelsList levels;
  engine::Container container;
  engine::Camera* camera = nullptr;
  LevelsManager* manager = nullptr;
  SandToolsController* pouring = nullptr;
  EraserController* eraser = nullptr;
  SoundsManager* sounds = nullptr;
  std::vector<engine::PointerEvent> pending;

  void SetUp() override {
    engine::Random::Shared().Seed(12345);
    engine::AudioDevice::SetCurrent(&audio);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteLevelFiles();
    settings = std::make_unique<engine::Settings>(folder + "/settings");
    levels = LevelsList::LoadFile(folder + "/levels.json");
    RegisterTestTemplate();
    BindServices();
    container.Initialize();
    LoadLevel();
  }
  void TearDown() override {
    scene.Clear();
    container.Dispose();
    engine::AudioDevice::SetCurrent(nullptr);
    std::filesystem::remove_all(folder);
  }

  void WriteLevelFiles() {
    std::ofstream(folder + "/levels.json") << R"({"WorldType": "World1", "Levels": [
      {"LevelReference": "level.json", "Missions": {"TimeRequired": 60, "ChallengeType": "StarOnMap"}}]})";
    std::ofstream(folder + "/level.json") << R"({"name": "Touch", "tools": )" << LevelTools << R"(,
      "sand": [{"outline": [[0, 0], [16, 0], [16, 1], [0, 1]], "flags": ["Pinned"], "color": [120, 80, 40]}],
      "goals": [{"position": [1.5, 2]}], "cats": [{"position": [1.5, 1.5]}], "star": {"position": [1.5, 2]},
      "closedAreas": [{"outline": [[12, 4], [14, 4], [14, 6], [12, 6]]}]})";
  }
  void RegisterTestTemplate() {
    templates.Register(TestToolTemplate, [] {
      auto root = std::make_unique<engine::GameObject>(TestToolTemplate);
      root->AddComponent<CountingToolObject>();
      engine::GameObject& handle = root->CreateChild("PickUp");
      handle.SetLayer(engine::PhysicsLayers::PickUpCollider);
      handle.AddComponent<engine::CircleCollider2D>().SetRadius(PickUpRadius);
      handle.AddComponent<ToolPickUpCollider>();
      return root;
    });
  }
  void BindServices() {
    container.BindInstance(scene);
    container.BindInstance(touch);
    container.BindInstance(templates);
    container.BindInstance(physics);
    container.BindInstance(*settings);
    container.BindInstance(sand.world);
    // 800 x 400 pixels over (-2, -1)-(18, 9): 40 pixels per world unit, the grid from (80, 40).
    camera = &scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
    camera->transform().SetPosition({8.0F, 4.0F});
    camera->SetOrthographicSize(5.0F);
    camera->SetPixelSize({800, 400});
    sand.world.SetMainCamera(camera);
    container.BindInstance(*camera, "MainCamera");
    auto& converter = scene.CreateObject("Converter").AddComponent<ViewToSandConverter>();
    converter.SetSandWorld(&sand.world);
    container.BindInstance(converter);
    container.BindInstance(catalogue);
    container.BindInstance(levels);
    container.BindInstance<LevelEntries>(levels);
    container.BindValue(PlayerExperienceSettings::Load(PlayerExperienceSettings::DefaultPath()));
    GameplayInstaller::BindPlayServices(container);
    BindScreenComponents();
  }
  // The game screen's components, created here and bound as the composition root binds them.
  void BindScreenComponents() {
    auto screen = std::make_unique<engine::GameObject>("GameScreen");
    manager = &screen->AddComponent<LevelsManager>();
    pouring = &screen->AddComponent<SandToolsController>();
    eraser = &screen->AddComponent<EraserController>();
    engine::GameObject& soundsObject = screen->CreateChild("Sounds");
    sounds = &soundsObject.AddComponent<SoundsManager>();
    SoundsManager::Clips clips;
    clips.sand = engine::AudioClip::FromSamples("sand", std::vector<float>(44100, 0.1F), 1, 44100);
    clips.buttonLight = engine::AudioClip::FromSamples("light", std::vector<float>(4410, 0.1F), 1, 44100);
    sounds->SetClips(clips);
    container.BindInstance(*manager);
    container.BindInstance<LevelPlayArea>(*manager);
    container.BindInstance(*pouring);
    container.BindInstance(*eraser);
    container.BindInstance(*sounds);
    container.BindInstance<GameSounds>(*sounds);
    container.Instantiate(std::move(screen), scene);
  }
  void LoadLevel() {
    manager->StartRoutine(manager->LoadLevel(*levels.Find(0), LevelTheme::Meadow));
    // Lockstep loads take exactly one frame; a threaded world polls the reader.
    for (int i = 0; i < 500 && (i == 0 || manager->Loading()); ++i) Frame();
    ASSERT_TRUE(manager->LevelLoaded()) << manager->LoadError();
  }

  // One frame as the game loop runs it, with the pointer events queued since the last frame.
  void Frame() {
    scene.BeginFrame(FrameTime);
    touch.Process(std::exchange(pending, {}), scene.time().unscaledDeltaTime);
    scene.RunFixedSteps([this](float dt) { physics.Step(dt); });
    if (Threaded)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the thread ticks meanwhile
    else
      sand.world.LockstepFrame();
    scene.RunUpdate();
    scene.RunRoutines();
    scene.RunTweens();
    scene.RunLateUpdate();
    sand.renderer.Paint();
    scene.EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Pointer events at world points, delivered with the next frame.
  void Down(engine::Vector2 world, int64_t pointer = 1) { Queue(engine::PointerEvent::Type::Down, world, pointer); }
  void Move(engine::Vector2 world, int64_t pointer = 1) { Queue(engine::PointerEvent::Type::Move, world, pointer); }
  void Up(engine::Vector2 world, int64_t pointer = 1) { Queue(engine::PointerEvent::Type::Up, world, pointer); }
  void Queue(engine::PointerEvent::Type type, engine::Vector2 world, int64_t pointer) {
    pending.push_back({type, pointer, camera->WorldToScreenPoint(world)});
  }
  // A press at a world point held for one frame, then lifted there.
  void Tap(engine::Vector2 world) {
    Down(world);
    Frame();
    Up(world);
    Frame();
  }

  Toolbox& toolbox() { return container.Resolve<Toolbox>(); }
  UndoManager& undo() { return container.Resolve<UndoManager>(); }
  Level& level() { return *manager->CurrentLevel(); }
  // The placed test objects under the level, in creation order.
  std::vector<CountingToolObject*> Placed() {
    return level().gameObject().template GetComponentsInChildren<CountingToolObject>(true);
  }
  // Grains in the rectangle of cells [x0, x1) x [y0, y1).
  int GrainsIn(int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) count += sand.Taken(x, y) ? 1 : 0;
    return count;
  }
};

using TouchSceneFixture = TouchSceneFixtureOf<false>;

}  // namespace game::testing
