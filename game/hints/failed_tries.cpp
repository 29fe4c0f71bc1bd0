/*
 * Keeps one entry per level id, holding its failure total and two flags for the current run.
 * RunStarted opens a run, TimedOut may count it early, and RunEnded closes it, adding a failure
 * only if none was counted yet.
 */
#include "game/hints/failed_tries.h"

namespace game {

void FailedTries::RunStarted(int32_t levelId) {
  // A start while a run is still open replaces that run without counting a failure.
  Level& level = _levels[levelId];
  level.running = true;
  level.runCounted = false;
}

void FailedTries::TimedOut(int32_t levelId) {
  Level& level = _levels[levelId];
  if (!level.running || level.runCounted) return;
  ++level.failed;
  level.runCounted = true;
}

void FailedTries::RunEnded(int32_t levelId, RunEnd end) {
  auto found = _levels.find(levelId);
  if (found == _levels.end() || !found->second.running) return;
  Level& level = found->second;
  level.running = false;
  bool failed = end == RunEnd::Stopped || end == RunEnd::Restarted || end == RunEnd::TimedOut;
  if (failed && !level.runCounted) ++level.failed;
  level.runCounted = false;
}

int FailedTries::Count(int32_t levelId) const {
  auto found = _levels.find(levelId);
  return found == _levels.end() ? 0 : found->second.failed;
}

bool FailedTries::Running(int32_t levelId) const {
  auto found = _levels.find(levelId);
  return found != _levels.end() && found->second.running;
}

// Erasing drops the running flag too, so a RunEnded that follows finds no entry and counts
// nothing.
void FailedTries::Reset(int32_t levelId) { _levels.erase(levelId); }

}  // namespace game
