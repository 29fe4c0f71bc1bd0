// A seedable random source with its own number-to-float mapping, so runs repeat exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextUInt();
  // Uniform in [0, 1).
  float Value();
  // Uniform in [min, max).
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive);

  // The main thread's shared source; lockstep runs seed it at start-up.
  static Random& Shared();

 private:
  uint64_t _state = 0;
  uint64_t _increment = 0;
};

}  // namespace engine
