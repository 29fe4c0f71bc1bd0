/*
 * Measures frame times by listening to the loop's OnFrameEnd and writes them into the run report.
 * The first frame is kept apart; after it, frames that end while the flow is in transition are
 * gathered into one Change per screen change. The loop is held by reference and the destructor
 * unsubscribes from it, so it must outlive this object. Without a flow only the first frame is
 * measured.
 */
#include "app/frame_timings.h"

#include <algorithm>

#include "app/run_report.h"
#include "app/session_report.h"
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
  // The negative start value means no frame has ended yet; it stays in the report if none does.
  if (_firstFrameMs < 0.0) {
    // Start-up: the window's first frame, the first textures made; measured apart.
    _firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _processStart).count();
    _firstFrameWorkMs = seconds * 1000.0;
    engine::Log::Info("First frame {:.1f} ms after start ({:.1f} ms of work)", _firstFrameMs, _firstFrameWorkMs);
    return;
  }
  if (_flow == nullptr) return;
  // An empty name marks the change still running. ScreenName never returns an empty text, so
  // naming a change closes it.
  bool running = !_changes.empty() && _changes.back().to.empty();
  if (!_flow->Transitioning()) {
    // The first frame after the transition only names the change; its own time is not counted.
    if (running) _changes.back().to = ScreenName(_flow->ActiveScreen());
    return;
  }
  if (!running) _changes.emplace_back();
  double ms = seconds * 1000.0;
  _changes.back().longestFrameMs = std::max(_changes.back().longestFrameMs, ms);
  _longestScreenChangeFrameMs = std::max(_longestScreenChangeFrameMs, ms);
  // For example, 0.040 s is over 1/30 s and is logged as 40.0 ms.
  if (seconds > SlowFrameSeconds)
    engine::Log::Info("Frame {} of a screen change took {:.1f} ms", _loop.FrameIndex() - 1, ms);
}

void FrameTimings::Fill(RunReport& report) const {
  nlohmann::json changes = nlohmann::json::array();
  for (const Change& change : _changes) {
    // One still running at the end is named by the screen it has reached so far.
    std::string to = change.to.empty() && _flow != nullptr ? ScreenName(_flow->ActiveScreen()) : change.to;
    changes.push_back({{"to", to}, {"longestFrameMs", change.longestFrameMs}});
  }
  report.Set("timings", {{"firstFrameMs", _firstFrameMs},
                         {"firstFrameWorkMs", _firstFrameWorkMs},
                         {"longestScreenChangeFrameMs", _longestScreenChangeFrameMs},
                         {"screenChanges", std::move(changes)}});
  engine::Log::Info("Longest frame of a screen change: {:.1f} ms", _longestScreenChangeFrameMs);
}

}  // namespace app
