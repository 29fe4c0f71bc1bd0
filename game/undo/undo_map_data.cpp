#include "game/undo/undo_map_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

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

}  // namespace

UndoMapData::UndoMapData(SandWorldPro& sandWorld)
    : _width(sandWorld.WorldWidth()), _height(sandWorld.WorldHeight()), _sandWorld(&sandWorld) {
  Take();
}

GrainType UndoMapData::GetGrainTypeFromGrain(const Grain& grain) {
  if (grain.IsAcid()) return GrainType::Acid;
  if (grain.IsWater()) return GrainType::Water;
  if (grain.IsLava()) return GrainType::Lava;
  if (grain.IsStatic()) return GrainType::Static;
  return grain.IsPinned() ? GrainType::Pinned : GrainType::Normal;
}

void UndoMapData::Take() {
  std::scoped_lock lock(SandWorldPro::syncLock);
  // The records are stored in the world's own order, so the walk is one pass over both arrays.
  const game::Cell* cells = _sandWorld->Cells().Data();
  size_t count = _sandWorld->Cells().Size();
  _data.clear();
  _data.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const game::Cell& cell = cells[i];
    UndoCellData& record = _data.emplace_back();
    if (!cell.Taken()) continue;
    const Grain& grain = *cell.Grain();
    record.Taken = true;
    record.Color = grain.Color();
    record.GrainType = GetGrainTypeFromGrain(grain);
    record.Flammable = grain.Flammable();
    record.Destructible = grain.Destructible();
    record.Erasable = grain.Erasable();
    if (record.GrainType == GrainType::Lava) record.Power = static_cast<const Lava&>(grain).BurnPower();
  }
}

void UndoMapData::Load() {
  if (Disposed()) return;
  std::scoped_lock lock(SandWorldPro::syncLock);
  _sandWorld->LavaDropHelper().Clear();
  std::vector<bool> rebuild = EmptyChangedCells();
  // Column by column: recreated lava draws its colour from the world's random source, so the
  // order of creation is part of the result. Only creation draws, so emptying may go first.
  for (int x = 0; x < _width; ++x)
    for (int y = 0; y < _height; ++y)
      if (rebuild[static_cast<size_t>(x) * static_cast<size_t>(_height) + y]) Rebuild(x, y);
}

std::vector<bool> UndoMapData::EmptyChangedCells() {
  std::vector<bool> rebuild(_data.size(), false);
  game::Cell* cells = _sandWorld->Cells().Data();
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      const UndoCellData& record = _data[Index(x, y)];
      game::Cell& cell = cells[Index(x, y)];
      if (cell.Taken()) {
        const Grain& grain = *cell.Grain();
        if (record.Taken && SameColor(grain.Color(), record.Color) && GetGrainTypeFromGrain(grain) == record.GrainType)
          continue;
        cell.RemoveGrain();
      }
      if (record.Taken) rebuild[static_cast<size_t>(x) * static_cast<size_t>(_height) + y] = true;
    }
  }
  return rebuild;
}

void UndoMapData::Rebuild(int x, int y) {
  const UndoCellData& record = _data[Index(x, y)];
  if (!_sandWorld->CreateGrain(x, y, record.Color, record.Erasable, record.GrainType)) return;
  Grain& created = *_sandWorld->GetCell(x, y)->Grain();
  created.SetFlammable(record.Flammable);
  created.SetDestructible(record.Destructible);
  if (created.IsLava()) static_cast<Lava&>(created).SetBurnPower(record.Power);
}

void UndoMapData::Dispose() {
  std::vector<UndoCellData>().swap(_data);
  _sandWorld = nullptr;
}

}  // namespace game
