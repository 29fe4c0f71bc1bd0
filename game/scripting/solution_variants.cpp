#include "game/scripting/solution_variants.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/random.h"

namespace game {
namespace {

using Json = nlohmann::json;

bool IsPoint(const Json& value) { return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number(); }

void MovePoint(Json& point, engine::Random& random, float distance) {
  if (!IsPoint(point)) return;
  // Uniform over the disc, so the offset is never longer than the distance.
  float angle = random.Range(0.0F, 6.2831853F);
  float radius = distance * std::sqrt(random.Value());
  point[0] = point[0].get<double>() + static_cast<double>(radius * std::cos(angle));
  point[1] = point[1].get<double>() + static_cast<double>(radius * std::sin(angle));
}

// The world points of the high-level actions that touch the level.
void MovePoints(Json& action, engine::Random& random, float distance) {
  if (auto tap = action.find("tap"); tap != action.end()) MovePoint(*tap, random, distance);
  for (const char* held : {"press", "pour"})
    if (auto it = action.find(held); it != action.end() && it->is_object() && it->contains("at"))
      MovePoint((*it)["at"], random, distance);
  if (auto drag = action.find("drag"); drag != action.end() && drag->is_object()) {
    if (drag->contains("from")) MovePoint((*drag)["from"], random, distance);
    if (drag->contains("to")) MovePoint((*drag)["to"], random, distance);
  }
}

long long HeldFrames(const Json& argument) {
  if (!argument.is_object()) return 1;
  auto frames = argument.find("frames");
  return frames != argument.end() && frames->is_number_integer() ? std::max<long long>(1, frames->get<long long>()) : 1;
}

// How many frames the action keeps the finger down (its "up" comes that many frames after its
// "down"), or 0 for an action that uses no finger.
long long FingerFrames(const Json& action) {
  for (const char* type : {"select", "tap", "button", "mapButton", "popup"})
    if (action.contains(type)) return 1;
  for (const char* type : {"press", "pour"})
    if (action.contains(type)) return HeldFrames(action[type]);
  // A drag's last move comes at its frame count and its "up" one frame later.
  if (action.contains("drag")) return HeldFrames(action["drag"]) + 1;
  return 0;
}

}  // namespace

Json SolutionVariants::Make(const Json& solution, uint64_t seed, SolutionJitter jitter) {
  Json variant = solution;
  if (!variant.is_object() || !variant.contains("actions") || !variant["actions"].is_array()) return variant;
  engine::Random random(seed);
  long long previous = 0;
  long long fingerFree = 0;
  for (Json& action : variant["actions"]) {
    if (!action.is_object() || !action.contains("frame") || !action["frame"].is_number_integer()) continue;
    long long frame = action["frame"].get<long long>() + random.Range(-jitter.frames, jitter.frames + 1);
    frame = std::max({frame, previous, 0LL});
    long long held = FingerFrames(action);
    if (held > 0) {
      frame = std::max(frame, fingerFree);
      fingerFree = frame + held + 1;
    }
    action["frame"] = frame;
    previous = frame;
    MovePoints(action, random, jitter.distance);
  }
  return variant;
}

}  // namespace game
