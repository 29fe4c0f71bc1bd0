/*
 * Looks up the body once on waking, then samples its velocity in each FixedUpdate.
 */
#include "game/level/objects/target_object.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void TargetObject::Awake() { _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>(); }

void TargetObject::FixedUpdate() {
  if (_rigidbody2D != nullptr) _lastVelocity = _rigidbody2D->Velocity();
}

float TargetObject::GetLookDirection() const {
  // A target without graphics faces the default way.
  if (gameObject().ChildCount() == 0) return 1.0F;
  // The raw scale is returned, so -1.5 stays -1.5; only its sign is a direction.
  return gameObject().Child(0).transform().LocalScale().x;
}

}  // namespace game
