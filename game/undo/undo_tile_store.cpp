#include "game/undo/undo_tile_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace game {

UndoTileStore& UndoTileStore::Shared() {
  static UndoTileStore store;
  return store;
}

// Eight independent lanes, so the multiplications overlap instead of waiting on one another.
uint64_t UndoTileStore::Hash(const UndoTile& tile) {
  constexpr size_t Lanes = 8;
  static_assert(sizeof(UndoTile) % (Lanes * sizeof(uint64_t)) == 0);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&tile);
  uint64_t lanes[Lanes];
  for (size_t l = 0; l < Lanes; ++l) lanes[l] = 0x243F6A8885A308D3ULL + l;
  for (size_t i = 0; i < sizeof(UndoTile); i += Lanes * sizeof(uint64_t)) {
    for (size_t l = 0; l < Lanes; ++l) {
      uint64_t word;
      std::memcpy(&word, bytes + i + l * sizeof(uint64_t), sizeof word);
      lanes[l] = std::rotl((lanes[l] ^ word) * 0x9E3779B97F4A7C15ULL, 29);
    }
  }
  uint64_t hash = 0;
  for (uint64_t lane : lanes) hash = std::rotl((hash ^ lane) * 0x9E3779B97F4A7C15ULL, 29);
  return hash;
}

std::shared_ptr<const UndoTile> UndoTileStore::Intern(const UndoTile& tile) {
  uint64_t hash = Hash(tile);
  std::scoped_lock lock(_mutex);
  // Entries of released tiles met on the way go at once: an unchanged map brings back the same
  // hashes again and again.
  auto [it, last] = _tiles.equal_range(hash);
  while (it != last) {
    std::shared_ptr<const UndoTile> held = it->second.lock();
    if (!held) {
      it = _tiles.erase(it);
      continue;
    }
    if (std::memcmp(held.get(), &tile, sizeof(UndoTile)) == 0) return held;
    ++it;
  }
  // Copied as bytes, padding included, so that an equal tile found later compares equal.
  // Allocated apart from its count block: the store's weak entry then keeps only the count block
  // once the last snapshot lets go, not the records.
  auto records = std::make_unique<UndoTile>();
  std::memcpy(static_cast<void*>(records.get()), &tile, sizeof(UndoTile));
  std::shared_ptr<const UndoTile> created(std::move(records));
  _tiles.emplace(hash, created);
  if (_tiles.size() >= _sweepAt) DropExpired();
  return created;
}

size_t UndoTileStore::LiveTiles() {
  std::scoped_lock lock(_mutex);
  DropExpired();
  return _tiles.size();
}

// Entries of released tiles are dropped in sweeps, each once the table has doubled since the last.
void UndoTileStore::DropExpired() {
  std::erase_if(_tiles, [](const auto& entry) { return entry.second.expired(); });
  _sweepAt = std::max<size_t>(1024, _tiles.size() * 2);
}

}  // namespace game
