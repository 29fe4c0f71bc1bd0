#include "game/sand/water.h"

#include "game/sand/grain_motion.h"

namespace game {

Water::Water(SandWorldPro& sandWorld, engine::Color color)
    : Grain(sandWorld, color, false, Kind), _originalColor(color) {
  _collideWithSandColliders = false;
  _destructible = false;
}

bool Water::Update() { return UpdateAs<Water>(); }

void Water::ApplyVelocity(bool disperse) {
  ApplyVelocityAs<Water>(true);
  // A second dispersal step: resting water spreads twice as fast as it would otherwise.
  Water::Disperse();
}

void Water::Disperse() {
  if (!InCell()) return;
  FlowMove move = Flow(GetFlowCells(), _movementDirection);
  if (move == FlowMove::Diagonal) _updatesWithoutYMove = 0;
  if (move != FlowMove::None && _cell->Y() == _lastY) {
    ++_updatesWithoutYMove;
    if (_updatesWithoutYMove > _sandWorld->WorldWidth() / 2) RemoveFromCell();
  }
  _lastY = _cell->Y();
}

}  // namespace game
