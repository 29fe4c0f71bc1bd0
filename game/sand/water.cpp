#include "game/sand/water.h"

#include "game/sand/grain_rule.h"

namespace game {

Water::Water(SandWorldPro& sandWorld, const engine::Color& color) : Grain(sandWorld, color, false, Kind) {
  Cold().originalColor = color;
  _collideWithSandColliders = false;
  _destructible = false;
}

// Flattened: the steps of the rule run in one frame, with the cell and the velocity in registers.
[[gnu::flatten]] bool Water::Update() { return UpdateAs<Water>(); }

void Water::ApplyVelocity(bool /*disperse*/) {
  ApplyVelocityAs<Water>(true);
  // A second dispersal step: resting water spreads twice as fast as it would otherwise.
  Water::Disperse();
}

void Water::Disperse() {
  if (!InCell()) return;
  int direction = _movementDirection;
  FlowMove move = Flow(GetFlowCells(), direction);
  _movementDirection = static_cast<int8_t>(direction);
  int y = _cell->Y();
  // A diagonal step starts the count of moves along one row again; a move that ends on the row of
  // the last one adds to it. Counted without tests, as the moves come at random.
  int sameRow = static_cast<int>(move != FlowMove::None) & static_cast<int>(y == _lastY);
  int moves = (_updatesWithoutYMove & -static_cast<int>(move != FlowMove::Diagonal)) + sameRow;
  _updatesWithoutYMove = static_cast<int16_t>(moves);
  if ((moves > _sandWorld->WorldWidth() / 2) & (sameRow != 0)) RemoveFromCell();
  _lastY = static_cast<int16_t>(y);
}

}  // namespace game
