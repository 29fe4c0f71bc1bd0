#include "game/sand/sand_zone.h"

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
  for (int row = 0; row < _height; ++row) {
    Cell* rowStart = &_cells(_startX, _startY + row);
    for (int col = 0; col < _width; ++col) {
      if (col + PrefetchDistance < _width && rowStart[col + PrefetchDistance].Dirty())
        rowStart[col + PrefetchDistance].PrefetchGrain();
      Cell& cell = rowStart[col];
      if (!cell.Dirty()) continue;
      engine::Color color = cell.GetColor(true);
      if (_renderer != nullptr)
        _renderer->SetColor(cell.X(), cell.Y(), color, cell.Taken() && cell.Type() == GrainType::Water);
    }
  }
  _dirty = false;
}

}  // namespace game
