// A manual-reset event: while reset, Wait blocks; Set releases every waiter until the next Reset.
#pragma once

#include <condition_variable>
#include <mutex>

namespace game {

class ThreadGate {
 public:
  explicit ThreadGate(bool signalled) : _signalled(signalled) {}

  void Set() {
    {
      std::lock_guard lock(_mutex);
      _signalled = true;
    }
    _changed.notify_all();
  }
  void Reset() {
    std::lock_guard lock(_mutex);
    _signalled = false;
  }
  void Wait() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _signalled; });
  }
  bool IsSet() const {
    std::lock_guard lock(_mutex);
    return _signalled;
  }

 private:
  mutable std::mutex _mutex;
  std::condition_variable _changed;
  bool _signalled;
};

}  // namespace game
