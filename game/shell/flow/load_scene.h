// Loads a named scene when the first finger (or the primary button) goes down. The game is one
// scene, so this only serves screens that are scenes of their own, such as a splash.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/di/injectable.h"

namespace engine {
class Touch;
struct Finger;
}  // namespace engine

namespace game {

// Whatever can load a scene by name.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual void LoadScene(const std::string& sceneName) = 0;
};

class LoadScene : public engine::Component, public engine::Injectable {
 public:
  std::string sceneName;

  void Inject(engine::Container& container) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFingerDown(const engine::Finger& finger);

  engine::Touch* _touch = nullptr;
  SceneLoader* _loader = nullptr;
};

}  // namespace game
