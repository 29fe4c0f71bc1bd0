/*
 * Moves lava, burns its neighbours and wears it out. Update runs the shared rule, which itself
 * calls Disperse for lava that is not falling and has no sideways speed; ApplyVelocity then calls
 * Disperse again, so such a grain can burn and flow twice in a tick. Either call may remove the
 * grain, hence the InCell tests.
 */
#include "game/sand/lava.h"

#include "game/sand/grain_rule.h"
#include "game/sand/lava_drop_helper.h"

namespace game {

Lava::Lava(SandWorldPro& sandWorld, const engine::Color& color, int8_t burnPower)
    : Grain(sandWorld, color, false, Kind), _burnPower(burnPower) {
  _destructible = false;
  SetRandomColor();
}

void Lava::SetRandomColor() {
  auto t = engine::math::Clamp01(static_cast<float>(Around().Random().NextDouble()));
  engine::Color color = engine::Color::Lerp(StartColor, EndColor, t);
  // Power 10 or more gives 0, the plain random colour; power 7 gives 0.3, and power 0 the full
  // burnout colour.
  float faded = engine::math::Clamp01(static_cast<float>(10 - _burnPower) / 10.0F);
  SetColor(engine::Color::Lerp(color, BurnoutColor, faded), false);
}

bool Lava::Update() { return UpdateAs<Lava>(); }

void Lava::ApplyVelocity(bool disperse) {
  ApplyVelocityAs<Lava>(disperse);
  Lava::Disperse();
}

void Lava::Disperse() {
  if (!InCell()) return;
  // Burning refills the cell it empties with lava, so these flags still hold for Flow below.
  FlowCells cells = GetFlowCells();
  if (Around().Random().NextDouble() > 0.75) {
    _indexesUsed = 0;
    TryAddCellToBurnList(cells.left);
    TryAddCellToBurnList(cells.right);
    TryAddCellToBurnList(_cell->CellDown());
    // The list has room for three, so the cell above gets a place only when one of the others was
    // left out.
    TryAddCellToBurnList(_cell->CellUp());
    BurnRandomCell();
    if (!InCell()) return;
  }
  int direction = _movementDirection;
  Flow(cells, direction);
  _movementDirection = static_cast<int8_t>(direction);
  if (_cell->Y() == 0) {
    _burnPower = static_cast<int8_t>(_burnPower - BurnDecrease);
    SetRandomColor();
    _updated = true;
  }
  if (_burnPower <= 0) RemoveFromCell();
}

void Lava::TryAddCellToBurnList(game::Cell* cell) {
  if (cell == nullptr || !cell->Taken() || _indexesUsed >= static_cast<int>(_burnList.size())) return;
  if (cell->Grain()->Flammable()) _burnList[static_cast<size_t>(_indexesUsed++)] = cell;
}

void Lava::BurnRandomCell() {
  if (_burnPower <= 0) {
    RemoveFromCell();
    return;
  }
  if (_indexesUsed == 0) return;
  // Paid before the child is made, so a grain of power 5 leaves two of power 4.
  _burnPower = static_cast<int8_t>(_burnPower - 1);
  SetRandomColor();
  SandRandom& random = Around().Random();
  game::Cell* burnt = _burnList[static_cast<size_t>(random.Next(0, _indexesUsed))];
  burnt->RemoveGrain();
  Lava* child = Around().NewGrainFor<Lava>(*burnt, Color(), _burnPower);
  burnt->SetGrain(child);
  // Terrain around the fire may have lost its hold; the drop helper checks within a second.
  game::LavaDropHelper& drops = _sandWorld->LavaDropHelper();
  drops.AddCellForCheck(_cell->CellLeft());
  drops.AddCellForCheck(_cell->CellRight());
  drops.AddCellForCheck(_cell->CellUp());
  if (random.Next() > 0) {
    // The upper bounds are exclusive: -4 to 3 sideways and 0 to 5 upwards.
    int a = random.Next(-4, 4);
    int b = random.Next(0, 6);
    child->SetVelocity(static_cast<float>(a), static_cast<float>(b));
  }
}

}  // namespace game
