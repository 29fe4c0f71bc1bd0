// A scene for the story's pieces: touch and keys, frames run as the game loop runs them, and a
// folder of story files written by the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "tests/game/level/progress/progress_test_support.h"

namespace game::story_testing {

constexpr double FrameTime = 1.0 / 30.0;

struct StoryScene : ::testing::Test {
  engine::Scene scene;
  engine::Touch touch;
  engine::Keys keys;
  engine::Container container;

  StoryScene() {
    container.BindInstance(scene);
    container.BindInstance(touch);
    container.BindInstance(keys);
  }
  void TearDown() override { scene.Clear(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scene.BeginFrame(FrameTime);
      scene.RunUpdate();
      scene.RunRoutines();
      scene.RunTweens();
      scene.RunLateUpdate();
      scene.EndFrame();
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5)); }
  void Tap() { touch.OnFingerDown.Raise(engine::Finger{}); }
  void Escape() {
    keys.Process({{engine::Key::Escape, true}});
    Frames(1);
    keys.Process({{engine::Key::Escape, false}});
  }
};

// Four panels of a second each over a shipped picture, with a caption key each.
inline std::string ShortSequence(const std::string& backdrop = "star") {
  std::string panel = R"({"duration": 1.0, "caption": "[STORY_INTRO_1]", "backdrop": ")" + backdrop +
                      R"(", "actors": [{"cat": true, "at": [0, 0], "to": [1, 0]}]})";
  return R"({"panels": [)" + panel + "," + panel + "," + panel + "," + panel + "]}";
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace game::story_testing
