// A small level for the world tools: a lockstep sand world of 8 x 4 units from the origin, physics,
// the services the tool objects take (undo, toolbox, sand extensions, audible sounds, a big cat
// that records its calls) and the registered templates, all created through one container.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/level/objects/tags.h"
#include "game/level/objects/target_object.h"
#include "game/sand/sand_extensions.h"
#include "game/services/sounds_manager.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"
#include "game/tools/world/world_tool_templates.h"
#include "game/undo/undo_manager.h"
#include "tests/engine/physics/physics_test_scene.h"
#include "tests/game/sand/sand_test_world.h"
#include "tests/game/tools/tools_test_support.h"

namespace game::testing {

class RecordingBigCat : public BigCatPresenter {
 public:
  using Call = std::tuple<CatFace::FaceType, int, bool>;
  bool TryToShow(CatFace::FaceType faceType, int side, bool force) override {
    calls.emplace_back(faceType, side, force);
    return true;
  }
  void Hide(bool, float) override {}
  std::vector<Call> calls;
};

struct WorldToolsScene : ::testing::Test {
  static constexpr int Width = 160;
  static constexpr int Height = 80;
  static constexpr double FrameTime = 1.0 / 30.0;

  engine::AudioDevice audio{engine::LoopbackOutput{}};
  TestWorld sand{Width, Height};
  engine::testing::PhysicsScene physics;
  SandExtensions extensions;
  UndoManager undoManager;
  ToolsDataList catalogue = MakeCatalogue();
  Toolbox toolbox{catalogue, undoManager};
  RecordingBigCat bigCat;
  engine::Templates templates;
  engine::Container container;
  SoundsManager* sounds = nullptr;
  // Off by default: most tests want the grains exactly where a tool left them.
  bool tickSand = false;

  void SetUp() override {
    engine::Random::Shared().Seed(99);
    engine::AudioDevice::SetCurrent(&audio);
    extensions.SetSandWorld(&sand.world);
    ASSERT_TRUE(extensions.LoadCrackTexture());
    toolbox.InitializeTools({{ToolType::Bomb, 2}, {ToolType::Mine, 1}, {ToolType::Attractor, 1}});
    engine::GameObject& soundsObject = physics.scene.CreateObject("Sounds");
    sounds = &soundsObject.AddComponent<SoundsManager>();
    SoundsManager::Clips clips;
    clips.bomb.push_back(engine::AudioClip::FromSamples("bomb", std::vector<float>(44100, 0.1F), 1, 44100));
    clips.teleport = engine::AudioClip::FromSamples("teleport", std::vector<float>(44100, 0.1F), 1, 44100);
    sounds->SetClips(clips);
    container.BindInstance(undoManager);
    container.BindInstance(sand.world);
    container.BindInstance(extensions);
    container.BindInstance(toolbox);
    container.BindInstance(*sounds);
    container.BindInstance<GameSounds>(*sounds);
    container.BindInstance<BigCatPresenter>(bigCat);
    WorldToolTemplates::Register(templates);
  }
  void TearDown() override {
    physics.scene.Clear();
    engine::AudioDevice::SetCurrent(nullptr);
  }

  engine::GameObject& Spawn(const std::string& name, engine::Vector2 position) {
    std::unique_ptr<engine::GameObject> object = templates.Build(name);
    object->transform().SetLocalPosition(position);
    return container.Instantiate(std::move(object), physics.scene);
  }
  template <typename T>
  T& Spawn(const std::string& name, engine::Vector2 position) {
    T* component = Spawn(name, position).GetComponent<T>();
    EXPECT_NE(component, nullptr) << name;
    return *component;
  }

  // One lockstep frame: physics in the fixed steps, two sand ticks when asked for.
  void Frame() {
    engine::Scene& scene = physics.scene;
    scene.BeginFrame(FrameTime);
    scene.RunFixedSteps([this](float dt) { physics.world.Step(dt); });
    if (tickSand) sand.world.LockstepFrame();
    scene.RunUpdate();
    scene.RunRoutines();
    scene.RunTweens();
    scene.RunLateUpdate();
    scene.EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // A stone floor `rows` cells deep across the whole world.
  void Floor(int rows) {
    for (int x = 0; x < Width; ++x)
      for (int y = 0; y < rows; ++y) sand.Put(x, y, GrainType::Static);
  }
  // A block of ordinary sand, cells [x0, x1) x [y0, y1).
  void Block(int x0, int y0, int x1, int y1) {
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) sand.Put(x, y);
  }
  int GrainsIn(int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) count += sand.Taken(x, y) ? 1 : 0;
    return count;
  }

  // A round body the goal zones would take for the cat, floating where it is put, facing
  // `look` (+1 right, -1 left) through the x scale of its first child.
  engine::GameObject& Target(engine::Vector2 position, float look = 1.0F, const std::string& tag = Tags::GoalTarget) {
    engine::GameObject& target = physics.Object("Target", position, engine::PhysicsLayers::Target);
    target.SetTag(tag);
    target.CreateChild("Graphics").transform().SetLocalScale({look, 1.0F});
    target.AddComponent<engine::CircleCollider2D>().SetRadius(0.25F);
    target.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0F);
    target.AddComponent<TargetObject>();
    return target;
  }

  int SoundsPlaying() const { return sounds->OneShotSource().OneShotsPlaying(); }
};

}  // namespace game::testing
