// Square tiles of snapshot records, kept once however many snapshots hold them. Consecutive
// snapshots of a level differ only where the player or the simulation changed something, so most
// of a snapshot is tiles that an earlier one holds already.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/core/math.h"
#include "game/sand/grain_type.h"

namespace game {

// A cell's grain as a snapshot keeps it; the default record (all bytes zero) is an empty cell.
// Colour first and the flags as bits keep the record to 20 bytes.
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

static_assert(sizeof(UndoCellData) == 20, "one snapshot record per cell: keep it small");

// Records of TileSize x TileSize cells, row by row; cells outside the grid keep the default.
// Tiles are compared and hashed as bytes, so every byte (padding too) is set on purpose.
struct UndoTile {
  static constexpr int TileSize = 16;
  static constexpr int Cells = TileSize * TileSize;
  std::array<UndoCellData, Cells> Records;
};

class UndoTileStore {
 public:
  // The store every snapshot shares; tiles are interchangeable between worlds.
  static UndoTileStore& Shared();

  // A live tile with the same records, or this one, from now on shared.
  std::shared_ptr<const UndoTile> Intern(const UndoTile& tile);
  // Tiles interned and still held by some snapshot.
  size_t LiveTiles();

 private:
  static uint64_t Hash(const UndoTile& tile);
  void DropExpired();

  std::mutex _mutex;
  std::unordered_multimap<uint64_t, std::weak_ptr<const UndoTile>> _tiles;
  size_t _sweepAt = 1024;
};

}  // namespace game
