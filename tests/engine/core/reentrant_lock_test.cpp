// The lock that knows its holder: ownership through nesting, other threads, and the debug check.
#include "engine/core/reentrant_lock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace engine {
namespace {

bool HeldOnAnotherThread(const ReentrantLock& lock) {
  // Starts as true, so a false result must have come from the other thread. The join makes the
  // value ready to read.
  bool held = true;
  std::thread([&] { held = lock.HeldByThisThread(); }).join();
  return held;
}

TEST(ReentrantLock, KnowsItsHolderThroughNestedLocking) {
  ReentrantLock lock("testLock");
  EXPECT_FALSE(lock.HeldByThisThread());
  {
    ReentrantLock::Guard outer(lock);
    EXPECT_TRUE(lock.HeldByThisThread());
    EXPECT_FALSE(HeldOnAnotherThread(lock));
    {
      // The same thread locks a second time. A plain mutex would not allow this, and releasing the
      // inner hold must not give up the outer one.
      std::scoped_lock inner(lock);
      EXPECT_TRUE(lock.HeldByThisThread());
    }
    EXPECT_TRUE(lock.HeldByThisThread()) << "the outer hold outlives the inner one";
  }
  EXPECT_FALSE(lock.HeldByThisThread());
}

TEST(ReentrantLock, AnotherThreadCannotTakeItWhileHeld) {
  ReentrantLock lock("testLock");
  std::unique_lock held(lock);
  bool taken = true;
  std::thread([&] { taken = lock.try_lock(); }).join();
  EXPECT_FALSE(taken);
  held.unlock();
  bool heldThere = false;
  std::thread([&] {
    if (!lock.try_lock()) return;
    heldThere = lock.HeldByThisThread();
    // The thread that took the lock also releases it, because the hold belongs to the thread and
    // would not pass to the test's own.
    lock.unlock();
  }).join();
  EXPECT_TRUE(heldThere) << "free again, another thread takes it";
  EXPECT_FALSE(lock.HeldByThisThread());
}

TEST(ReentrantLockDeathTest, AssertHeldStopsADebugBuildWhenTheCallerDoesNotHoldIt) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled into debug builds only";
#else
  ReentrantLock lock("testLock");
  // The statement runs in a child process, so the abort doesn't end the test run, and the message
  // must contain the lock's name.
  EXPECT_DEATH(lock.AssertHeld(), "testLock is not held by this thread");
  // Held, but by another thread: still the caller's fault.
  EXPECT_DEATH(
      {
        ReentrantLock::Guard guard(lock);
        std::thread([&] { lock.AssertHeld(); }).join();
      },
      "testLock is not held by this thread");
  ReentrantLock::Guard guard(lock);
  // The counterpart to the two deaths: the holder passes the check and execution simply goes on.
  lock.AssertHeld();
#endif
}

}  // namespace
}  // namespace engine
