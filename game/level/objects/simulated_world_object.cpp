#include "game/level/objects/simulated_world_object.h"

#include "engine/physics/rigidbody2d.h"

namespace game {

void SimulatedWorldObject::SetRigidbody2D(engine::Rigidbody2D* rigidbody) {
  _rigidbody2D = engine::WeakRef<engine::Rigidbody2D>(rigidbody);
}

void SimulatedWorldObject::StartSimulation() {
  if (engine::Rigidbody2D* body = _rigidbody2D.Get()) body->SetSimulated(true);
}

void SimulatedWorldObject::StopSimulation() {
  engine::Rigidbody2D* body = _rigidbody2D.Get();
  if (body == nullptr) return;
  // Zeroed first: a body that is not simulated keeps its velocities for when it is switched on.
  body->SetVelocity({});
  body->SetAngularVelocity(0.0F);
  body->SetSimulated(false);
}

}  // namespace game
