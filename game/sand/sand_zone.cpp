#include "game/sand/sand_zone.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"

namespace game {

SandZone::SandZone(SandWorldPro& sandWorld, SandRenderer* renderer, int startX, int startY, int width, int height)
    : _sandWorld(sandWorld),
      _renderer(renderer),
      _startX(startX),
      _startY(startY),
      _width(width),
      _height(height),
      _worldWidth(sandWorld.WorldWidth()),
      _index(startY / height * SandWorldPro::ZonesCount + startX / width),
      _cells(sandWorld.Cells()) {
  for (int x = _startX; x < _startX + _width; ++x)
    for (int y = _startY; y < _startY + _height; ++y) _cells(x, y) = Cell(x, y, this);
}

void SandZone::SetNeighbours() {
  for (int col = 0; col < _width; ++col) {
    for (int row = 0; row < _height; ++row) {
      int x = _startX + col;
      int y = _startY + row;
      // Inside the zone a change wakes the zone anyway; only border cells wake the next zone.
      _cells(x, y).SetNeighbours(
          CellNeighbours(_sandWorld, x, y, col == 0, col == _width - 1, row == _height - 1, row == 0));
    }
  }
}

namespace {

// Bit i is set when cells[i] holds a grain.
uint64_t TakenBits(const Cell* cells, int count) {
  uint64_t bits = 0;
  for (int i = 0; i < count; ++i) bits |= static_cast<uint64_t>(cells[i].Taken()) << i;
  return bits;
}

}  // namespace

// Only cells that hold a grain are visited: in a busy level whether the next cell is empty is a
// coin toss, and asking it of every cell costs more than the empty cells' updates. Skipping a cell
// that was empty when the run started is exact: a grain that moves into it later in the run has
// already had its update this tick, and would only report that again; an arrival that has not
// (NoteArrival) makes the run read its cells again.
template <bool LeftToRight>
bool SandZone::UpdateRun(Cell* cells, int count) {
  bool active = false;
  uint64_t pending = TakenBits(cells, count);
  uint32_t arrivals = _arrivals;
  while (pending != 0) {
    int col = LeftToRight ? std::countr_zero(pending) : 63 - std::countl_zero(pending);
    pending &= ~(uint64_t{1} << col);
    // Grains sit apart from their cells, so the next one is fetched while this one updates.
    if (pending != 0) cells[LeftToRight ? std::countr_zero(pending) : 63 - std::countl_zero(pending)].PrefetchGrain();
    active |= cells[col].Update();
    if (_arrivals != arrivals) {
      arrivals = _arrivals;
      uint64_t ahead = LeftToRight ? ~uint64_t{1} << col : (uint64_t{1} << col) - 1;
      pending = TakenBits(cells, count) & ahead;
    }
  }
  return active;
}

void SandZone::Update() {
  if (_sleeping) return;
  _sleeping = true;
  bool active = false;
  for (int row = 0; row < _height; ++row) {
    Cell* rowStart = &_cells(_startX, _startY + row);
    // Alternating the direction per row keeps piles from leaning to one side.
    if ((row & 1) == 0) {
      for (int from = 0; from < _width; from += 64)
        active |= UpdateRun<true>(rowStart + from, std::min(64, _width - from));
    } else {
      for (int to = _width; to > 0; to -= 64) {
        int from = std::max(0, to - 64);
        active |= UpdateRun<false>(rowStart + from, to - from);
      }
    }
  }
  if (active) _sleeping = false;
}

void SandZone::Render() {
  if (!_dirty) return;
  _dirty = false;
  QuadQueue* queue = _renderer != nullptr ? &_renderer->Queue() : nullptr;
  size_t zoneCells = static_cast<size_t>(_width) * static_cast<size_t>(_height);
  QuadData* queued = queue != nullptr ? queue->Reserve(zoneCells) : nullptr;
  const int width = _width;
  const int startX = _startX;
  for (int row = 0; row < _height; ++row) {
    int y = _startY + row;
    Cell* cells = &_cells(startX, y);
    // Dirty cells are picked from a bit mask, left to right: the scan does not branch on each
    // cell, which in a busy zone would be a coin toss.
    for (int from = 0; from < width; from += 64) {
      int count = std::min(64, width - from);
      uint64_t dirty = 0;
      for (int col = 0; col < count; ++col) dirty |= static_cast<uint64_t>(cells[from + col].Dirty()) << col;
      while (dirty != 0) {
        int col = from + std::countr_zero(dirty);
        dirty &= dirty - 1;
        // A free cell holds the key colour, so emptied cells are painted back to it.
        Cell::Look look = cells[col].TakeLook();
        if (queued != nullptr) *queued++ = QuadData(startX + col, y, look.pixel, look.empty, look.water);
      }
    }
  }
  if (queue != nullptr) queue->Commit(queued);
}

}  // namespace game
