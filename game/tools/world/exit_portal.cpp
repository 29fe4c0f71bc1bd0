/*
 * Starts the endless glide and turn, and works out how a body leaves. Start reads the times and
 * the target's position once, so SetMotion has to come before it to affect the motion.
 */
#include "game/tools/world/exit_portal.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

namespace game {

void ExitPortal::SetMotion(engine::Vector2 moveOffset, float moveTime, float rotationTime) {
  if (_moveTarget != nullptr) _moveTarget->SetLocalPosition(moveOffset);
  _moveTime = moveTime;
  _rotationTime = rotationTime;
}

engine::Vector2 ExitPortal::ExitDirection() const {
  const engine::Transform& axis = _rotationContainer != nullptr ? *_rotationContainer : transform();
  // At a rotation of 0 this is (-1, 0), and at 180 degrees (1, 0).
  return -engine::math::Rotate({1.0F, 0.0F}, axis.Rotation());
}

engine::Vector2 ExitPortal::TranslateVelocity(engine::Vector2 velocity) const {
  // Only the length of the velocity is used: (3, 4) has speed 5 and leaves as (-5, 0) at rotation
  // 0.
  return ExitDirection() * velocity.Magnitude();
}

void ExitPortal::Start() {
  engine::TweenManager& tweens = scene().tweens();
  if (_moveTime > 0.0F && _moveTarget != nullptr) {
    tweens.Move(transform(), _moveTarget->Position(), _moveTime)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (_rotationTime > 0.0F && _rotationContainer != nullptr) {
    // Each relative turn of 360 degrees ends where it began, so the restart shows no jump.
    tweens.RotateLocal(*_rotationContainer, 360.0F, _rotationTime, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
  }
  if (_moveTarget != nullptr) _moveTarget->gameObject().SetActive(false);
}

}  // namespace game
