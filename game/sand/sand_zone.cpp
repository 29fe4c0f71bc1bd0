#include "game/sand/sand_zone.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"

namespace game {
namespace {

constexpr int PrefetchDistance = 6;

}  // namespace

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

void SandZone::Update() {
  if (_sleeping) return;
  _sleeping = true;
  bool active = false;
  for (int row = 0; row < _height; ++row) {
    Cell* rowStart = &_cells(_startX, _startY + row);
    // Alternating the direction per row keeps piles from leaning to one side.
    // Grains sit apart from their cells, so each is fetched a few cells ahead of its turn.
    if ((row & 1) == 0) {
      for (int col = 0; col < _width; ++col) {
        if (col + PrefetchDistance < _width) rowStart[col + PrefetchDistance].PrefetchGrain();
        active |= rowStart[col].Update();
      }
    } else {
      for (int col = _width - 1; col >= 0; --col) {
        if (col >= PrefetchDistance) rowStart[col - PrefetchDistance].PrefetchGrain();
        active |= rowStart[col].Update();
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
