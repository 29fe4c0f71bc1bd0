#include "game/sand/acid.h"

#include "game/sand/grain_rule.h"
#include "game/sand/sand_flood_fall.h"

namespace game {

bool Acid::Update() {
  game::Cell* before = _cell;
  bool updated = UpdateAs<Grain>();
  // Acid eats on every visit of its cell, even a second one in the same tick, so a drop that
  // moved must be found again by the scan.
  if (_cell != before) _cell->Zone()->NoteArrival();
  game::Cell* down = _cell->CellDown();
  if (down == nullptr) {
    RemoveFromCell();
    return true;
  }
  if (!down->Taken() || down->Type() == GrainType::Acid) return updated;
  if (Around().Random().NextDouble() <= 0.5) return true;
  Infect(*down);
  RemoveFromCell();
  return true;
}

void Acid::Infect(game::Cell& cellToInfect) {
  int power = _infectPower;
  _infectPower -= 1;
  std::vector<game::Cell*>& walls = Around().AcidWalls();
  if (power == 1) {
    RemoveFromCell();
    if (!walls.empty()) {
      Around().FloodFall().StartFloodFall(walls);
      walls.clear();
    }
    return;
  }
  cellToInfect.RemoveGrain();
  cellToInfect.SetGrain(Around().NewGrainFor<Acid>(cellToInfect, Color(), _infectPower));
  if (game::Cell* left = _cell->CellLeft()) walls.push_back(left);
  if (game::Cell* right = _cell->CellRight()) walls.push_back(right);
}

}  // namespace game
