// How long the player waits: from the process's start to the first frame on screen, and the
// longest frame while the flow changes screen (a hitch there shows as a stutter in the fade).
#pragma once

#include <chrono>
#include <string>
#include <vector>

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
  // "firstFrameWorkMs" (that frame's own work), "longestScreenChangeFrameMs" (every later frame
  // of a change of screen) and "screenChanges", each change's screen and longest frame in order
  // ({"to": "map", "longestFrameMs": 21.5}); wall-clock, so they differ between identical runs.
  void Fill(RunReport& report) const;

 private:
  void OnFrameEnd(double seconds);

  std::chrono::steady_clock::time_point _processStart;
  engine::GameLoop& _loop;
  const game::GameFlowController* _flow;
  double _firstFrameMs = -1.0;
  double _firstFrameWorkMs = 0.0;
  double _longestScreenChangeFrameMs = 0.0;
  struct Change {
    std::string to;  // empty while it runs
    double longestFrameMs = 0.0;
  };
  std::vector<Change> _changes;
};

}  // namespace app
