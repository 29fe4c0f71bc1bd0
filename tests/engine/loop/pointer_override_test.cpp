// The pointer override: while it is set, its presses are the only ones, counted in its own frames.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/action_script.h"
#include "engine/input/action_script_player.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/loop/game_loop.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

// Touch and keys are declared before the loop that takes them, so they are built before it and
// outlive it.
struct PointerOverrideTest : ::testing::Test {
  Platform platform{{true, 64, 32, "override"}};
  Touch touch;
  Keys keys;
  Scene scene;
  GameLoop loop{platform, scene, touch, keys};
  // Where each finger went down, and in which frame.
  std::vector<std::pair<long long, Vector2>> downs;

  void SetUp() override {
    touch.OnFingerDown.Add([this](const Finger& f) { downs.emplace_back(loop.FrameIndex(), f.ScreenPosition); });
  }
  // The loop keeps its frame index between calls, so successive runs continue one timeline.
  void Run(long long frames) {
    LoopOptions options;
    options.lockstep = true;
    options.frames = frames;
    options.drawEveryFrame = false;
    loop.Run(options);
  }
  static ActionScript Script(const char* text) { return ActionScript::Parse(text, "test"); }
};

TEST_F(PointerOverrideTest, StandsInForTheReplayWhileSetAndCountsItsOwnFrames) {
  ActionScriptPlayer replay(Script(R"({"actions": [
      {"frame": 1, "down": [10, 10]}, {"frame": 2, "up": true},
      {"frame": 7, "down": [30, 30]}, {"frame": 8, "up": true}]})"));
  // Set after loop frame 0, this script's frame 0 is loop frame 1; its press at 1 lands in loop
  // frame 2 and its release at 3 in loop frame 4.
  ActionScriptPlayer ghost(Script(R"({"actions": [{"frame": 1, "down": [50, 20]}, {"frame": 3, "up": true}]})"));
  loop.SetReplay(&replay);
  Run(1);
  loop.SetPointerOverride(&ghost);
  // Covers loop frames 1 to 4, which hold the replay's first press and release.
  Run(4);
  EXPECT_EQ(loop.PointerOverrideFrame(), 4);
  loop.SetPointerOverride(nullptr);
  // Covers loop frames 5 to 9, so the replay's second press at frame 7 is heard under its own
  // number.
  Run(5);
  ASSERT_EQ(downs.size(), 2U) << "the replay's press during the override is dropped";
  EXPECT_EQ(downs[0].first, 2) << "the override's frame 1 is the frame after it was set";
  EXPECT_EQ(downs[0].second.x, 50.0F);
  EXPECT_EQ(downs[1].first, 7) << "the replay goes on where it stands once the override is gone";
  EXPECT_EQ(downs[1].second.x, 30.0F);
  EXPECT_TRUE(touch.Fingers().empty() || touch.Fingers().front().Up) << "no press is left hanging";
}

}  // namespace
}  // namespace engine
