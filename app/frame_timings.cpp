#include "app/frame_timings.h"

#include <algorithm>

#include "app/run_report.h"
#include "engine/core/log.h"
#include "engine/loop/game_loop.h"
#include "game/shell/flow/game_flow_controller.h"

namespace app {

FrameTimings::FrameTimings(std::chrono::steady_clock::time_point processStart, engine::GameLoop& loop,
                           const game::GameFlowController* flow)
    : _processStart(processStart), _loop(loop), _flow(flow) {
  _loop.OnFrameEnd.Add(this, &FrameTimings::OnFrameEnd);
}

FrameTimings::~FrameTimings() { _loop.OnFrameEnd.Remove(this, &FrameTimings::OnFrameEnd); }

void FrameTimings::OnFrameEnd(double seconds) {
  if (_firstFrameMs < 0.0) {
    // Start-up: the window's first frame, the first textures made; measured apart.
    _firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _processStart).count();
    _firstFrameWorkMs = seconds * 1000.0;
    engine::Log::Info("First frame {:.1f} ms after start ({:.1f} ms of work)", _firstFrameMs, _firstFrameWorkMs);
    return;
  }
  if (_flow != nullptr && _flow->Transitioning())
  {
    _longestScreenChangeFrameMs = std::max(_longestScreenChangeFrameMs, seconds * 1000.0);
    if (seconds > SlowFrameSeconds)
      engine::Log::Info("Frame {} of a screen change took {:.1f} ms", _loop.FrameIndex() - 1, seconds * 1000.0);
  }
}

void FrameTimings::Fill(RunReport& report) const {
  report.Set("timings", {{"firstFrameMs", _firstFrameMs},
                         {"firstFrameWorkMs", _firstFrameWorkMs},
                         {"longestScreenChangeFrameMs", _longestScreenChangeFrameMs}});
  engine::Log::Info("Longest frame of a screen change: {:.1f} ms", _longestScreenChangeFrameMs);
}

}  // namespace app
