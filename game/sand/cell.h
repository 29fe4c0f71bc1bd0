// One cell of the sand grid: at most one grain, its zone, and the flags that drive waking and
// redrawing. Cells live in one contiguous grid, so their neighbours are found by address.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/math.h"
#include "game/sand/cell_neighbours.h"
#include "game/sand/grain.h"
#include "game/sand/grain_type.h"
#include "game/sand/sand_zone.h"

namespace game {

class Cell {
 public:
  // The key colour: an empty cell reports it and the sand display shows it as see-through.
  static constexpr engine::Color Transparent{1.0F, 0.0F, 0.0F, 1.0F};

  Cell() = default;
  Cell(int x, int y, SandZone* zone) : _zone(zone), _x(static_cast<int16_t>(x)), _y(static_cast<int16_t>(y)) {}

  // One tick of the held grain; true when it reported activity (keeps the zone awake).
  bool Update() {
    if (Taken()) {
      bool updated = _grain->Update();
      StoreRelaxed(_updated, updated);
      if (updated) {
        _dirty = 1;
        return true;
      }
      return false;
    }
    StoreRelaxed(_updated, false);
    return false;
  }

  void SetGrain(class Grain* grain);
  // Drops the held grain (it goes back to the world's pool).
  void RemoveGrain();
  // Moves target's grain into this free cell.
  void Takeover(Cell& target);
  void SwapGrains(Cell& target);
  engine::Color GetColor(bool render);

  void WakeZone() { _zone->SetDirty(); }
  void ForceRender() {
    _dirty = 1;
    _zone->SetDirty();
  }
  void WakeNeighbors();
  void SetNeighbours(CellNeighbours neighbours) { _neighbours = neighbours; }
  CellNeighbours Neighbours() const { return _neighbours; }

  Cell* CellLeft() { return _neighbours.HasLeft() ? this - 1 : nullptr; }
  Cell* CellRight() { return _neighbours.HasRight() ? this + 1 : nullptr; }
  Cell* CellUp() { return _neighbours.HasUp() ? this + _zone->WorldWidth() : nullptr; }
  Cell* CellDown() { return _neighbours.HasDown() ? this - _zone->WorldWidth() : nullptr; }

  int X() const { return _x; }
  int Y() const { return _y; }
  SandZone* Zone() const { return _zone; }
  // Taken, Type, Updated and CollidesWithSandColliders may be read without syncLock (the main
  // thread's pouring test and the sand colliders do); the answer may be one tick old.
  bool Taken() const { return LoadRelaxed(_type) != Empty; }
  // The kind of the held grain (its class); only meaningful when Taken.
  GrainType Type() const { return static_cast<GrainType>(LoadRelaxed(_type)); }
  bool Updated() const { return LoadRelaxed(_updated) != 0; }
  bool CollidesWithSandColliders() const {
    uint8_t type = LoadRelaxed(_type);
    return type != Empty && type != static_cast<uint8_t>(GrainType::Water);
  }
  bool Dirty() const { return _dirty != 0; }
  // The held grain, or none; read it under syncLock.
  class Grain* Grain() const { return _grain; }
  // Starts loading the held grain into the cache; the scan asks a few cells ahead.
  void PrefetchGrain() const { __builtin_prefetch(_grain); }

  uint32_t FloodFillId() const { return _floodFillId; }
  void SetFloodFillId(uint32_t id) { _floodFillId = id; }
  uint32_t FloodFillStep() const { return _floodFillStep; }
  void SetFloodFillStep(uint32_t step) { _floodFillStep = step; }

 private:
  static constexpr uint8_t Empty = 0xff;

  static uint8_t LoadRelaxed(const uint8_t& value) {
    return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(value)).load(std::memory_order_relaxed);
  }
  static void StoreRelaxed(uint8_t& value, uint8_t v) {
    std::atomic_ref<uint8_t>(value).store(v, std::memory_order_relaxed);
  }
  void MarkChanged() {
    _zone->SetDirty();
    WakeNeighbors();
    StoreRelaxed(_updated, 1);
    _dirty = 1;
  }
  // Forgets the grain without returning it to the pool (it is moving to another cell).
  class Grain* DetachGrain();
  void AttachGrain(class Grain* grain);

  class Grain* _grain = nullptr;
  SandZone* _zone = nullptr;
  int16_t _x = 0;
  int16_t _y = 0;
  uint8_t _type = Empty;
  uint8_t _updated = 0;
  uint8_t _dirty = 1;
  CellNeighbours _neighbours;
  uint32_t _floodFillId = 0;
  uint32_t _floodFillStep = 0;
};

static_assert(sizeof(Cell) == 32, "the scan walks cells back to back; keep them to half a cache line");

}  // namespace game
