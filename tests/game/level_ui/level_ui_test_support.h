// The in-level interface as the game screen holds it, for tests: built by LevelUIBuilder and
// wired through a container to a real toolbox, undo manager, language manager and sounds, with
// touches delivered through the interface's event system and frames run phase by phase.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_system.h"
#include "game/level_ui/level_ui_builder.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/tools/toolbox.h"
#include "tests/game/services/fake_game_flow.h"
#include "game/tools/tools_data_list.h"
#include "game/undo/undo_manager.h"

namespace game::testing {

constexpr engine::Vector2Int Screen{1280, 592};
constexpr double FrameTime = 1.0 / 30.0;

// One frame in the game loop's order, the interface laid out for the screen at its end;
// physicsStep runs after each step's FixedUpdate calls.
inline void RunInterfaceFrame(engine::Scene& scene, engine::Vector2Int screen,
                              const std::function<void(float)>& physicsStep = {}) {
  scene.BeginFrame(FrameTime);
  scene.RunFixedSteps(physicsStep);
  scene.RunUpdate();
  scene.RunRoutines();
  scene.RunTweens();
  scene.RunLateUpdate();
  engine::ui::UISystem::UpdateCanvases(scene, screen);
  scene.EndFrame();
}

inline engine::Rect BoundsOf(const engine::GameObject& object) {
  return object.GetComponent<engine::ui::RectTransform>()->ScreenBounds();
}

// A finger needs about 9 mm: 48 px of a 6-inch phone's 1280 x 592 screen.
inline constexpr float SmallestButton = 48.0F;

// Every active button under root whose screen rectangle is narrower or lower than SmallestButton,
// by name and size, for a message that says which ones to fix.
inline void CollectSmallButtons(const engine::GameObject& object, std::vector<std::string>& small) {
  if (!object.ActiveInHierarchy()) return;
  if (object.GetComponent<engine::ui::Button>() != nullptr) {
    engine::Rect bounds = BoundsOf(object);
    if (bounds.width < SmallestButton - 0.5F || bounds.height < SmallestButton - 0.5F)
      small.push_back(object.Name() + " " + std::to_string(bounds.width) + "x" + std::to_string(bounds.height));
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectSmallButtons(object.Child(i), small);
}
inline std::vector<std::string> SmallButtons(const engine::GameObject& root) {
  std::vector<std::string> small;
  CollectSmallButtons(root, small);
  return small;
}
// How many active buttons there are under root, so a check over none of them cannot pass.
inline int ActiveButtons(const engine::GameObject& object) {
  if (!object.ActiveInHierarchy()) return 0;
  int count = object.GetComponent<engine::ui::Button>() != nullptr ? 1 : 0;
  for (size_t i = 0; i < object.ChildCount(); ++i) count += ActiveButtons(object.Child(i));
  return count;
}

// Counts its undos, as the level's own recordings would put things back.
class CountingAction : public UndoAction {
 public:
  explicit CountingAction(int& undos) : _undos(undos) {}
  void Undo() override { ++_undos; }

 private:
  int& _undos;
};

struct LevelUIFixture : ::testing::Test {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("sandcat_level_ui_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
       std::to_string(::getpid()));
  engine::AudioDevice device{engine::SilentOutput{}};
  std::unique_ptr<engine::Settings> settings;
  engine::Localization localization;
  engine::Keys keys;
  engine::Touch touch;
  FakeGameFlow flow;
  engine::Container container;
  engine::Scene scene;
  engine::ui::UIEventSystem events{scene, touch};
  SoundsManager* sounds = nullptr;
  Toolbox* toolbox = nullptr;
  UndoManager* undo = nullptr;
  LevelUI ui;
  int undos = 0;

  // The shipped catalogue, which a test may change before the interface is made.
  virtual void ChangeCatalogue(ToolsDataList&) {}

  void SetUp() override {
    std::filesystem::remove_all(folder);
    engine::AudioDevice::SetCurrent(&device);
    settings = std::make_unique<engine::Settings>(folder.string());
    container.BindInstance(*settings);
    container.BindInstance(localization);
    container.BindInstance(keys);
    ToolsDataList catalogue = ToolsDataList::LoadFile(ToolsDataList::DefaultPath());
    ChangeCatalogue(catalogue);
    container.BindValue(std::move(catalogue));
    container.BindSingle<UndoManager>();
    container.BindSingle<Toolbox>();
    container.BindSingle<LanguageManager>();
    container.BindInstance<GameFlow>(flow);
    auto soundsObject = std::make_unique<engine::GameObject>("Sounds");
    sounds = &soundsObject->AddComponent<SoundsManager>();
    SoundsManager::Clips clips;
    clips.buttonPositive = engine::AudioClip::FromSamples("positive", std::vector<float>(4410, 0.1F), 1, 44100);
    sounds->SetClips(clips);
    container.Instantiate(std::move(soundsObject), scene);
    container.BindInstance(*sounds);
    container.BindInstance<GameSounds>(*sounds);
    ui = LevelUIBuilder::Create(container, scene);
    container.Initialize();
    toolbox = &container.Resolve<Toolbox>();
    undo = &container.Resolve<UndoManager>();
    Frame();
  }

  void TearDown() override {
    scene.Clear();
    container.Dispose();
    engine::AudioDevice::SetCurrent(nullptr);
    std::filesystem::remove_all(folder);
  }

  // One frame in the game loop's order; physicsStep runs after each step's FixedUpdate calls.
  void Frame(const std::vector<engine::PointerEvent>& pointers = {},
             const std::vector<engine::KeyEvent>& keyEvents = {}, const std::function<void(float)>& physicsStep = {}) {
    touch.Process(pointers, static_cast<float>(FrameTime));
    keys.Process(keyEvents);
    RunInterfaceFrame(scene, Screen, physicsStep);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Tap(engine::Vector2 p) {
    Frame({{engine::PointerEvent::Type::Down, 1, p}});
    Frame({{engine::PointerEvent::Type::Up, 1, p}});
  }
  void Tap(const engine::GameObject& object) { Tap(CentreOf(object)); }

  static engine::Rect BoundsOf(const engine::GameObject& object) { return testing::BoundsOf(object); }
  static engine::Vector2 CentreOf(const engine::GameObject& object) { return BoundsOf(object).Center(); }

  // A recording as the level makes one when a tool is used or the simulation starts.
  void RecordStep() {
    std::vector<std::unique_ptr<UndoAction>> actions;
    actions.push_back(std::make_unique<CountingAction>(undos));
    undo->Record(std::move(actions));
  }
};

}  // namespace game::testing
