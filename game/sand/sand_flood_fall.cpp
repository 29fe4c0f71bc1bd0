/*
 * Unpins the grains of the given cells, then tests whether the pinned terrain beside them still
 * hangs on to the border. StartFloodFall collects the pinned neighbours as start cells, and for
 * each one Search gathers a cluster depth first and Settle marks it and, if no anchor was met,
 * drops it. Search and Settle share _floodFallList and _floodFillFailed, so they must run as a
 * pair, under syncLock.
 */
#include "game/sand/sand_flood_fall.h"

#include "game/sand/cell.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_world_pro.h"

namespace game {

// One slot per cell, 51,200 for a 320 x 160 world, so the world's size must be final by now.
// _marks takes its size from _startMarks, which is declared before it.
SandFloodFall::SandFloodFall(SandWorldPro& sandWorld)
    : _sandWorld(sandWorld),
      _startMarks(static_cast<size_t>(sandWorld.WorldWidth()) * static_cast<size_t>(sandWorld.WorldHeight()), 0),
      _marks(_startMarks.size()) {}

SandFloodFall::CellMarks& SandFloodFall::Marks(const Cell& cell) {
  // The index is the cell's offset in the grid's storage, so the cell must belong to this world's
  // grid and not be a copy.
  return _marks[static_cast<size_t>(&cell - SandNeighbourhood(_sandWorld).Cells().Data())];
}

void SandFloodFall::StartFloodFall(const std::vector<Cell*>& cells) {
  SandWorldPro::syncLock.AssertHeld();
  SandNeighbourhood(_sandWorld).BeforeChangeAnywhere();
  if (!Loosen(cells)) return;
  FindCellsThatCanStartFloodFall(cells);
  // One id serves all searches of this call, so a later search recognises cells finished by an
  // earlier one. It must rise before the first search: fresh marks are 0, and so is the initial
  // id.
  _floodFillId += 1;
  for (size_t i = 0; i < _startCells.size(); ++i) {
    Search(_startCells[i]);
    Settle();
  }
}

bool SandFloodFall::Loosen(const std::vector<Cell*>& cells) {
  bool loosened = false;
  for (Cell* cell : cells) {
    if (cell == nullptr || !cell->Taken()) continue;
    Grain* grain = cell->Grain();
    if (!grain->IsPinned()) continue;
    // Only the flag: the grain falls once its zone next updates it.
    grain->SetPinned(false);
    loosened = true;
  }
  return loosened;
}

void SandFloodFall::FindCellsThatCanStartFloodFall(const std::vector<Cell*>& cells) {
  _startCells.clear();
  ++_startGeneration;
  // Raising the generation empties the marks without touching them. After 2^32 - 1 it wraps to 0,
  // the blank value, so the marks are then really cleared.
  if (_startGeneration == 0) {
    std::fill(_startMarks.begin(), _startMarks.end(), 0);
    _startGeneration = 1;
  }
  for (Cell* cell : cells) {
    if (cell == nullptr) continue;
    int x = cell->X();
    int y = cell->Y();
    TryAddCellThatCanStartFloodFall(cells, x + 1, y, true);
    TryAddCellThatCanStartFloodFall(cells, x - 1, y, true);
    TryAddCellThatCanStartFloodFall(cells, x, y + 1, false);
    TryAddCellThatCanStartFloodFall(cells, x, y - 1, false);
  }
}

void SandFloodFall::TryAddCellThatCanStartFloodFall(const std::vector<Cell*>&, int x, int y, bool start) {
  Cell* cell = _sandWorld.GetCell(x, y);
  if (cell == nullptr || !cell->Taken() || !cell->Grain()->IsPinned()) return;
  uint32_t& mark = _startMarks[SandNeighbourhood(_sandWorld).Cells().Index(x, y)];
  if (mark == _startGeneration) return;
  mark = _startGeneration;
  // Horizontal neighbours are searched first, the most recently found first.
  if (start) {
    _startCells.push_front(cell);
  } else {
    _startCells.push_back(cell);
  }
}

void SandFloodFall::TryAddCellToFloodFall(const std::vector<Cell*>&, int x, int y) {
  if (Cell* cell = _sandWorld.GetCell(x, y)) _request.push_back(cell);
}

bool SandFloodFall::OnBorder(const Cell& cell) const {
  int x = cell.X();
  int y = cell.Y();
  return x == 0 || x == _sandWorld.WorldWidth() - 1 || y == 0 || y == 1 || y == _sandWorld.WorldHeight() - 1;
}

void SandFloodFall::Search(Cell* startCell) {
  _request.clear();
  _floodFallList.clear();
  _floodFillFailed = false;
  _request.push_back(startCell);
  int budget = SearchBudget;
  while (!_request.empty()) {
    if (--budget <= 0) break;
    Cell* cell = _request.back();
    _request.pop_back();
    if (!cell->Taken()) continue;
    Grain* grain = cell->Grain();
    CellMarks& marks = Marks(*cell);
    // A search stops at its first anchor and may leave part of the cluster unvisited. Meeting a
    // cell of that earlier search therefore counts as reaching the anchor; cells of a dropped
    // cluster are no longer pinned and do not count.
    bool edge = OnBorder(*cell) || marks.step == _floodFillId;
    if (edge && grain->IsPinned()) {
      _floodFillFailed = true;
      return;
    }
    // A cell can be queued by several neighbours; the id mark lets it join once. Away from the
    // border, a static grain neither joins the cluster nor holds it.
    if (marks.id == _floodFillId || !grain->IsPinned() || grain->IsStatic()) continue;
    _floodFallList.push_back(grain);
    marks.id = _floodFillId;
    // TryAddCellToFloodFall for (x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1), by way of the
    // cell's own neighbours.
    if (Cell* right = cell->CellRight()) _request.push_back(right);
    if (Cell* left = cell->CellLeft()) _request.push_back(left);
    if (Cell* up = cell->CellUp()) _request.push_back(up);
    if (Cell* down = cell->CellDown()) _request.push_back(down);
  }
}

void SandFloodFall::Settle() {
  for (Grain* grain : _floodFallList) {
    // Marked whether the cluster falls or holds, since later searches of this call rely on it.
    Marks(*grain->Cell()).step = _floodFillId;
    // Unpins, unlocks and wakes the grain: the cluster falls as loose sand.
    if (!_floodFillFailed) grain->SetVelocity(0.0F, 0.0F);
  }
}

}  // namespace game
