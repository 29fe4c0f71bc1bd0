/*
 * Checks the colour keys once on construction, so that Evaluate can walk them in order and blend
 * the two around a time.
 */
#include "game/tools/gradient.h"

#include <stdexcept>

#include "engine/core/random.h"

namespace game {

Gradient::Gradient(std::vector<ColorKey> keys) : _keys(std::move(keys)) {
  if (_keys.empty()) throw std::invalid_argument("a gradient needs at least one colour key");
  for (size_t i = 0; i < _keys.size(); ++i) {
    float time = _keys[i].Time;
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(time >= 0.0F && time <= 1.0F)) throw std::invalid_argument("colour key times must lie in 0..1");
    if (i > 0 && time < _keys[i - 1].Time) throw std::invalid_argument("colour keys must be sorted by time");
  }
}

engine::Color Gradient::Evaluate(float time) const {
  if (_keys.empty()) return engine::Color::White();
  if (time <= _keys.front().Time) return _keys.front().Color;
  for (size_t i = 1; i < _keys.size(); ++i) {
    const ColorKey& next = _keys[i];
    // Finds the first key at or after the time. With keys at 0.2 and 0.6, time 0.3 gives t = 0.1 /
    // 0.4 = 0.25. Two keys sharing a time make a hard colour step.
    if (time > next.Time) continue;
    const ColorKey& previous = _keys[i - 1];
    float span = next.Time - previous.Time;
    float t = span > 0.0F ? (time - previous.Time) / span : 1.0F;
    return engine::Color::Lerp(previous.Color, next.Color, t);
  }
  return _keys.back().Color;
}

engine::Color Gradient::Sample(engine::Random& random) const { return Evaluate(random.Value()); }

}  // namespace game
