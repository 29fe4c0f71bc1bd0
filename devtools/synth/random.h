// A small seeded generator, so every recipe renders the same samples on every run.
#pragma once

#include <cmath>
#include <cstdint>

namespace devtools::synth {

class Random {
 public:
  explicit Random(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) { Next(); }

  uint64_t Next() {
    // splitmix64: tiny, fast and well distributed, which is all noise needs.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double low, double high) { return low + (high - low) * Uniform(); }
  // Uniform in [-1, 1).
  double Bipolar() { return Uniform() * 2.0 - 1.0; }
  // Even spread over octaves, for frequencies.
  double LogRange(double low, double high) { return low * std::pow(high / low, Uniform()); }
  // Waiting time of a process with `rate` events per second.
  double Exponential(double rate) { return -std::log(1.0 - Uniform()) / rate; }

 private:
  uint64_t _state;
};

// Mixes a seed with a number, so each note or grain draws its own independent stream.
inline uint64_t MixSeed(uint64_t seed, uint64_t salt) {
  uint64_t z = seed ^ (salt + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2));
  return Random(z).Next();
}

}  // namespace devtools::synth
