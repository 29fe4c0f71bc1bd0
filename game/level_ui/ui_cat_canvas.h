// A small interface cat that waves in fixed steps: every half second it swaps between arms up
// with the tail raised and a rest pose with its meow shown.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UICatCanvas : public engine::Component {
 public:
  static constexpr float AnimationSpeed = 0.5F;
  static constexpr float TailAngle = 20.0F;

  struct Parts {
    engine::Transform* armR = nullptr;
    engine::Transform* armL = nullptr;
    engine::Transform* tail = nullptr;
    // Optional.
    engine::GameObject* meowContainer = nullptr;
  };
  void SetParts(const Parts& parts) { _parts = parts; }
  // +1 or -1: which way the arms turn.
  void SetDirection(int direction) { _direction = direction; }
  void SetAngle(float degrees) { _angle = degrees; }

 protected:
  void Update() override;

 private:
  Parts _parts;
  int _direction = 1;
  float _angle = 90.0F;
  float _timer = 0.0F;
  bool _state0 = false;
};

}  // namespace game
