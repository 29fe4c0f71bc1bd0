/*
 * Queues cells for the flood fall and runs it from Tick; the list and its duplicate set are
 * emptied together.
 */
#include "game/sand/lava_drop_helper.h"

#include <mutex>

#include "game/sand/sand_flood_fall.h"
#include "game/sand/sand_world_pro.h"

namespace game {

void LavaDropHelper::AddCellForCheck(Cell* cell) {
  if (cell == nullptr) return;
  if (_queued.insert(cell).second) _dropList.push_back(cell);
}

void LavaDropHelper::Tick() {
  _timer += 0.017F;
  // The timer runs on while nothing is queued, so after a quiet second a new cell is handled at
  // the next Tick.
  if (_timer >= 1.0F && !_dropList.empty()) StartFloodFall();
}

void LavaDropHelper::StartFloodFall() {
  {
    std::scoped_lock lock(SandWorldPro::syncLock);
    _floodFall.StartFloodFall(_dropList);
    _dropList.clear();
    _queued.clear();
  }
  _timer = 0.0F;
}

void LavaDropHelper::Clear() {
  _dropList.clear();
  _queued.clear();
  _timer = 0.0F;
}

}  // namespace game
