// A level body that stays frozen while the player edits the level and moves once the
// simulation starts; the undo of the start freezes it again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class SimulatedWorldObject : public engine::Component {
 public:
  // The body to freeze and release; an object without one ignores both calls.
  void SetRigidbody2D(engine::Rigidbody2D* rigidbody);
  engine::Rigidbody2D* Rigidbody2D() const { return _rigidbody2D.Get(); }

  void StartSimulation();
  // Stops the body dead and takes it out of the physics world until StartSimulation.
  void StopSimulation();

 protected:
  void Start() override { StopSimulation(); }

 private:
  engine::WeakRef<engine::Rigidbody2D> _rigidbody2D;
};

}  // namespace game
