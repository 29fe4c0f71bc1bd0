/*
 * Drives coroutines through a real scene and checks when they resume, what they wait for and when
 * they end. StartRoutine runs a routine up to its first wait, and each RunFrame then gives the
 * waiting ones a chance to continue. The tests watch progress through a trace or counters, and the
 * scene's routine count shows whether finished or stopped routines were dropped.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

constexpr double Frame = 1.0 / 30.0;

class Host : public Component {};

struct RoutineTest : ::testing::Test {
  Scene scene;
  // The member order matters: the object is created in the scene and the host on the object, so
  // scene must be initialised first.
  GameObject& object = scene.CreateObject("host");
  Host& host = object.AddComponent<Host>();
  std::vector<std::string> trace;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(Frame);
  }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
  // The trace is passed as a parameter rather than captured. The lambda object is gone once this
  // statement ends, while the coroutine frame keeps its parameters, so a capture would dangle
  // after the first wait.
  host.StartRoutine([](std::vector<std::string>& t) -> Routine {
    t.push_back("start");
    co_await NextFrame();
    t.push_back("second");
    co_await NextFrame();
    t.push_back("third");
  }(trace));
  EXPECT_EQ(trace, std::vector<std::string>{"start"});
  Frames(1);
  EXPECT_EQ(trace.size(), 2U);
  Frames(5);
  EXPECT_EQ(trace.size(), 3U);
  EXPECT_EQ(scene.routines().Count(), 0U);
}

TEST_F(RoutineTest, ARoutineThatEndsBeforeItsFirstWaitGivesAHandleAndLeavesNothing) {
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 3; ++i)
    handles.push_back(host.StartRoutine([](std::vector<std::string>& t) -> Routine {
      t.push_back("ran");
      co_return;
    }(trace)));
  EXPECT_EQ(trace.size(), 3U);
  // Handles stay distinct even though no two of these routines were alive at the same time.
  EXPECT_NE(handles[0], handles[1]) << "each start has its own handle, though the routine is gone";
  EXPECT_EQ(scene.routines().Count(), 0U);
  // Stopping a routine that has already ended must do nothing.
  host.StopRoutine(handles[0]);
  Frames(1);
}

TEST_F(RoutineTest, GameTimeWaitFollowsTimeScaleButRealtimeDoesNot) {
  bool game = false;
  bool real = false;
  host.StartRoutine([](bool& done) -> Routine {
    co_await WaitForSeconds(0.5);
    done = true;
  }(game));
  host.StartRoutine([](bool& done) -> Routine {
    co_await WaitForSecondsRealtime(0.5);
    done = true;
  }(real));
  scene.time().timeScale = 0.5F;
  Frames(16);  // 0.53 s real, 0.27 s game
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Frames(15);  // 0.52 s game
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, ZeroSecondWaitStillYieldsAFrame) {
  int steps = 0;
  host.StartRoutine([](int& s) -> Routine {
    for (;;) {
      ++s;
      co_await WaitForSeconds(0);
    }
  }(steps));
  Frames(3);
  // One step at the start plus one for each of the three frames. A zero wait that didn't yield
  // would loop forever.
  EXPECT_EQ(steps, 4);
}

Routine Child(std::vector<std::string>& t) {
  t.push_back("child begins");
  co_await NextFrame();
  t.push_back("child ends");
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeParentGoesOn) {
  host.StartRoutine([](std::vector<std::string>& t) -> Routine {
    t.push_back("parent");
    co_await Child(t);
    t.push_back("parent again");
    // The trace stays far below ten entries, so the parent is still waiting when the test ends.
    co_await WaitUntil([&t] { return t.size() > 10; });
  }(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent", "child begins"}));
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"parent", "child begins", "child ends", "parent again"}));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
  int value = 0;
  bool done = false;
  host.StartRoutine([](int& v, bool& d) -> Routine {
    co_await WaitUntil([&v] { return v == 3; });
    d = true;
  }(value, done));
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    EXPECT_FALSE(done);
    ++value;
  }
  // The third check still saw 2, and the value became 3 after it, so this fourth frame is the
  // first to see the condition hold.
  Frames(1);
  EXPECT_TRUE(done);
}

// Lives in the coroutine frame, so its destructor shows that the frame was really released and not
// just left suspended.
struct Guard {
  bool& destroyed;
  ~Guard() { destroyed = true; }
};

TEST_F(RoutineTest, EndsWhenOwnerIsDeactivatedOrDestroyed) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    GameObject& owner = scene.CreateObject("owner");
    Host& h = owner.AddComponent<Host>();
    bool frameReleased = false;
    int steps = 0;
    h.StartRoutine([](bool& released, int& s) -> Routine {
      Guard g{released};
      for (;;) {
        ++s;
        co_await NextFrame();
      }
    }(frameReleased, steps));
    Frames(2);
    if (destroy)
      scene.Destroy(owner);
    else
      owner.SetActive(false);
    Frames(3);
    // One step at the start and two from the frames before the owner went away; the three frames
    // after it add none.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(frameReleased);
  }
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerStopsSafely) {
  int after = 0;
  host.StartRoutine([](GameObject& o, int& a) -> Routine {
    co_await NextFrame();
    o.SetActive(false);
    co_await NextFrame();
    ++a;
  }(object, after));
  Frames(4);
  EXPECT_EQ(after, 0);
  // The routine is dropped although it was itself running when its owner was switched off.
  EXPECT_EQ(scene.routines().Count(), 0U);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  host.StartRoutine([]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }());
  Frames(2);
  EXPECT_EQ(scene.routines().Count(), 0U);
}

}  // namespace
}  // namespace engine
