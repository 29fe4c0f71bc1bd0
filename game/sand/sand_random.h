// The world's pseudo-random source: uniform integers in half-open ranges and uniform doubles in
// [0, 1). Seedable, so that lockstep runs and tests repeat exactly.
#pragma once

#include <cstdint>

#include "engine/core/random.h"

namespace game {

class SandRandom {
 public:
  explicit SandRandom(uint64_t seed = 0x5a4dca7ULL) : _random(seed) {}

  void Seed(uint64_t seed) { _random.Seed(seed); }
  // Uniform in [0, 2^31 - 1).
  int Next() { return static_cast<int>(_random.NextUInt() % 0x7fffffffU); }
  // Uniform in [min, maxExclusive); min when the range is empty.
  int Next(int min, int maxExclusive) { return _random.Range(min, maxExclusive); }
  // Uniform in [0, 1).
  double NextDouble() { return static_cast<double>(_random.NextUInt()) * (1.0 / 4294967296.0); }

 private:
  engine::Random _random;
};

}  // namespace game
