// Scripts that play a level without thinking: random tools at random places, then Start; and
// Start alone. They show how much of a level's solution the level gives away.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace level_check {

struct OfferedTool {
  std::string type;
  int uses = 0;
};

// Frames a play waits after Start for the level to finish: longer than any solution waits.
constexpr int SettleSeconds = 12;

// Play `seed` of a level offering these tools: for each tool in turn, some of its uses (placed
// objects tapped anywhere in the field, grains poured anywhere for a moment), then Start.
nlohmann::json RandomPlay(const std::vector<OfferedTool>& tools, uint64_t seed);

// Start at once, no tool used.
nlohmann::json StartAlone();

}  // namespace level_check
