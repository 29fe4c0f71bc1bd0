// Which ends of a try count as failures, and when the hint becomes due.
#include "game/hints/failed_tries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using End = FailedTries::RunEnd;

// A step of play: a start, a time-out noticed mid-run, or an end of the run.
struct Step {
  // The end matters only for EndRun. The other kinds carry the default, which the test loop does
  // not read.
  enum Kind { Start, TimeOut, EndRun } kind;
  End end = End::Stopped;
};

constexpr Step Start{Step::Start};
constexpr Step TimeOut{Step::TimeOut};
constexpr Step EndBy(End end) { return {Step::EndRun, end}; }

struct Case {
  std::string name;
  std::vector<Step> steps;
  int failed;
};

// A try counts at most once, and only if a run was started. In "a time-out then its stop" the
// time-out makes the count 1, and the stop finds no run left to fail, so it stays 1.
TEST(FailedTries, CountsWhatEndsARunWithoutTheGoal) {
  const std::vector<Case> cases = {
      {"a stop after a start", {Start, EndBy(End::Stopped)}, 1},
      {"a restart after a start", {Start, EndBy(End::Restarted)}, 1},
      {"a time-out", {Start, TimeOut}, 1},
      {"a time-out then its stop is one try", {Start, TimeOut, EndBy(End::Stopped)}, 1},
      {"a time-out noticed twice", {Start, TimeOut, TimeOut}, 1},
      {"an undo before any start", {EndBy(End::Stopped)}, 0},
      {"a restart before any start", {EndBy(End::Restarted)}, 0},
      {"an undo after the stop", {Start, EndBy(End::Stopped), EndBy(End::Stopped)}, 1},
      {"leaving for the map mid-run", {Start, EndBy(End::LeftLevel)}, 0},
      {"reaching the goal", {Start, EndBy(End::Completed)}, 0},
      {"three stopped runs", {Start, EndBy(End::Stopped), Start, EndBy(End::Stopped), Start, EndBy(End::Stopped)}, 3},
      {"a time-out before a start", {TimeOut, Start, EndBy(End::Completed)}, 0},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh tracker, so no row depends on those before it.
    FailedTries tries;
    for (const Step& step : c.steps) {
      if (step.kind == Step::Start) tries.RunStarted(3);
      if (step.kind == Step::TimeOut) tries.TimedOut(3);
      if (step.kind == Step::EndRun) tries.RunEnded(3, step.end);
    }
    EXPECT_EQ(tries.Count(3), c.failed) << c.name;
    EXPECT_EQ(tries.Count(4), 0) << c.name << ": another level's count";
  }
}

TEST(FailedTries, HintIsDueFromTheThirdFailureAndStartsAgainAfterAReset) {
  FailedTries tries;
  // The hint is checked before each failure is added. With a limit of 3 it must be off after 0, 1
  // and 2 failures and on after the third.
  for (int i = 0; i < FailedTries::HintAfter; ++i) {
    EXPECT_FALSE(tries.HintDue(3)) << "after " << i << " failures";
    tries.RunStarted(3);
    // Stops and restarts alternate, to show that both feed the same count.
    tries.RunEnded(3, i % 2 == 0 ? End::Stopped : End::Restarted);
  }
  EXPECT_TRUE(tries.HintDue(3));
  EXPECT_FALSE(tries.HintDue(2));
  tries.Reset(3);
  EXPECT_FALSE(tries.HintDue(3));
  EXPECT_EQ(tries.Count(3), 0);
}

}  // namespace
}  // namespace game
