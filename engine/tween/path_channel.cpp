/*
 * Turns progress into a position by length along the path, so speed stays even however the points
 * are spaced. Capture must run before Apply: it reads the start, rebuilds the points and measures
 * them into a table of running lengths. PointAt searches that table and turns a distance back into
 * a curve parameter for Evaluate. Lengths are sums of straight chords, so on a curve they are
 * approximate.
 */
#include "engine/tween/path_channel.h"

#include <algorithm>

namespace engine {
namespace {

// Enough for an even speed on a curve; a straight segment needs only its ends.
constexpr int CurveSamplesPerSegment = 16;

}  // namespace

PathChannel::PathChannel(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                         std::vector<Vector2> waypoints, PathType type)
    : _getter(std::move(getter)), _setter(std::move(setter)), _given(std::move(waypoints)), _type(type) {}

void PathChannel::Capture(bool relative) {
  Vector2 start = _getter();
  _points.clear();
  _points.push_back(start);
  // Each offset is from the start, not from the previous waypoint: start (1, 0) with offsets (2,
  // 0) and (3, 0) gives (3, 0) and (4, 0). _given stays unchanged, so a new capture can start
  // over.
  for (Vector2 p : _given) _points.push_back(relative ? start + p : p);
  BuildSamples();
}

void PathChannel::BuildSamples() {
  _samples.clear();
  int segments = static_cast<int>(_points.size()) - 1;
  int perSegment = _type == PathType::CatmullRom ? CurveSamplesPerSegment : 1;
  // This sample at distance 0 keeps the table from being empty and gives PointAt's search a sample
  // to stand before.
  _samples.push_back({0.0F, 0.0F});
  Vector2 previous = _points.front();
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= perSegment; ++k) {
      float parameter = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(perSegment);
      Vector2 p = Evaluate(parameter);
      _samples.push_back({parameter, _samples.back().distance + Vector2::Distance(previous, p)});
      previous = p;
    }
  }
}

Vector2 PathChannel::Point(int index) const {
  // The ends repeat, so the curve starts and stops on the first and last waypoints.
  int last = static_cast<int>(_points.size()) - 1;
  return _points[static_cast<size_t>(std::clamp(index, 0, last))];
}

Vector2 PathChannel::Evaluate(float parameter) const {
  int last = static_cast<int>(_points.size()) - 1;
  if (last <= 0) return _points.front();
  // Stopping at last - 1 makes the path's end the finish of its last segment: with three points,
  // parameter 2.0 is segment 1 with u = 1.
  int segment = std::clamp(static_cast<int>(parameter), 0, last - 1);
  float u = parameter - static_cast<float>(segment);
  if (_type == PathType::Linear) return Vector2::Lerp(Point(segment), Point(segment + 1), u);
  return math::CatmullRom(Point(segment - 1), Point(segment), Point(segment + 1), Point(segment + 2), u);
}

Vector2 PathChannel::PointAt(float fraction) const {
  float total = _samples.back().distance;
  // No waypoints, or all of them on the start, leaves no length to divide up.
  if (total <= 0.0F) return _points.front();
  float distance = math::Clamp01(fraction) * total;
  // Finds the first sample strictly beyond the distance, which skips samples of equal distance, so
  // span is not zero between the pair chosen.
  auto after = std::upper_bound(_samples.begin(), _samples.end(), distance,
                                [](float d, const Sample& s) { return d < s.distance; });
  if (after == _samples.end()) return _points.back();
  const Sample& before = *(after - 1);
  float span = after->distance - before.distance;
  float u = span > 0.0F ? (distance - before.distance) / span : 0.0F;
  // With straight segments of length 3 and 1, fraction 0.5 is distance 2, u is 2/3, and the point
  // lies two thirds along the first segment.
  return Evaluate(math::Lerp(before.parameter, after->parameter, u));
}

void PathChannel::Apply(float progress) {
  if (progress <= 0.0F)
    _setter(_points.front());
  else if (progress >= 1.0F)
    _setter(_points.back());
  else
    _setter(PointAt(progress));
}

}  // namespace engine
