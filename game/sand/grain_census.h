// Counts the grains of each kind on the grid, for reports and tests.
#pragma once

#include <array>

#include "game/sand/grain_type.h"

namespace game {

class SandWorldPro;

struct GrainCensus {
  // Indexed by GrainType.
  std::array<int, 6> counts{};
  int Total() const;
  int Of(GrainType type) const { return counts[static_cast<size_t>(type)]; }

  // Takes the world's lock for the count.
  static GrainCensus Take(SandWorldPro& world);
};

}  // namespace game
