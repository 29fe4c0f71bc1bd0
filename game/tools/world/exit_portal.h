// The level's exit portal, where the entry portal sends the target: it may glide back and forth
// and turn, and bodies leave it along its turning part's axis (to the left of the part's art).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/level/objects/exit_portal_motion.h"

namespace engine {
class Transform;
}

namespace game {

class ExitPortal : public engine::Component, public ExitPortalMotion {
 public:
  // The turning part; without one the portal's own transform gives the direction.
  void SetRotationContainer(engine::Transform* container) { _rotationContainer = container; }
  engine::Transform* RotationContainer() const { return _rotationContainer; }
  // Marks the far end of the back-and-forth path; hidden once the portal starts.
  void SetMoveTarget(engine::Transform* target) { _moveTarget = target; }
  engine::Transform* MoveTarget() const { return _moveTarget; }
  // Seconds for one way of the path; 0 or less keeps the portal in place.
  void SetMoveTime(float seconds) { _moveTime = seconds; }
  // Seconds for one full turn; 0 or less keeps it from turning.
  void SetRotationTime(float seconds) { _rotationTime = seconds; }
  // Moves the move target by the offset and sets both times.
  void SetMotion(engine::Vector2 moveOffset, float moveTime, float rotationTime) override;

  // The unit vector bodies leave along: the turning part's right axis, negated.
  engine::Vector2 ExitDirection() const;
  // The entering speed, unchanged, along the exit direction, whatever way the body came in.
  engine::Vector2 TranslateVelocity(engine::Vector2 velocity) const;

 protected:
  void Start() override;

 private:
  engine::Transform* _rotationContainer = nullptr;
  engine::Transform* _moveTarget = nullptr;
  float _moveTime = 0.0F;
  float _rotationTime = 0.0F;
};

}  // namespace game
