// How long the player waits: from the process's start to the first frame on screen, and the
// longest frame while the flow changes screen (a hitch there shows as a stutter in the fade).
#pragma once

#include <chrono>

namespace engine {
class GameLoop;
}
namespace game {
class GameFlowController;
}

namespace app {

class RunReport;

class FrameTimings {
 public:
  // Longer than a frame at 30 frames a second: the player sees the fade stutter.
  static constexpr double SlowFrameSeconds = 1.0 / 30.0;

  FrameTimings(std::chrono::steady_clock::time_point processStart, engine::GameLoop& loop,
               const game::GameFlowController* flow);
  ~FrameTimings();
  FrameTimings(const FrameTimings&) = delete;
  FrameTimings& operator=(const FrameTimings&) = delete;

  // "timings": "firstFrameMs" (from the process's start to the end of its first frame),
  // "firstFrameWorkMs" (that frame's own work) and "longestScreenChangeFrameMs" (every later frame
  // of a change of screen); wall-clock, so they differ between otherwise identical runs.
  void Fill(RunReport& report) const;

 private:
  void OnFrameEnd(double seconds);

  std::chrono::steady_clock::time_point _processStart;
  engine::GameLoop& _loop;
  const game::GameFlowController* _flow;
  double _firstFrameMs = -1.0;
  double _firstFrameWorkMs = 0.0;
  double _longestScreenChangeFrameMs = 0.0;
};

}  // namespace app
