#include "game/sand/cell.h"

#include "engine/core/log.h"
#include "game/sand/sand_world_pro.h"

namespace game {

CellNeighbours::CellNeighbours(const SandWorldPro& sandWorld, int x, int y, bool canWakeLeft, bool canWakeRight,
                               bool canWakeUp, bool canWakeDown) {
  auto exists = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < sandWorld.WorldWidth() && cy < sandWorld.WorldHeight(); };
  auto add = [&](bool present, bool wake, uint8_t bit) {
    if (!present) return;
    _bits |= bit;
    if (wake) _bits |= static_cast<uint8_t>(bit << WakeShift);
  };
  add(exists(x - 1, y), canWakeLeft, Left);
  add(exists(x + 1, y), canWakeRight, Right);
  add(exists(x, y + 1), canWakeUp, Up);
  add(exists(x, y - 1), canWakeDown, Down);
}

void Cell::SetGrain(class Grain* grain) {
  if (Taken()) return;
  AttachGrain(grain);
  MarkChanged();
}

void Cell::RemoveGrain() {
  if (!Taken()) return;
  class Grain* grain = DetachGrain();
  MarkChanged();
  _zone->World().Pool().Park(grain);
}

void Cell::Takeover(Cell& target) {
  class Grain* grain = target.DetachGrain();
  AttachGrain(grain);
  MarkChanged();
  target.MarkChanged();
}

void Cell::SwapGrains(Cell& target) {
  if (!Taken() || !target.Taken()) {
    engine::Log::Error("Wrong use of SwapGrains :(");
    return;
  }
  class Grain* mine = DetachGrain();
  class Grain* theirs = target.DetachGrain();
  target.AttachGrain(mine);
  target.MarkChanged();
  AttachGrain(theirs);
  MarkChanged();
}

engine::Color Cell::GetColor(bool render) {
  if (render) _dirty = 0;
  return Taken() ? _grain->Color() : Transparent;
}

void Cell::WakeNeighbors() {
  if (!_neighbours.CanWake()) return;
  int stride = _zone->WorldWidth();
  if (_neighbours.WakeLeft()) (this - 1)->_zone->SetDirty();
  if (_neighbours.WakeRight()) (this + 1)->_zone->SetDirty();
  if (_neighbours.WakeUp()) (this + stride)->_zone->SetDirty();
  if (_neighbours.WakeDown()) (this - stride)->_zone->SetDirty();
}

class Grain* Cell::DetachGrain() {
  class Grain* grain = _grain;
  _grain = nullptr;
  StoreRelaxed(_type, Empty);
  return grain;
}

void Cell::AttachGrain(class Grain* grain) {
  _grain = grain;
  grain->SetCell(this);
  StoreRelaxed(_type, static_cast<uint8_t>(grain->Type()));
}

}  // namespace game
