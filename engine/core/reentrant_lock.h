// A re-entrant mutex that knows which thread holds it, so a function whose contract is "the caller
// holds the lock" can check it (debug builds abort on a caller that does not) and clang's
// -Wthread-safety can follow it. It meets Lockable: std::scoped_lock and std::unique_lock work,
// but only Guard tells the analysis that the lock is held.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/thread_annotations.h"

namespace engine {

class SANDCAT_CAPABILITY("mutex") ReentrantLock {
 public:
  // The name goes into the message of a failed AssertHeld.
  explicit ReentrantLock(const char* name) : _name(name) {}
  ReentrantLock(const ReentrantLock&) = delete;
  ReentrantLock& operator=(const ReentrantLock&) = delete;

  void lock() SANDCAT_ACQUIRE() {
    _mutex.lock();
    if (_depth++ == 0) _owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  }
  bool try_lock() SANDCAT_TRY_ACQUIRE(true) {
    if (!_mutex.try_lock()) return false;
    if (_depth++ == 0) _owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return true;
  }
  void unlock() SANDCAT_RELEASE() {
    if (--_depth == 0) _owner.store(std::thread::id(), std::memory_order_relaxed);
    _mutex.unlock();
  }

  // Only the holder ever stores its own id, and it clears it before letting go, so a thread
  // reads its own id here exactly while it holds the lock.
  bool HeldByThisThread() const { return _owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

  // Debug builds abort, naming the lock, when the calling thread does not hold it; release builds
  // check nothing. Either way the analysis takes the lock as held from here on.
  void AssertHeld() const SANDCAT_ASSERT_CAPABILITY(this) {
#ifndef NDEBUG
    if (!HeldByThisThread()) FailNotHeld();
#endif
  }

  // Holds the lock for a scope, visibly to the analysis.
  class SANDCAT_SCOPED_CAPABILITY Guard {
   public:
    explicit Guard(ReentrantLock& lock) SANDCAT_ACQUIRE(lock) : _lock(lock) { _lock.lock(); }
    ~Guard() SANDCAT_RELEASE() { _lock.unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    ReentrantLock& _lock;
  };

 private:
  [[noreturn]] void FailNotHeld() const;

  const char* _name;
  std::recursive_mutex _mutex;
  std::atomic<std::thread::id> _owner{};
  int _depth = 0;  // touched only by the holder
};

}  // namespace engine
