// A snapshot of the whole grain map, one record per cell, and the restore that rebuilds only the
// cells that differ from it: a grain still matching its record keeps its motion and state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "game/sand/grain_type.h"

namespace game {

class Grain;
class SandWorldPro;

// A cell's grain as the snapshot keeps it; the default record is an empty cell. Colour first and
// the flags as bits keep the record to 20 bytes, which matters at one record per cell per step.
struct UndoCellData {
  engine::Color Color = engine::Color::Clear();
  game::GrainType GrainType = game::GrainType::Pinned;
  // Burn power of a lava grain; 0 for the other kinds.
  int8_t Power = 0;
  bool Taken : 1 = false;
  bool Flammable : 1 = false;
  bool Destructible : 1 = false;
  bool Erasable : 1 = false;
};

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
  const UndoCellData& Record(int x, int y) const { return _data[Index(x, y)]; }
  size_t CellCount() const { return _data.size(); }

  // The kind a snapshot records for a grain: its class, or Pinned/Normal by its Pinned flag.
  static game::GrainType GetGrainTypeFromGrain(const Grain& grain);

 private:
  // Row by row, as the world stores its cells, so that taking a snapshot walks both in step.
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(_width) + x; }
  void Take();
  // Empties every cell whose grain differs from its record; true, column by column (x * height
  // + y), for each cell that must get its recorded grain back.
  std::vector<bool> EmptyChangedCells();
  void Rebuild(int x, int y);

  std::vector<UndoCellData> _data;
  int _width = 0;
  int _height = 0;
  SandWorldPro* _sandWorld;
};

static_assert(sizeof(UndoCellData) == 20, "one snapshot record per cell: keep it small");

}  // namespace game
