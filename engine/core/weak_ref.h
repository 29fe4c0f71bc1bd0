// A non-owning reference that knows when its object is gone. GameObjects and components carry a
// life token that dies with them, so a holder (an undo step, a queued callback) can skip an
// object destroyed since it was captured. An inactive object still exists.
#pragma once

#include <memory>

namespace engine {

class LifeToken {
 public:
  std::weak_ptr<const char> Watch() const { return _token; }

 private:
  std::shared_ptr<const char> _token = std::make_shared<const char>(0);
};

template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  // T is a GameObject or a Component (anything with LifeWatch()).
  explicit WeakRef(T* object) : _object(object) {
    if (object != nullptr) _alive = object->LifeWatch();
  }

  T* Get() const { return _alive.expired() ? nullptr : _object; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* _object = nullptr;
  std::weak_ptr<const char> _alive;
};

}  // namespace engine
