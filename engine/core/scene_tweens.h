// What the scene needs of its tweens: a step each frame and cleaning up after destroyed targets.
// The tween library implements it, so the scene runs tweens without being built on them.
#pragma once

namespace engine {

class SceneTweens {
 public:
  virtual ~SceneTweens() = default;
  virtual void Update(float deltaTime, float unscaledDeltaTime) = 0;
  // Stops the tweens aimed at the target without completing them.
  virtual void KillTarget(const void* target) = 0;
  virtual void KillEverything() = 0;
};

}  // namespace engine
