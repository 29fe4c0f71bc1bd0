// A level select screen in a scene of its own: fakes for the game flow, the rating prompt and the
// level-start popup, real progress in a fresh settings folder, a camera at the map's size, and
// frames run the way the game loop runs them (input, physics, updates, tweens, canvases).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_system.h"
#include "game/level/loading/level_data.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/progress_manager.h"
#include "game/level_select/level_select_builder.h"
#include "game/level_select/level_select_button.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/level_select_map.h"
#include "game/level_ui/level_start_popup.h"
#include "game/services/game_flow.h"
#include "game/shell/flow/screens.h"
#include "tests/game/level/progress/progress_test_support.h"

namespace game::level_select_testing {

// Every simulated frame lasts this long, so half a second is 15 frames.
constexpr float FrameTime = 1.0F / 30.0F;
// Used for both the camera's pixel size and the canvas layout. The two must agree, or a tap at a
// button's screen position would not line up with the button.
constexpr engine::Vector2Int Screen{1280, 592};

// Writes each request down in order instead of changing screens. LoadGameWithLevel adds the level
// id and theme name to its entry, while LoadLevelSelect and ShowStory leave their arguments out.
class FakeGameFlow : public GameFlow {
 public:
  std::vector<std::string> calls;
  // Set by a test to pretend that a popup covers the screen. ShowOptions and the other calls do
  // not change it.
  bool overlayOpen = false;

  void LoadMainMenu() override { calls.push_back("LoadMainMenu"); }
  void LoadLevelSelect(bool) override { calls.push_back("LoadLevelSelect"); }
  void LoadGameWithLevel(const LevelData& levelData, LevelTheme theme) override {
    calls.push_back("LoadGameWithLevel " + std::to_string(levelData.LevelId) + " " +
                    std::string(LevelThemeName(theme)));
  }
  // The callback is dropped without being run, so anything meant to follow the story does not
  // happen in these tests.
  void ShowStory(StoryType, std::function<void()>) override { calls.push_back("ShowStory"); }
  void ShowOptions() override { calls.push_back("ShowOptions"); }
  void HideOptions() override { calls.push_back("HideOptions"); }
  bool OptionsOpen() const override { return false; }
  void ShowStoryBrowser() override { calls.push_back("ShowStoryBrowser"); }
  void LoadSandbox() override { calls.push_back("LoadSandbox"); }
  bool AnyOverlayPopupOpen() const override { return overlayOpen; }
  void Quit() override { calls.push_back("Quit"); }
};

// Only counts the attempts. IsOpen stays false, so the prompt never seems to stand in the way of
// input.
class FakeRatingPrompt : public RatingPrompt {
 public:
  int tries = 0;
  void Open() override {}
  void Close() override {}
  bool IsOpen() const override { return false; }
  void TryToShow() override { ++tries; }
};

class FakeLevelStartPopup : public LevelStartPopup {
 public:
  struct Shown {
    int levelId;
    engine::Vector2 catWorldPosition;
  };
  std::vector<Shown> shown;
  bool open = false;
  // Stays shut when shown, unless told otherwise, so tests can tap on.
  bool opensWhenShown = false;

  void Show(int levelId, engine::Vector2 catWorldPosition) override {
    // Recorded whether or not the popup then opens, so a test can check the level and the cat's
    // place either way. With opensWhenShown false, a Show also shuts a popup that was open.
    shown.push_back({levelId, catWorldPosition});
    open = opensWhenShown;
  }
  void Close() override { open = false; }
  bool IsOpen() const override { return open; }
};

// Levels 0 .. count - 1, two themes, a chain of roads in order: 0 - 1 - 2 - ...
inline LevelSelectMap ChainMap(int count) {
  LevelSelectMap map;
  // For 8 levels the width is 20 and the buttons stand at x 3, 5, ... 17, which leaves 3 units
  // free at both ends. Their y alternates between 0.5 and -1.
  map.Width = 2.0F * static_cast<float>(count) + 4.0F;
  map.CatStart = {1.0F, -1.0F};
  map.DefaultButton = 0;
  for (int i = 0; i < count; ++i) {
    // The split uses whole-number division: 8 levels give 0 to 3 Meadow and 4 to 7 Desert, while 3
    // levels give one Meadow and two Desert.
    LevelTheme theme = i < count / 2 ? LevelTheme::Meadow : LevelTheme::Desert;
    map.Buttons.push_back({i, {3.0F + 2.0F * static_cast<float>(i), i % 2 == 0 ? 0.5F : -1.0F}, theme});
    if (i > 0) map.Connections.emplace_back(i - 1, i);
  }
  return map;
}

inline LevelsList TestLevelsList(int count) {
  std::vector<std::optional<LevelData>> levels;
  // Every slot is filled, so the ids run from 0 to count - 1 without gaps.
  for (int i = 0; i < count; ++i) levels.push_back(LevelData{"level_" + std::to_string(i) + ".json", {}, 0, {}});
  return LevelsList(WorldType::World1, std::move(levels));
}

// The order of the members matters, as they are built from top to bottom: settings needs the
// folder's path, progress needs settings and levels, physics needs the scene, and events needs the
// scene and touch.
struct LevelSelectFixture : ::testing::Test {
  // Sizes both the level list and the default map of Open, so the two match: ids 0 to 7, each with
  // a button.
  static constexpr int LevelCount = 8;

  progress_testing::TempFolder folder{"level_select"};
  engine::Settings settings{folder.path.string()};
  LevelsList levels = TestLevelsList(LevelCount);
  ProgressManager progress{settings, levels, nullptr};
  FakeGameFlow flow;
  FakeRatingPrompt rating;
  FakeLevelStartPopup popup;
  engine::Touch touch;
  engine::Keys keys;
  engine::Container container;
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::ui::UIEventSystem events{scene, touch};
  engine::Camera* camera = nullptr;
  engine::GameObject* root = nullptr;
  LevelSelectController* controller = nullptr;

  // Only prepares the camera and the bindings. The test calls Open itself, which leaves room to
  // complete levels or set up the fakes before the screen exists.
  void SetUp() override {
    engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.2F);
    camera->SetPixelSize(Screen);
    // Bound under the interface type, so code that asks for a GameFlow receives the fake. The same
    // goes for the two bindings below.
    container.BindInstance<GameFlow>(flow);
    container.BindInstance<RatingPrompt>(rating);
    container.BindInstance<LevelStartPopup>(popup);
    container.BindInstance(levels);
    container.BindInstance(progress);
    container.BindInstance(*camera, "MainCamera");
    container.BindInstance(touch);
    container.BindInstance(keys);
    container.BindInstance(physics);
  }

  // Empties the scene while physics and events still exist. Both are declared after the scene and
  // so are destroyed before it.
  void TearDown() override { scene.Clear(); }

  // Builds the screen from the layout and activates it, as the flow does.
  void Open(const LevelSelectMap& map = ChainMap(LevelCount)) { Adopt(LevelSelectBuilder::Build(map)); }

  // The canvases are laid out before the tree is activated, and one frame then runs so that its
  // first updates are done when the test goes on. A second call points root and controller at the
  // new tree.
  void Adopt(std::unique_ptr<engine::GameObject> tree) {
    root = &container.Instantiate(std::move(tree), scene);
    controller = &LevelSelectBuilder::Controller(*root);
    engine::ui::UISystem::UpdateCanvases(scene, Screen);
    root->SetActive(true);
    Frame();
  }

  void Complete(int levelId, bool time = false, bool challenge = false) {
    progress.CompleteLevel(WorldType::World1, levelId, time, challenge, 10.0F);
  }

  // Input goes first so that the updates of this frame already see it, and the canvases go last so
  // that they reflect what the tweens and late updates moved. Without arguments it is a frame in
  // which no pointer or key event arrives.
  void Frame(std::vector<engine::PointerEvent> pointers = {}, std::vector<engine::KeyEvent> keyEvents = {}) {
    scene.BeginFrame(FrameTime);
    keys.Process(keyEvents);
    touch.Process(pointers, FrameTime);
    scene.RunFixedSteps([this](float dt) { physics.Step(dt); });
    scene.RunUpdate();
    scene.RunRoutines();
    scene.RunTweens();
    scene.RunLateUpdate();
    engine::ui::UISystem::UpdateCanvases(scene, Screen);
    scene.EndFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Seconds of game time, in whole frames.
  void Wait(float seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5F)); }

  // Down, Move and Up share pointer id 1, so they read as one finger. Each runs a whole frame,
  // which makes a Tap two frames long.
  void Down(engine::Vector2 p) { Frame({{engine::PointerEvent::Type::Down, 1, p}}); }
  void Move(engine::Vector2 p) { Frame({{engine::PointerEvent::Type::Move, 1, p}}); }
  void Up(engine::Vector2 p) { Frame({{engine::PointerEvent::Type::Up, 1, p}}); }
  void Tap(engine::Vector2 p) {
    Down(p);
    Up(p);
  }
  // Taps the button where it is on screen now.
  void TapButton(int levelId) {
    // Looked up at the moment of the tap, since the button's place on screen can change. A failed
    // ASSERT leaves only this helper; the calling test carries on.
    std::optional<engine::Vector2> at = controller->ButtonScreenPosition(levelId);
    ASSERT_TRUE(at.has_value()) << "level " << levelId;
    Tap(*at);
  }

  // The button's place in the map, where the cat stands on it.
  engine::Vector2 ButtonPlace(int levelId) const {
    // The screen must be open and the level must have a button. The position is local to the
    // parent, so moving the parent does not change it.
    return controller->FindButton(levelId)->transform().LocalPosition();
  }
};

// Compares the axes separately, so a failure says which one is off.
inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-3F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

}  // namespace game::level_select_testing
