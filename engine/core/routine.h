// Routines: C++20 coroutines that span frames, owned by a component and stepped by the scene.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Time;

struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, Nested };
  RoutineWait() = default;
  explicit RoutineWait(Kind k, double s = 0.0, std::function<bool()> p = {})
      : kind(k), seconds(s), predicate(std::move(p)) {}

  Kind kind = Kind::None;
  double seconds = 0.0;
  std::function<bool()> predicate;
  // Set by the runner when the wait begins.
  bool armed = false;
  double deadline = 0.0;
  long long armedFrame = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> nested;  // owned while awaited
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
    ~promise_type() {
      if (nested) nested.destroy();
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

  // `co_await Other()` runs the nested routine to its end before going on.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle parent) noexcept {
      parent.promise().wait = RoutineWait{RoutineWait::Kind::Nested};
      parent.promise().nested = child;
    }
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

 private:
  Handle _handle;
};

// Awaitables. Every wait lasts at least until the next frame.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame}}; }
// Game time: slowed and stopped by the time scale.
inline RoutineAwaiter WaitForSeconds(double seconds) {
  return {RoutineWait{RoutineWait::Kind::GameSeconds, seconds}};
}
inline RoutineAwaiter WaitForSecondsRealtime(double seconds) {
  return {RoutineWait{RoutineWait::Kind::RealSeconds, seconds}};
}
// Checked once per frame, after the frame updates.
inline RoutineAwaiter WaitUntil(std::function<bool()> predicate) {
  return {RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(predicate)}};
}

using RoutineHandle = unsigned long long;

class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : _time(time) {}
  ~RoutineRunner();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  void StopAllOwnedBy(const std::function<bool(const Component*)>& matches);
  // Resumes every routine whose wait is over.
  void Step();
  size_t Count() const;

 private:
  struct Entry {
    RoutineHandle id;
    Component* owner;
    std::vector<Routine::Handle> stack;  // outermost first
    bool stopped = false;
  };

  void Advance(Entry& entry);
  bool Ready(RoutineWait& wait) const;
  void Arm(RoutineWait& wait) const;
  void Destroy(Entry& entry);
  void Purge();

  const Time& _time;
  std::vector<std::unique_ptr<Entry>> _entries;
  RoutineHandle _nextId = 0;
  int _depth = 0;
};

}  // namespace engine
