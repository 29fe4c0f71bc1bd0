// One cell of the sand grid: at most one grain, its zone, and the flags that drive waking and
// redrawing. Cells live in one contiguous grid, so their neighbours are found by address.
//
// The cell also keeps the held grain's colour as the texture stores it (Pixel), refreshed when a
// grain arrives or changes colour, so that the render pass never has to visit the grains.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/platform/image.h"
#include "game/sand/acid.h"
#include "game/sand/cell_neighbours.h"
#include "game/sand/grain.h"
#include "game/sand/grain_type.h"
#include "game/sand/lava.h"
#include "game/sand/pinned.h"
#include "game/sand/sand_zone.h"
#include "game/sand/water.h"

namespace game {

class Cell {
 public:
  // The key colour: an empty cell reports it and the sand display shows it as see-through.
  static constexpr engine::Color Transparent{1.0F, 0.0F, 0.0F, 1.0F};
  static constexpr engine::Color32 TransparentPixel{255, 0, 0, 255};

  Cell() = default;
  Cell(int x, int y, SandZone* zone)
      : _zone(zone), _x(static_cast<int16_t>(x)), _y(static_cast<int16_t>(y)), _rowStride(zone->WorldWidth()) {}

  // One tick of the held grain; true when it reported activity (keeps the zone awake). The rule
  // the grain follows reads from the top in grain_rule.h.
  bool Update() {
    bool updated = UpdateGrain();
    // Whether a grain reports activity is the level's own randomness: flags set without a test.
    StoreRelaxed(_updated, updated ? 1 : 0);
    _dirty = static_cast<Byte>(_dirty | static_cast<Byte>(updated));
    return updated;
  }

  void SetGrain(class Grain* grain) {
    if (Taken()) return;
    AttachGrain(grain, grain->PixelBits());
    MarkChanged();
    _zone->NoteArrival();
  }
  // Drops the held grain (it goes back to the world's pool).
  void RemoveGrain();
  // Moves target's grain into this free cell.
  void Takeover(Cell& target) {
    // The colour travels with the grain from cell to cell.
    uint32_t pixel = target._pixel;
    class Grain* grain = target.DetachGrain();
    AttachGrain(grain, pixel);
    MarkChanged();
    target.MarkChanged();
  }
  void SwapGrains(Cell& target) {
    if (!Taken() || !target.Taken()) {
      ReportWrongSwap();
      return;
    }
    uint32_t minePixel = _pixel;
    uint32_t theirPixel = target._pixel;
    class Grain* mine = DetachGrain();
    class Grain* theirs = target.DetachGrain();
    target.AttachGrain(mine, minePixel);
    target.MarkChanged();
    AttachGrain(theirs, theirPixel);
    MarkChanged();
  }
  engine::Color GetColor(bool render) {
    if (render) _dirty = 0;
    return Taken() ? _grain->Color() : Transparent;
  }
  // The render pass's GetColor(true): clears the dirty flag and tells what to paint, the held
  // kind (EmptyKind for none) and the colour.
  struct Look {
    engine::Color32 pixel;
    uint8_t kind;
  };
  static constexpr uint8_t EmptyKind = 0xff;
  Look TakeLook() {
    _dirty = 0;
    return {Pixel(), static_cast<uint8_t>(LoadRelaxed(_type))};
  }
  engine::Color32 Pixel() const { return std::bit_cast<engine::Color32>(_pixel); }
  // The held grain changed colour.
  void RefreshPixel(const class Grain& grain, uint32_t pixel) {
    if (_grain == &grain) _pixel = pixel;
  }

  void WakeZone() { _zone->SetDirty(); }
  void ForceRender() {
    _dirty = 1;
    _zone->SetDirty();
  }
  void WakeNeighbors() {
    if (!_neighbours.CanWake()) return;
    if (_neighbours.WakeLeft()) (this - 1)->_zone->SetDirty();
    if (_neighbours.WakeRight()) (this + 1)->_zone->SetDirty();
    if (_neighbours.WakeUp()) (this + _rowStride)->_zone->SetDirty();
    if (_neighbours.WakeDown()) (this - _rowStride)->_zone->SetDirty();
  }
  void SetNeighbours(CellNeighbours neighbours) { _neighbours = neighbours; }
  CellNeighbours Neighbours() const { return _neighbours; }

  Cell* CellLeft() { return _neighbours.HasLeft() ? this - 1 : nullptr; }
  Cell* CellRight() { return _neighbours.HasRight() ? this + 1 : nullptr; }
  Cell* CellUp() { return _neighbours.HasUp() ? this + _rowStride : nullptr; }
  Cell* CellDown() { return _neighbours.HasDown() ? this - _rowStride : nullptr; }
  // Cells one row apart are this many cells apart (the world's width).
  int RowStride() const { return _rowStride; }

  int X() const { return _x; }
  int Y() const { return _y; }
  SandZone* Zone() const { return _zone; }
  // Taken, Type, Updated and CollidesWithSandColliders may be read without syncLock (the main
  // thread's pouring test and the sand colliders do); the answer may be one tick old.
  bool Taken() const { return LoadRelaxed(_type) != Empty; }
  // The kind of the held grain (its class); only meaningful when Taken.
  GrainType Type() const { return static_cast<GrainType>(LoadRelaxed(_type)); }
  // The kind byte as stored: EmptyKind for a free cell, else the GrainType.
  uint8_t StoredKind() const { return static_cast<uint8_t>(LoadRelaxed(_type)); }
  bool Updated() const { return LoadRelaxed(_updated) != 0; }
  bool CollidesWithSandColliders() const {
    Byte type = LoadRelaxed(_type);
    return type != Empty && type != KindByte(GrainType::Water);
  }
  bool Dirty() const { return _dirty != 0; }
  // The held grain, or none; read it under syncLock.
  class Grain* Grain() const { return _grain; }
  // Starts loading the held grain into the cache; the scan asks a few cells ahead.
  void PrefetchGrain() const {
    // Grains are not aligned to cache lines: the grain's last byte may lie in the next one.
    __builtin_prefetch(_grain);
    __builtin_prefetch(reinterpret_cast<const char*>(_grain) + 47);
  }

  // Marks of the flood fall, kept by the world's SandFloodFall (they are rarely touched).
  uint32_t FloodFillId() const;
  void SetFloodFillId(uint32_t id);
  uint32_t FloodFillStep() const;
  void SetFloodFillStep(uint32_t step);

 private:
  // The flag bytes are char8_t, not uint8_t: a store through a character type may alias any
  // object, and would make the compiler reload every pointer of the rules after each flag write.
  using Byte = char8_t;
  static constexpr Byte Empty = static_cast<Byte>(EmptyKind);

  static Byte LoadRelaxed(const Byte& value) {
    return std::atomic_ref<Byte>(const_cast<Byte&>(value)).load(std::memory_order_relaxed);
  }
  static void StoreRelaxed(Byte& value, Byte v) { std::atomic_ref<Byte>(value).store(v, std::memory_order_relaxed); }
  static constexpr Byte KindByte(GrainType type) { return static_cast<Byte>(type); }
  void MarkChanged() {
    _zone->SetDirty();
    WakeNeighbors();
    StoreRelaxed(_updated, 1);
    _dirty = 1;
  }
  // Forgets the grain without returning it to the pool (it is moving to another cell).
  class Grain* DetachGrain() {
    class Grain* grain = _grain;
    _grain = nullptr;
    _pixel = std::bit_cast<uint32_t>(TransparentPixel);
    StoreRelaxed(_type, Empty);
    return grain;
  }
  void AttachGrain(class Grain* grain, uint32_t pixel) {
    _grain = grain;
    grain->SetCell(this);
    _pixel = pixel;
    StoreRelaxed(_type, KindByte(grain->Type()));
  }
  static void ReportWrongSwap();
  // The held grain's Update, called on its class as the kind byte names it, not through the
  // grain's vtable. The common kinds are tested first: these branches predict better than one
  // jump table over every kind.
  bool UpdateGrain() {
    Byte type = LoadRelaxed(_type);
    if (type == Empty) return false;
    if (type == KindByte(GrainType::Water)) return static_cast<Water*>(_grain)->Water::Update();
    if (type == KindByte(GrainType::Normal)) return _grain->Grain::Update();
    switch (static_cast<GrainType>(type)) {
      case GrainType::Pinned:
      case GrainType::Static: return static_cast<Pinned*>(_grain)->Pinned::Update();
      case GrainType::Acid: return static_cast<Acid*>(_grain)->Acid::Update();
      case GrainType::Lava: return static_cast<Lava*>(_grain)->Lava::Update();
      default: return _grain->Update();
    }
  }

  class Grain* _grain = nullptr;
  SandZone* _zone = nullptr;
  int16_t _x = 0;
  int16_t _y = 0;
  Byte _type = Empty;
  Byte _updated = 0;
  Byte _dirty = 1;
  CellNeighbours _neighbours;
  uint32_t _pixel = std::bit_cast<uint32_t>(TransparentPixel);  // an engine::Color32, kept as a word
  int32_t _rowStride = 0;
};

static_assert(sizeof(Cell) == 32, "the scan walks cells back to back; keep them to half a cache line");

}  // namespace game
