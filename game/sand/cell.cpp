/*
 * Handles what a cell shares with its world: which neighbours exist, the pool that takes removed
 * grains, and the flood-fill marks, which the flood fall holds on the cell's behalf.
 */
#include "game/sand/cell.h"

#include "engine/core/log.h"
#include "game/sand/sand_flood_fall.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_world_pro.h"

namespace game {

CellNeighbours::CellNeighbours(const SandWorldPro& sandWorld, int x, int y, bool canWakeLeft, bool canWakeRight,
                               bool canWakeUp, bool canWakeDown) {
  auto exists = [&](int cx, int cy) {
    return cx >= 0 && cy >= 0 && cx < sandWorld.WorldWidth() && cy < sandWorld.WorldHeight();
  };
  auto add = [&](bool present, bool wake, uint8_t bit) {
    if (!present) return;
    _bits |= bit;
    // The wake flag is the same bit moved up by WakeShift, and it is set only for a neighbour that
    // exists. At x = 0 neither left bit is set, even if canWakeLeft is true.
    if (wake) _bits |= static_cast<uint8_t>(bit << WakeShift);
  };
  add(exists(x - 1, y), canWakeLeft, Left);
  add(exists(x + 1, y), canWakeRight, Right);
  add(exists(x, y + 1), canWakeUp, Up);
  add(exists(x, y - 1), canWakeDown, Down);
}

void Cell::RemoveGrain() {
  // Removing from an empty cell does nothing, not even mark a change.
  if (!Taken()) return;
  class Grain* grain = DetachGrain();
  MarkChanged();
  SandNeighbourhood(_zone->World()).Pool().Park(grain);
}

void Cell::ReportWrongSwap() { engine::Log::Error("Wrong use of SwapGrains :("); }

namespace {
// Returns a reference, so the setters below write straight into the flood fall's marks.
SandFloodFall::CellMarks& MarksOf(const Cell& cell) {
  return SandNeighbourhood(cell.Zone()->World()).FloodFall().Marks(cell);
}
}  // namespace

uint32_t Cell::FloodFillId() const { return MarksOf(*this).id; }
void Cell::SetFloodFillId(uint32_t id) { MarksOf(*this).id = id; }
uint32_t Cell::FloodFillStep() const { return MarksOf(*this).step; }
void Cell::SetFloodFillStep(uint32_t step) { MarksOf(*this).step = step; }

}  // namespace game
