// Counts each level's failed tries, the measure by which a hint is offered. A try is one run of
// the simulation, from the start button until it ends; it fails when it ends without reaching the
// goal because the player stopped it, restarted the level or let the time run out. A try counts
// once, however it then ends (a time-out and the stop that follows are one failure).
//
// What does not count: anything before a start (undoing placed tools, restarting a level not yet
// started), a run that reaches the goal, and leaving for the map mid-run, which is giving up the
// level for now rather than failing it.
#pragma once

#include <cstdint>
#include <map>

namespace game {

class FailedTries {
 public:
  // The failed tries after which a level offers its hint.
  static constexpr int HintAfter = 3;

  enum class RunEnd { Stopped, Restarted, TimedOut, Completed, LeftLevel };

  void RunStarted(int32_t levelId);
  // Ignored when no run of that level is going on.
  void RunEnded(int32_t levelId, RunEnd end);
  // A time-out is noticed while the run goes on: the try has failed, the run has not ended.
  void TimedOut(int32_t levelId);

  int Count(int32_t levelId) const;
  bool HintDue(int32_t levelId) const { return Count(levelId) >= HintAfter; }
  bool Running(int32_t levelId) const;
  // After a hint the count starts again, so it is offered anew only after three more failures.
  void Reset(int32_t levelId);

 private:
  struct Level {
    int failed = 0;
    bool running = false;
    // This run has already counted (it timed out).
    bool runCounted = false;
  };
  std::map<int32_t, Level> _levels;
};

}  // namespace game
