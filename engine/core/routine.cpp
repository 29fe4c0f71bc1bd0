/*
 * Runs coroutines across frames. Each entry holds a stack of coroutine handles, where the
 * innermost runs and its callers wait below it. Start runs a routine up to its first wait at once,
 * and each Step goes on with those whose wait is over. Stopping only sets a flag; frames of
 * stopped routines are destroyed in Purge, which waits until _depth is 0, because a running
 * routine may start or stop others, or stop itself.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  // Without this check a self-move would destroy the frame and then lose its handle.
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

RoutineRunner::~RoutineRunner() {
  for (auto& e : _entries) Destroy(*e);
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = ++_nextId;
  entry->owner = owner;
  entry->stack.push_back(h);
  Entry& ref = *entry;
  // Copied now, because Purge may free the entry before the return.
  RoutineHandle id = ref.id;
  _entries.push_back(std::move(entry));
  Advance(ref);
  // A routine that ends before its first wait is purged here, entry and all.
  if (_depth == 0) Purge();
  return id;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& e : _entries)
    if (e->id == handle) e->stopped = true;
  if (_depth == 0) Purge();
}

void RoutineRunner::StopAll(const Component* owner) {
  StopAllOwnedBy([owner](const Component* c) { return c == owner; });
}

void RoutineRunner::StopAllOwnedBy(const std::function<bool(const Component*)>& matches) {
  for (auto& e : _entries)
    if (matches(e->owner)) e->stopped = true;
  if (_depth == 0) Purge();
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineRunner::Step() {
  // Routines started during this pass have already run their first step.
  size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    // Entries live on the heap, so this reference survives _entries growing when a routine starts
    // another.
    Entry& e = *_entries[i];
    if (!e.stopped) Advance(e);
  }
  if (_depth == 0) Purge();
}

bool RoutineRunner::Ready(RoutineWait& wait) const {
  using Kind = RoutineWait::Kind;
  if (wait.kind == Kind::None) return true;
  // Holds even a zero wait until the next frame: armed in frame 10, it is first tested in frame
  // 11.
  if (_time.frameCount <= wait.armedFrame) return false;
  switch (wait.kind) {
    case Kind::NextFrame: return true;
    case Kind::GameSeconds: return _time.time >= wait.deadline;
    case Kind::RealSeconds: return _time.realtimeSinceStartup >= wait.deadline;
    case Kind::Until: return wait.predicate && wait.predicate();
    default: return false;
  }
}

void RoutineRunner::Arm(RoutineWait& wait) const {
  if (wait.armed) return;
  wait.armed = true;
  wait.armedFrame = _time.frameCount;
  // The deadline counts from the suspension: 0.5 seconds begun at time 2.0 end in the first pass
  // at 2.5 or later.
  if (wait.kind == RoutineWait::Kind::GameSeconds) wait.deadline = _time.time + wait.seconds;
  if (wait.kind == RoutineWait::Kind::RealSeconds) wait.deadline = _time.realtimeSinceStartup + wait.seconds;
}

void RoutineRunner::Advance(Entry& entry) {
  ++_depth;
  while (!entry.stopped && !entry.stack.empty()) {
    Routine::Handle top = entry.stack.back();
    auto& promise = top.promise();
    if (top.done()) {
      if (promise.exception) {
        try {
          std::rethrow_exception(promise.exception);
        } catch (const std::exception& ex) {
          Log::Error("Routine failed: {}", ex.what());
        } catch (...) {
          Log::Error("Routine failed with an unknown error");
        }
        // A failure in a nested routine ends the whole stack; its callers are not resumed and
        // cannot catch it.
        entry.stopped = true;
        break;
      }
      top.destroy();
      entry.stack.pop_back();
      // With its wait cleared, the caller resumes in this same pass, not a frame later.
      if (!entry.stack.empty()) entry.stack.back().promise().wait = RoutineWait{};
      continue;
    }
    if (promise.wait.kind == RoutineWait::Kind::Nested) {
      // The child now belongs to the stack, not to the parent's promise.
      entry.stack.push_back(promise.nested);
      promise.nested = {};
      promise.wait.kind = RoutineWait::Kind::None;
      continue;
    }
    if (!Ready(promise.wait)) break;
    // Cleared before resuming, so that the routine's next co_await starts from a fresh, unarmed
    // wait.
    promise.wait = RoutineWait{};
    top.resume();
    if (!top.done()) Arm(top.promise().wait);
  }
  --_depth;
}

void RoutineRunner::Destroy(Entry& entry) {
  // Innermost first: each frame's locals may refer to its caller's.
  while (!entry.stack.empty()) {
    entry.stack.back().destroy();
    entry.stack.pop_back();
  }
}

void RoutineRunner::Purge() {
  for (auto& e : _entries)
    if (e->stopped || e->stack.empty()) Destroy(*e);
  std::erase_if(_entries, [](auto& e) { return e->stack.empty(); });
}

}  // namespace engine
