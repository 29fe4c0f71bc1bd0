// The sand world as its own parts see it: the tick and the random draws a grain's rule takes, new
// grains made for a cell, the pool, the zones, the walls acid gathers and the flood fall. Grains,
// cells, zones, the impulse helpers and the sand's tests reach these through this view; the rest
// of the game sees only the world's public face (sand_world_pro.h). All of it under syncLock.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "game/sand/sand_world_pro.h"

namespace game {

class SandNeighbourhood {
 public:
  explicit SandNeighbourhood(SandWorldPro& world) : _world(&world) {}

  // The tick running now; the stamp grains use to notice they already moved in it.
  uint32_t CurrentTick() const { return _world->_currentTick; }
  SandRandom& Random() const { return _world->_threadedRandom; }
  int Width() const { return _world->_worldWidth; }
  int Height() const { return _world->_worldHeight; }
  Cell* CellAt(int x, int y) const { return _world->GetCell(x, y); }
  Grid2D<Cell>& Cells() const { return _world->_cells; }
  SandZone& Zone(int zoneX, int zoneY) const { return _world->Zone(zoneX, zoneY); }

  // A grain of class T made for the cell: the pool stores it with the grains of the cell's zone.
  template <typename T, typename... Args>
  T* NewGrainFor(const Cell& cell, Args&&... args) const {
    SandWorldPro::syncLock.AssertHeld();
    return _world->_grainPool.Create<T>(cell.Zone()->Index(), *_world, std::forward<Args>(args)...);
  }
  // A grain of class T for no cell in particular.
  template <typename T, typename... Args>
  T* NewGrainOf(Args&&... args) const {
    SandWorldPro::syncLock.AssertHeld();
    return _world->_grainPool.Create<T>(GrainPool::AnyRegion, *_world, std::forward<Args>(args)...);
  }
  // Gives back a grain that was never placed. Both factories and this need syncLock held.
  void DropGrain(Grain* grain) const {
    SandWorldPro::syncLock.AssertHeld();
    _world->_grainPool.Park(grain);
  }
  GrainPool& Pool() const { return _world->_grainPool; }

  // Before the running tick changes a cell of row y far from the grain being updated: the change
  // wakes the row above too, and the render pass must have read both as the tick found them.
  void BeforeChangeAt(int y) const {
    if (y + 1 < _world->_renderedRows) return;
    SandWorldPro::syncLock.AssertHeld();
    _world->RenderRowsBelow(y + 2);
  }
  // Before changes anywhere in the grid (a flood fall, an explosion).
  void BeforeChangeAnywhere() const {
    if (_world->_renderedRows == std::numeric_limits<int>::max()) return;
    SandWorldPro::syncLock.AssertHeld();
    _world->RenderRowsBelow(std::numeric_limits<int>::max());
  }

  // The channel walls gathered by eating acid, released when some acid grain dies.
  std::vector<Cell*>& AcidWalls() const { return _world->_acidHelperList; }
  SandFloodFall& FloodFall() const { return *_world->_floodFall; }
  // The steps of an impulse, for SandExtensions.
  void RemoveDestructibleGrains(const std::vector<Cell*>& cells) const SANDCAT_REQUIRES(SandWorldPro::syncLock) { _world->RemoveDestructibleGrains(cells); }
  void ThrowGrains(const std::vector<Cell*>& cells) const SANDCAT_REQUIRES(SandWorldPro::syncLock) { _world->ThrowGrains(cells); }

 private:
  SandWorldPro* _world;
};

}  // namespace game
