// The world with its own simulation thread; run under ThreadSanitizer with ./test --preset tsan.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// CreateWorld is left to the test, because it starts the thread: listeners have to be added before
// it. The world is declared after the renderer, so it is destroyed first, and the renderer it
// points at outlives the thread.
struct ThreadedWorld {
  ThreadedWorld() {
    renderer.SetOutputRect({0.0F, 0.0F, 3.2F, 3.2F});
    world.SetWorldSize(64, 64);
    world.SetRenderer(&renderer);
  }
  // The count is a total since the world was created, not a number of further ticks, so callers
  // that want more must add to a reading. It polls every 2 ms and returns false at the timeout, so
  // a stuck thread fails the test instead of hanging it.
  bool WaitForTicks(uint32_t count, std::chrono::milliseconds timeout = 5000ms) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (world.TickCount() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  SandRenderer renderer;
  SandWorldPro world;
};

// The listener can run on the simulation thread while the test reads, so the mutex guards the list
// on both sides. It captures this and must be removed before the members go. Declare the capture
// before the world, so that the thread has ended by then.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetQuiet(true);
    _id = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
      std::lock_guard lock(_mutex);
      if (level == engine::LogLevel::Error) _errors.push_back(line);
    });
  }
  ~LogCapture() {
    engine::Log::RemoveListener(_id);
    engine::Log::SetQuiet(false);
  }
  std::vector<std::string> Errors() {
    std::lock_guard lock(_mutex);
    return _errors;
  }

 private:
  int _id;
  std::mutex _mutex;
  std::vector<std::string> _errors;
};

TEST(SandThread, MainThreadEditsUnderTheLockWhileTheThreadTicks) {
  auto w = std::make_unique<ThreadedWorld>();
  SandWorldPro& world = w->world;
  SandExtensions extensions;
  extensions.SetSandWorld(&world);
  engine::Image crack(5, 5, engine::Color32{20, 10, 5, 255});
  extensions.SetCrackTexture(crack);
  world.CreateWorld();
  engine::Random random(5);
  const GrainType kinds[] = {GrainType::Normal, GrainType::Water, GrainType::Lava, GrainType::Acid, GrainType::Pinned};
  auto end = std::chrono::steady_clock::now() + 2500ms;
  int round = 0;
  int unlockedTaken = 0;
  while (std::chrono::steady_clock::now() < end) {
    ++round;
    for (int i = 0; i < 200; ++i)
      world.CreateGrain(random.Range(0, 64), random.Range(20, 64), {0.5F, 0.4F, 0.3F, 1.0F}, true,
                        kinds[random.Range(0, 5)]);
    if (round % 3 == 0) world.Impulse(random.Range(0, 64), random.Range(0, 64), 0.6F);
    if (round % 5 == 0) extensions.ImpulseWithBurn(random.Range(0, 64), random.Range(0, 64), 0.8F);
    {
      // One lock covers the lookup, the check and the removal. Without it a tick could move a
      // grain away between Taken and RemoveGrain.
      std::scoped_lock lock(SandWorldPro::syncLock);
      for (Cell* cell : world.GetCellsInRange(32, 10, 4))
        if (cell->Taken() && cell->Grain()->Erasable()) cell->RemoveGrain();
    }
    if (round % 40 == 0) world.ClearMap();
    // The pouring tool's free-cell test reads without the lock.
    for (Cell* cell : world.GetCellsInRange(10, 40, 3)) unlockedTaken += cell->Taken() ? 1 : 0;
    w->renderer.Paint();
    std::this_thread::sleep_for(3ms);
  }
  EXPECT_GT(world.TickCount(), 50U);
  EXPECT_GE(unlockedTaken, 0);
  w.reset();  // joins the thread
}

TEST(SandThread, ThrowingTickIsLoggedAndTheThreadGoesOn) {
  LogCapture log;
  ThreadedWorld w;
  std::atomic<int> calls{0};
  // The callback runs on the simulation thread, so the counter is atomic. Only the call that makes
  // it exactly 3 throws, hence the single error expected below.
  w.world.SimulationTickEvent.Add([&] {
    if (++calls == 3) throw std::runtime_error("tick failure for test");
  });
  w.world.CreateWorld();
  ASSERT_TRUE(w.WaitForTicks(10));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"tick failure for test"});
  // Failing to get the lock proves nothing, as a tick may be holding it just then. In that case
  // two more ticks, up to 12, show that it is still being passed on.
  std::unique_lock lock(SandWorldPro::syncLock, std::try_to_lock);
  EXPECT_TRUE(lock.owns_lock() || w.WaitForTicks(12)) << "the lock was released after the failure";
}

TEST(SandThread, PauseStopsTheClockAndResumeRestartsIt) {
  auto w = std::make_unique<ThreadedWorld>();
  w->world.CreateWorld();
  ASSERT_TRUE(w->WaitForTicks(3));
  w->world.SetPaused(true);
  std::this_thread::sleep_for(80ms);  // the tick in progress finishes
  uint32_t paused = w->world.TickCount();
  float timer = w->world.ThreadTimer();
  std::this_thread::sleep_for(120ms);
  EXPECT_EQ(w->world.TickCount(), paused);
  // The exact comparison of floats is meant: a paused clock must add nothing.
  EXPECT_EQ(w->world.ThreadTimer(), timer);
  w->world.CreateGrain(3, 3, {0.5F, 0.5F, 0.5F, 1.0F}, false, GrainType::Normal) ;
  w->world.SetPaused(false);
  EXPECT_TRUE(w->WaitForTicks(paused + 3));
  w->world.SetPaused(true);
  auto start = std::chrono::steady_clock::now();
  w.reset();  // a paused world still ends its thread
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
}

TEST(SandThread, LockstepTickIsRefusedWhileTheThreadRuns) {
  ThreadedWorld w;
  w.world.CreateWorld();
  EXPECT_TRUE(w.world.ThreadRunning());
  // The thread already drives this world, so a second source of ticks is refused with an
  // exception.
  EXPECT_THROW(w.world.Tick(), std::logic_error);
}

}  // namespace
}  // namespace game
