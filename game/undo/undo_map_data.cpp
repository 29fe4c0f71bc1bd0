#include "game/undo/undo_map_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

#include "game/sand/cell.h"
#include "game/sand/lava.h"
#include "game/sand/lava_drop_helper.h"
#include "game/sand/sand_world_pro.h"

namespace game {
namespace {

// Equal within a millionth of the larger magnitude, or a few of the smallest floats near zero.
bool Approximately(float a, float b) {
  float tolerance =
      std::max(1e-6F * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0F);
  return std::fabs(b - a) < tolerance;
}

// Alpha is left out: grains are always opaque, and a recreated grain is made opaque anyway.
bool SameColor(engine::Color a, engine::Color b) {
  return Approximately(a.r, b.r) && Approximately(a.g, b.g) && Approximately(a.b, b.b);
}

const UndoCellData EmptyRecord{};

}  // namespace

UndoMapData::UndoMapData(SandWorldPro& sandWorld)
    : _width(sandWorld.WorldWidth()),
      _height(sandWorld.WorldHeight()),
      _tilesX((sandWorld.WorldWidth() + TileSize - 1) / TileSize),
      _sandWorld(&sandWorld) {
  Take();
}

GrainType UndoMapData::GetGrainTypeFromGrain(const Grain& grain) {
  if (grain.IsAcid()) return GrainType::Acid;
  if (grain.IsWater()) return GrainType::Water;
  if (grain.IsLava()) return GrainType::Lava;
  if (grain.IsStatic()) return GrainType::Static;
  return grain.IsPinned() ? GrainType::Pinned : GrainType::Normal;
}

const UndoCellData& UndoMapData::Record(int x, int y) const {
  const UndoTile* tile = TileAt(x, y);
  if (tile == nullptr) return EmptyRecord;
  return tile->Records[static_cast<size_t>(y % TileSize * TileSize + x % TileSize)];
}

size_t UndoMapData::HeldTiles() const {
  return static_cast<size_t>(std::count_if(_tiles.begin(), _tiles.end(), [](const auto& tile) { return tile; }));
}

void UndoMapData::Take() {
  std::scoped_lock lock(SandWorldPro::syncLock);
  int tilesY = (_height + TileSize - 1) / TileSize;
  _tiles.assign(static_cast<size_t>(_tilesX) * static_cast<size_t>(tilesY), nullptr);
  UndoTile scratch;
  for (int tileY = 0; tileY < tilesY; ++tileY) {
    for (int tileX = 0; tileX < _tilesX; ++tileX) {
      TakeTile(tileX, tileY, scratch);
      bool empty =
          std::none_of(scratch.Records.begin(), scratch.Records.end(), [](const UndoCellData& r) { return r.Taken; });
      if (!empty)
        _tiles[static_cast<size_t>(tileY) * static_cast<size_t>(_tilesX) + static_cast<size_t>(tileX)] =
            UndoTileStore::Shared().Intern(scratch);
    }
  }
}

// Fills the scratch tile with the records of its cells; every byte is written, so equal tiles
// are equal as bytes.
void UndoMapData::TakeTile(int tileX, int tileY, UndoTile& scratch) const {
  std::memset(static_cast<void*>(&scratch), 0, sizeof scratch);
  int x0 = tileX * TileSize;
  int y0 = tileY * TileSize;
  int x1 = std::min(x0 + TileSize, _width);
  int y1 = std::min(y0 + TileSize, _height);
  for (int y = y0; y < y1; ++y) {
    const game::Cell* row = std::as_const(*_sandWorld).CellRow(y);
    UndoCellData* records = &scratch.Records[static_cast<size_t>((y - y0) * TileSize)];
    for (int x = x0; x < x1; ++x) {
      const game::Cell& cell = row[x];
      if (!cell.Taken()) continue;
      const Grain& grain = *cell.Grain();
      UndoCellData& record = records[x - x0];
      record.Taken = true;
      record.Color = grain.Color();
      record.GrainType = GetGrainTypeFromGrain(grain);
      record.Flammable = grain.Flammable();
      record.Destructible = grain.Destructible();
      record.Erasable = grain.Erasable();
      if (record.GrainType == GrainType::Lava) record.Power = static_cast<const Lava&>(grain).BurnPower();
    }
  }
}

void UndoMapData::Load() {
  if (Disposed()) return;
  std::scoped_lock lock(SandWorldPro::syncLock);
  _sandWorld->LavaDropHelper().Clear();
  std::vector<int> lava = RestoreRowsButLava();
  // Column by column: recreated lava draws its colour from the world's random source, so the
  // order in which lava is created is part of the result. No other kind draws when created, so
  // the others come back in the cheaper row order.
  std::sort(lava.begin(), lava.end(),
            [this](int a, int b) { return std::pair(a % _width, a / _width) < std::pair(b % _width, b / _width); });
  for (int index : lava) {
    int x = index % _width;
    int y = index / _width;
    Rebuild(_sandWorld->CellRow(y)[x], Record(x, y));
  }
}

std::vector<int> UndoMapData::RestoreRowsButLava() {
  std::vector<int> lava;
  for (int y = 0; y < _height; ++y) {
    game::Cell* row = _sandWorld->CellRow(y);
    // A tile's records for this row lie side by side; an empty tile has none to give back.
    for (int tileX = 0; tileX < _tilesX; ++tileX) {
      const UndoTile* tile = TileAt(tileX * TileSize, y);
      const UndoCellData* records =
          tile != nullptr ? &tile->Records[static_cast<size_t>(y % TileSize * TileSize)] : nullptr;
      int x0 = tileX * TileSize;
      int x1 = std::min(x0 + TileSize, _width);
      for (int x = x0; x < x1; ++x) {
        const UndoCellData& record = records != nullptr ? records[x - x0] : EmptyRecord;
        game::Cell& cell = row[x];
        if (cell.Taken()) {
          const Grain& grain = *cell.Grain();
          if (record.Taken && SameColor(grain.Color(), record.Color) &&
              GetGrainTypeFromGrain(grain) == record.GrainType)
            continue;
          cell.RemoveGrain();
        }
        if (!record.Taken) continue;
        if (record.GrainType == GrainType::Lava)
          lava.push_back(y * _width + x);
        else
          Rebuild(cell, record);
      }
    }
  }
  return lava;
}

// As CreateGrain does, without taking the lock again and looking the cell up for every grain.
bool UndoMapData::Rebuild(game::Cell& cell, const UndoCellData& record) {
  SandWorldPro::syncLock.AssertHeld();
  if (record.Color.a == 0.0F || cell.Taken()) return false;
  engine::Color color{record.Color.r, record.Color.g, record.Color.b, 1.0F};
  Grain& created = *_sandWorld->NewGrain(record.GrainType, color, record.Erasable, &cell);
  created.SetFlammable(record.Flammable);
  created.SetDestructible(record.Destructible);
  if (created.IsLava()) static_cast<Lava&>(created).SetBurnPower(record.Power);
  cell.SetGrain(&created);
  return true;
}

void UndoMapData::Dispose() {
  std::vector<std::shared_ptr<const UndoTile>>().swap(_tiles);
  _sandWorld = nullptr;
}

}  // namespace game
