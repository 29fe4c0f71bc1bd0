// Explosions: the plain impulse of the sand world.
#include <mutex>

#include "engine/core/random.h"
#include "game/sand/sand_flood_fall.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_world_pro.h"

namespace game {

// The order matters: the flood fall starts only if it finds pinned grains in the disc, and
// SetVelocity unpins, so throwing first would leave it nothing to loosen.
void SandWorldPro::Impulse(int x, int y, float worldRange) {
  engine::ReentrantLock::Guard lock(syncLock);
  std::vector<Cell*>& cells = GetCellsInRange(x, y, worldRange);
  RemoveDestructibleGrains(cells);
  if (drop) _floodFall->StartFloodFall(cells);
  ThrowGrains(cells);
}

void SandWorldPro::ImpulseWorldPosition(engine::Vector2 pos, float worldRange) {
  engine::Vector2Int cell = WorldToSandPosition(pos);
  Impulse(cell.x, cell.y, worldRange);
}

void SandWorldPro::RemoveDestructibleGrains(const std::vector<Cell*>& cells) {
  syncLock.AssertHeld();
  // If a tick is under way, its remaining rows are rendered first, as the tick found them;
  // otherwise this returns at once.
  SandNeighbourhood(*this).BeforeChangeAnywhere();
  engine::Random& random = engine::Random::Shared();
  for (Cell* cell : cells) {
    if (!cell->Taken() || !cell->Grain()->Destructible()) continue;
    // About nine in ten go; water and lava are never destructible.
    if (random.Value() > 0.1F) cell->RemoveGrain();
  }
}

void SandWorldPro::ThrowGrains(const std::vector<Cell*>& cells) {
  syncLock.AssertHeld();
  SandNeighbourhood(*this).BeforeChangeAnywhere();
  engine::Random& random = engine::Random::Shared();
  for (Cell* cell : cells) {
    // Cells emptied by the removal are still in the list.
    if (!cell->Taken()) continue;
    float a = random.Range(-4.0F, 4.0F);
    // The upward speed is a whole number from 6 to 9, the upper bound being excluded, so each
    // grain starts upwards whatever its sideways speed.
    int b = random.Range(6, 10);
    cell->Grain()->SetVelocity(a, static_cast<float>(b));
  }
}

}  // namespace game
