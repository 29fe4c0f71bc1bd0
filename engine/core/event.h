// Multicast events: handlers run synchronously in subscription order.
#pragma once

#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// Identifies one subscription, so that handlers added as lambdas can be removed again.
using EventHandle = unsigned long long;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventHandle Add(Handler handler) { return Insert(std::move(handler), nullptr, {}); }

  // Member handlers remember their object and method, so Remove(this, &T::Method) finds them.
  template <typename T>
  EventHandle Add(T* object, void (T::*method)(Args...)) {
    return Insert([object, method](Args... args) { (object->*method)(args...); }, object, Key(method));
  }

  void Remove(EventHandle handle) {
    for (auto& e : _entries)
      if (e.handle == handle && e.alive) { Kill(e); return; }
  }

  template <typename T>
  void Remove(T* object, void (T::*method)(Args...)) {
    MethodKey key = Key(method);
    for (auto& e : _entries)
      if (e.alive && e.object == object && e.method == key) { Kill(e); return; }
  }

  // A handler removed during a raise is not called afterwards; one added during a raise waits
  // for the next raise.
  void Raise(Args... args) {
    RaiseScope scope(*this);
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
      if (!_entries[i].alive) continue;
      Handler handler = _entries[i].handler;  // the entry vector may grow during the call
      handler(args...);
    }
  }

  void Clear() {
    for (auto& e : _entries) if (e.alive) Kill(e);
  }
  size_t Count() const { return _entries.size() - _dead; }

 private:
  struct MethodKey {
    unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0; }
  };
  struct Entry {
    EventHandle handle;
    Handler handler;
    const void* object;
    MethodKey method;
    bool alive;
  };

  // Keeps the raise count right when a handler throws.
  struct RaiseScope {
    Event& event;
    explicit RaiseScope(Event& e) : event(e) { ++event._raising; }
    ~RaiseScope() {
      if (--event._raising == 0 && event._dead > 0) event.Compact();
    }
  };

  template <typename M>
  static MethodKey Key(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
    MethodKey key;
    std::memcpy(key.bytes, &method, sizeof(M));
    return key;
  }

  EventHandle Insert(Handler handler, const void* object, MethodKey key) {
    EventHandle h = ++_nextHandle;
    _entries.push_back(Entry{h, std::move(handler), object, key, true});
    return h;
  }

  void Kill(Entry& e) {
    e.alive = false;
    e.handler = nullptr;
    ++_dead;
    if (_raising == 0) Compact();
  }

  void Compact() {
    std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
    _dead = 0;
  }

  std::vector<Entry> _entries;
  EventHandle _nextHandle = 0;
  int _raising = 0;
  size_t _dead = 0;
};

}  // namespace engine
