// One arm or the tail of the cat: it sways between idle poses while the cat rests and swings to
// a pose chosen by the direction of motion while the cat moves.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class CatLimb : public engine::Component {
 public:
  // Below this speed the cat counts as resting.
  static constexpr float IdleVelocityThreshold = 0.15F;

  struct Settings {
    engine::Rigidbody2D* rigidbody = nullptr;  // the cat's body; none keeps the limb idle
    float speed = 8.0F;
    float idleSpeed = 5.0F;
    std::vector<float> idleStates;  // degrees, cycled while resting
    float idleInterval = 0.5F;
    // Degrees for motion up-right, down-right, down-left, up-left; other sizes fall back to
    // quarter turns.
    std::vector<float> rotationRemap;
    // Alternate between the motion's direction and its opposite, for a swishing tail.
    bool allowFlipVelocity = false;
  };

  void Configure(const Settings& settings);

  // The pose the limb is turning towards, z degrees.
  float TargetRotation() const { return _targetRotation; }
  float TargetSpeed() const { return _targetSpeed; }
  int IdleStateIndex() const { return _idleStateIndex; }

  // The z angle of the normalised linear interpolation of two z rotations (as quaternions, the
  // shorter way round), in (-180, 180]. Differs from a plain angle lerp away from t = 0, 0.5, 1.
  static float NlerpZ(float fromDegrees, float toDegrees, float t);
  // The pose for a motion direction away from rest.
  static float RotationForVelocity(float vx, float vy, const std::vector<float>& rotationRemap);

 protected:
  void Update() override;

 private:
  void ChooseTarget(float vx, float vy);

  engine::WeakRef<engine::Rigidbody2D> _rigidbody;
  float _speed = 8.0F;
  float _idleSpeed = 5.0F;
  std::vector<float> _idleStates;
  float _idleInterval = 0.5F;
  std::vector<float> _rotationRemap;
  bool _allowFlipVelocity = false;
  float _targetRotation = 0.0F;
  float _idleTimer = 0.0F;
  int _idleStateIndex = 0;
  float _targetSpeed = 0.0F;
  bool _flipVelocity = false;
};

}  // namespace game
