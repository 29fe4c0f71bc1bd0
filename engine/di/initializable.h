// A bound or created object with a start-up step that needs every service already wired.
#pragma once

namespace engine {

class Initializable {
 public:
  virtual ~Initializable() = default;
  // Called once by Container::Initialize, after all bindings are made and the scene is injected.
  virtual void Initialize() = 0;
};

}  // namespace engine
