// Owns the running tweens and advances them once per frame.
#pragma once

namespace engine {

class TweenManager {
 public:
  // deltaTime is scaled game time; unscaledDeltaTime serves tweens that ignore the time scale.
  void Update(float deltaTime, float unscaledDeltaTime) {}
  void KillAll() {}
};

}  // namespace engine
