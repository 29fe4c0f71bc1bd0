/*
 * Turns a limb a little each frame towards a target angle and picks a new target once per interval
 * from the body's velocity. Update blends first and chooses afterwards, so a fresh target takes
 * effect on the next frame. ChooseTarget decides between the idle poses and RotationForVelocity.
 */
#include "game/level/objects/cat_limb.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void CatLimb::Configure(const Settings& settings) {
  _rigidbody = engine::WeakRef<engine::Rigidbody2D>(settings.rigidbody);
  _speed = settings.speed;
  _idleSpeed = settings.idleSpeed;
  _idleStates = settings.idleStates;
  _idleInterval = settings.idleInterval;
  _rotationRemap = settings.rotationRemap;
  _allowFlipVelocity = settings.allowFlipVelocity;
}

float CatLimb::NlerpZ(float fromDegrees, float toDegrees, float t) {
  t = engine::math::Clamp01(t);
  // A z rotation by a is the quaternion (0, 0, sin a/2, cos a/2); only z and w take part.
  double a = fromDegrees * engine::math::Deg2Rad * 0.5;
  double b = toDegrees * engine::math::Deg2Rad * 0.5;
  double az = std::sin(a), aw = std::cos(a);
  double bz = std::sin(b), bw = std::cos(b);
  // A quaternion and its negative are the same rotation. Flipping b on a negative dot product
  // takes the shorter way: halfway between 170 and -170 comes out at about 180, not 0.
  if (az * bz + aw * bw < 0.0) {
    bz = -bz;
    bw = -bw;
  }
  double z = az + (bz - az) * t;
  double w = aw + (bw - aw) * t;
  double length = std::sqrt(z * z + w * w);
  if (length < 1e-12) return fromDegrees;
  double degrees = 2.0 * std::atan2(z / length, w / length) * engine::math::Rad2Deg;
  if (degrees > 180.0) degrees -= 360.0;
  if (degrees <= -180.0) degrees += 360.0;
  return static_cast<float>(degrees);
}

float CatLimb::RotationForVelocity(float vx, float vy, const std::vector<float>& rotationRemap) {
  // Clockwise from straight up: 0 moving up, 90 moving right.
  float angle = std::atan2(vx, vy) * engine::math::Rad2Deg;
  // Brings the angle into (-360, 0], and the next line lifts negatives by a turn. Motion (-1, -1)
  // gives -135, then 225 and quadrant 2, down-left.
  angle -= 360.0F * std::ceil(angle / 360.0F);
  if (angle < 0.0F) angle += 360.0F;
  int quadrant = static_cast<int>(std::floor(angle / 90.0F));
  // A tiny negative angle can round up to 360 and give quadrant 4, which must not index the four
  // poses.
  if (rotationRemap.size() == 4 && quadrant <= 3) return rotationRemap[static_cast<size_t>(quadrant)];
  return static_cast<float>(quadrant) * 90.0F;
}

void CatLimb::Update() {
  const engine::Time& time = scene().time();
  if (time.timeScale <= 0.0F) return;
  engine::Rigidbody2D* body = _rigidbody.Get();
  engine::Vector2 velocity = body != nullptr ? body->Velocity() : engine::Vector2{};
  _idleTimer += time.deltaTime;
  // From the world rotation into the local one, as the pose has always been blended.
  transform().SetLocalRotation(NlerpZ(transform().Rotation(), _targetRotation, _targetSpeed * time.deltaTime));
  if (_idleTimer < _idleInterval) return;
  _idleTimer = 0.0F;
  // Only the local copy is negated; its magnitude stays the same, so the resting test is
  // unaffected.
  if (_flipVelocity) velocity = -velocity;
  ChooseTarget(velocity.x, velocity.y);
  if (_allowFlipVelocity) _flipVelocity = !_flipVelocity;
}

void CatLimb::ChooseTarget(float vx, float vy) {
  if (engine::Vector2{vx, vy}.Magnitude() < IdleVelocityThreshold) {
    // Without idle poses the limb keeps the one it has.
    if (!_idleStates.empty()) {
      // Advances before reading: with three poses the order from the start is 1, 2, 0.
      _idleStateIndex = (_idleStateIndex + 1) % static_cast<int>(_idleStates.size());
      _targetRotation = _idleStates[static_cast<size_t>(_idleStateIndex)];
    }
    _targetSpeed = _idleSpeed;
    return;
  }
  _targetRotation = RotationForVelocity(vx, vy, _rotationRemap);
  _targetSpeed = _speed;
}

}  // namespace game
