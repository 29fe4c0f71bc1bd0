// A recorded solution as a person would repeat it: every action a few frames early or late and
// every world point a little off. Checks replay such variants to prove that a solution does not
// hang on an exact frame or a spot to a hair.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace game {

struct SolutionJitter {
  // Each action moves by up to this many frames either way.
  int frames = 3;
  // Each world point moves by up to this distance, in world units.
  float distance = 0.1F;
};

class SolutionVariants {
 public:
  // The variants a check replays of every solution.
  static constexpr int Count = 4;

  // Variant `seed` of a solution (its "actions" moved, everything else kept). The same seed gives
  // the same variant. Actions keep their order, and a finger's actions never overlap: one that
  // would start while the finger before it is still down starts once it is up.
  static nlohmann::json Make(const nlohmann::json& solution, uint64_t seed, SolutionJitter jitter = {});

  // The seed of a level's variant, so every check replays the same ones.
  static uint64_t Seed(int levelId, int variant) { return static_cast<uint64_t>(levelId) * 1000U + static_cast<uint64_t>(variant); }
};

}  // namespace game
