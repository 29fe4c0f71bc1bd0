/*
 * Tallies held grains by kind in one locked pass over the grid; the total is summed later from
 * that snapshot.
 */
#include "game/sand/grain_census.h"

#include <mutex>
#include <numeric>

#include "game/sand/sand_world_pro.h"

namespace game {

int GrainCensus::Total() const { return std::accumulate(counts.begin(), counts.end(), 0); }

GrainCensus GrainCensus::Take(SandWorldPro& world) {
  GrainCensus census;
  std::lock_guard lock(SandWorldPro::syncLock);
  for (int y = 0; y < world.WorldHeight(); ++y)
    for (int x = 0; x < world.WorldWidth(); ++x) {
      Cell* cell = world.GetCell(x, y);
      // A free cell's kind byte is 0xff, so without the test it would index slot 255 of six.
      if (cell->Taken()) ++census.counts[static_cast<size_t>(cell->Type())];
    }
  return census;
}

}  // namespace game
