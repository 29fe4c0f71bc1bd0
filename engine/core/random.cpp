/*
 * Steps a 64-bit state on each draw and scrambles the old state into 32 bits.
 */
#include "engine/core/random.h"

namespace engine {

// PCG-XSH-RR: small, fast and well distributed; the exact sequence is part of replays.
void Random::Seed(uint64_t seed) {
  _state = 0;
  _increment = (seed << 1U) | 1U;
  NextUInt();
  _state += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _increment;
  auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
  auto rot = static_cast<uint32_t>(old >> 59U);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216, below
// 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8U) * (1.0F / 16777216.0F); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  // Returns without a draw, so an empty range does not advance the sequence.
  if (maxExclusive <= min) return min;
  auto span = static_cast<uint32_t>(maxExclusive - min);
  return min + static_cast<int>(NextUInt() % span);
}

Random& Random::Shared() {
  static Random shared(0x5eedcafeULL);
  return shared;
}

}  // namespace engine
