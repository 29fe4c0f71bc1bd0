// Feeds arbitrary bytes to the level file reader, as a level and as a terrain scene: only
// std::runtime_error may come out, and whatever is read must be a level the builder can place
// (finite points within reach of the field, every goal zone with its cat).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/level/loading/level_template.h"

namespace {

constexpr float Reach = 100.0F;

void CheckPoint(engine::Vector2 point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || std::fabs(point.x) > Reach || std::fabs(point.y) > Reach)
    std::abort();
}

void CheckSand(const game::LevelTemplate& level) {
  for (const auto& shape : level.sand) {
    if (shape.points.size() < 3) std::abort();
    for (engine::Vector2 point : shape.points) CheckPoint(point);
  }
}

void CheckLevel(const game::LevelTemplate& level) {
  CheckSand(level);
  if (level.goals.empty() || level.cats.empty()) std::abort();
  for (const auto& goal : level.goals) {
    CheckPoint(goal.position);
    CheckPoint(goal.size);
    bool paired = false;
    for (const auto& cat : level.cats) paired = paired || cat.id == goal.id;
    if (!paired) std::abort();
  }
  for (const auto& cat : level.cats) CheckPoint(cat.position);
  for (const auto& crate : level.crates)
    if (!(crate.size > 0.0F) || crate.size > Reach) std::abort();
  for (const auto& tool : level.tools)
    if (tool.Uses < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    CheckLevel(game::LevelTemplate::Parse(text, "fuzz.json"));
  } catch (const std::runtime_error&) {
  }
  try {
    CheckSand(game::LevelTemplate::ParseTerrain(text, "fuzz.json"));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
