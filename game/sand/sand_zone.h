// One of the 8 x 8 rectangles of the grid. A zone sleeps once a whole update of its cells reports
// no activity, and is skipped until something wakes it.
#pragma once

#include <cstdint>

#include "game/sand/grid2d.h"
#include "game/sand/quad_data.h"

namespace game {

class Cell;
class SandRenderTarget;
class SandWorldPro;

class SandZone {
 public:
  // Creates the cells of its rectangle into the world's grid.
  SandZone(SandWorldPro& sandWorld, SandRenderTarget* renderer, int startX, int startY, int width, int height);

  void SetNeighbours();
  void Update();
  // Sends the colours of the dirty cells of these zones, one band of the grid from left to
  // right, to the renderer.
  static void RenderBand(SandZone* const* zones, int count);
  void SetDirty() {
    _dirty = true;
    _sleeping = false;
  }
  // A grain that still has its update to run this tick arrived in one of the zone's cells (a
  // new grain, or an acid drop that moved): the scan re-reads which cells of its row hold grains.
  void NoteArrival() { ++_arrivals; }

  // zoneY * 8 + zoneX.
  int Index() const { return _index; }
  bool Sleeping() const { return _sleeping; }
  bool Dirty() const { return _dirty; }
  int StartX() const { return _startX; }
  int StartY() const { return _startY; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Cells step a whole row up or down by this many.
  int WorldWidth() const { return _worldWidth; }
  SandWorldPro& World() const { return _sandWorld; }

 private:
  // Updates the grains of up to 64 cells of one row, in the row's direction.
  template <bool Prefetch>
  bool UpdateRows();
  template <bool LeftToRight, bool Prefetch>
  bool UpdateRun(Cell* cells, int count);
  static QuadData* QueueRow(Cell* cells, uint32_t place, int width, QuadData* queued);

  SandWorldPro& _sandWorld;
  SandRenderTarget* _renderer;
  bool _sleeping = false;
  bool _dirty = false;
  bool _rendering = false;  // inside RenderBand: was dirty when the pass began
  uint32_t _arrivals = 0;
  int _startX;
  int _startY;
  int _width;
  int _height;
  int _worldWidth;
  int _index;
  bool _prefetch;  // the grid outgrows the core's cache: grains and rows are fetched ahead
  Grid2D<Cell>& _cells;
};

}  // namespace game
