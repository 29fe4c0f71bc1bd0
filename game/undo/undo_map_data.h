// A snapshot of the whole grain map, one record per cell, and the restore that rebuilds only the
// cells that differ from it: a grain still matching its record keeps its motion and state.
//
// The records are kept in square tiles shared with every other snapshot that holds the same
// records (UndoTileStore), and empty tiles are not kept at all: an undo step costs only the parts
// of the map that changed since an earlier step, not a record for every cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "game/sand/grain_type.h"
#include "game/undo/undo_tile_store.h"

namespace game {

class Cell;
class Grain;
class SandWorldPro;

class UndoMapData {
 public:
  // Takes the snapshot under syncLock (re-entrant, so a caller may already hold it).
  explicit UndoMapData(SandWorldPro& sandWorld);

  // Rebuilds the map from the snapshot under syncLock; nothing once disposed.
  void Load();
  // Releases the records at once.
  void Dispose();
  bool Disposed() const { return _sandWorld == nullptr; }

  // The record of cell (x, y); the snapshot must not be disposed.
  const UndoCellData& Record(int x, int y) const;
  size_t CellCount() const { return Disposed() ? 0 : static_cast<size_t>(_width) * static_cast<size_t>(_height); }
  // Tiles holding at least one grain; the others are kept as nothing.
  size_t HeldTiles() const;

  // The kind a snapshot records for a grain: its class, or Pinned/Normal by its Pinned flag.
  static game::GrainType GetGrainTypeFromGrain(const Grain& grain);

 private:
  static constexpr int TileSize = UndoTile::TileSize;

  const UndoTile* TileAt(int x, int y) const {
    return _tiles[static_cast<size_t>(y / TileSize) * static_cast<size_t>(_tilesX) + static_cast<size_t>(x / TileSize)]
        .get();
  }
  void Take();
  void TakeTile(int tileX, int tileY, UndoTile& scratch) const;
  // Empties every cell whose grain differs from its record and, row by row, gives every emptied
  // or empty cell its recorded grain back, except lava; returns the lava cells still to rebuild, as
  // grid indices (y * width + x).
  std::vector<int> RestoreRowsButLava();
  // The cell's recorded grain, flags set before it is placed; false when the record is empty or
  // the cell is taken. The caller holds syncLock.
  bool Rebuild(game::Cell& cell, const UndoCellData& record);

  std::vector<std::shared_ptr<const UndoTile>> _tiles;
  int _width = 0;
  int _height = 0;
  int _tilesX = 0;
  SandWorldPro* _sandWorld;
};

}  // namespace game
