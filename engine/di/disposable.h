// A bound or created object that must release what it holds when the container is torn down.
#pragma once

namespace engine {

class Disposable {
 public:
  virtual ~Disposable() = default;
  // Called once by Container::Dispose (or its destructor), in reverse binding order.
  virtual void Dispose() = 0;
};

}  // namespace engine
