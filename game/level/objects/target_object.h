// The object a goal zone waits for (the cat). It remembers its body's velocity at every physics
// step, because a trigger it enters may want the velocity from before the contact changed it.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class TargetObject : public engine::Component {
 public:
  uint32_t Id() const { return _id; }
  void SetId(uint32_t id) { _id = id; }
  engine::Rigidbody2D* Rigidbody2D() const { return _rigidbody2D; }
  engine::Vector2 LastVelocity() const { return _lastVelocity; }

  // The x scale of the first child (the graphics): its sign tells which way the target faces.
  float GetLookDirection() const;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  uint32_t _id = 0;
  engine::Rigidbody2D* _rigidbody2D = nullptr;
  engine::Vector2 _lastVelocity;
};

}  // namespace game
