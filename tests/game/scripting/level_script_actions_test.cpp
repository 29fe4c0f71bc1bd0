/*
 * Replays short JSON action scripts and checks the pointer events they turn into. The fixture
 * binds a camera and registers the level's action expanders; Play then parses a script, steps a
 * player through the frames and returns the pointer events in order. World points are checked
 * against the camera, buttons against their rectangle on the screen, and malformed actions by the
 * text of the exception.
 */
#include "game/scripting/level_script_actions.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/action_script_player.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace game {
namespace {

struct LevelScriptActionsTest : ::testing::Test {
  engine::Scene scene;
  engine::Container container;
  engine::Camera* camera = nullptr;
  engine::ActionExpanders expanders;

  void SetUp() override {
    camera = &scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.0F);
    // Fixes the screen that world points are mapped to; the world's origin then lands on its
    // middle, (640, 296).
    camera->SetPixelSize({1280, 592});
    container.BindInstance(*camera, "MainCamera");
    LevelScriptActions::Register(expanders, container, scene);
  }
  // Wraps the given actions in a script named s.json, the name that errors quote. Frames 0 to the
  // given number, both included, are played in ascending order and their pointer events pile up in
  // one list; key events are dropped. An ActionScriptError passes through to the caller.
  std::vector<engine::PointerEvent> Play(const std::string& actions, long long frames) {
    engine::ActionScriptPlayer player(engine::ActionScript::Parse(R"({"actions": [)" + actions + "]}", "s.json"), expanders);
    std::vector<engine::PointerEvent> pointers;
    std::vector<engine::KeyEvent> keys;
    for (long long f = 0; f <= frames; ++f) player.EventsForFrame(f, pointers, keys);
    return pointers;
  }
};

TEST_F(LevelScriptActionsTest, WorldPointsBecomeScreenPointsAndDragsMoveEveryFrame) {
  auto events = Play(R"({"frame": 2, "drag": {"from": [0, 0], "to": [4, 2], "frames": 4}})", 10);
  ASSERT_EQ(events.size(), 6U) << "down, four moves, up";
  EXPECT_EQ(events.front().type, engine::PointerEvent::Type::Down);
  EXPECT_NEAR(events.front().screenPosition.x, 640.0F, 0.5F);
  EXPECT_NEAR(events.front().screenPosition.y, 296.0F, 0.5F);
  engine::Vector2 end = camera->WorldToScreenPoint({4.0F, 2.0F});
  // Index 4 is the last of the four moves: 0 is the press, 1 to 4 are the moves and 5 is the lift.
  EXPECT_NEAR(events[4].screenPosition.x, end.x, 0.5F);
  EXPECT_EQ(events.back().type, engine::PointerEvent::Type::Up);
  EXPECT_NEAR(events.back().screenPosition.x, end.x, 0.5F) << "lifted where it ended";
}

TEST_F(LevelScriptActionsTest, ButtonsAreFoundByNameWhereTheyAreWhenPressed) {
  auto canvas = engine::ui::NewCanvas("Interface");
  // The object's name comes from the same helper that the actions rely on, which adds a suffix:
  // the error for "Missing" below speaks of "Missing Button".
  engine::ui::RectTransform& button = engine::ui::CreateElement(*canvas, LevelScriptActions::ButtonObjectName("Start"));
  engine::ui::Place(button, {1.0F, 0.0F}, {-60.0F, 60.0F}, {80.0F, 80.0F});
  // Ownership of the tree passes to the scene, but the objects stay where they are, so the button
  // reference can still be used below.
  scene.Add(std::move(canvas));
  auto events = Play(R"({"frame": 1, "button": "Start"})", 3);
  ASSERT_EQ(events.size(), 2U);
  EXPECT_TRUE(button.ContainsScreenPoint(events[0].screenPosition));
  EXPECT_EQ(events[1].type, engine::PointerEvent::Type::Up);
  // A button that is not there stops the replay with its name.
  try {
    Play(R"({"frame": 1, "button": "Missing"})", 3);
    // Reached only when nothing was thrown; without it, a replay that ignored the missing button
    // would pass.
    ADD_FAILURE() << "pressed a missing button";
  } catch (const engine::ActionScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("Missing Button"), std::string::npos) << e.what();
  }
}

TEST_F(LevelScriptActionsTest, MalformedActionsAreRefusedNamingTheField) {
  struct Case {
    const char* action;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"frame": 1, "select": "Laser"})", "must name a tool"},
      {R"({"frame": 1, "tap": [1]})", "\"tap\" must be a world point"},
      {R"({"frame": 1, "pour": {"at": [1, 1]}})", "needs \"frames\""},
      {R"({"frame": 1, "press": {"at": [1, 1], "frames": 0}})", "\"frames\" must be a whole number"},
      {R"({"frame": 1, "drag": {"from": [1, 1], "frames": 3}})", "needs \"to\""},
      {R"({"frame": 1, "button": 3})", "must name a button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    try {
      // Frames 0 to 2 include the action's frame 1, so a refusal is caught here whether it comes
      // from parsing or from playing.
      Play(c.action, 2);
      ADD_FAILURE() << "accepted";
    } catch (const engine::ActionScriptError& e) {
      std::string message = e.what();
      // Actions are counted from zero, so the single one in the script is action 0.
      EXPECT_NE(message.find("s.json: action 0"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace game
