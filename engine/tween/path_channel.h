// Moves a point along a path: from the value read at the start through each waypoint in turn,
// at an even speed along the whole path.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_channel.h"

namespace engine {

enum class PathType {
  Linear,      // straight segments between the waypoints
  CatmullRom,  // a smooth curve through every waypoint
};

class PathChannel : public TweenChannel {
 public:
  PathChannel(std::function<Vector2()> getter, std::function<void(Vector2)> setter, std::vector<Vector2> waypoints,
              PathType type);

  // Relative waypoints are offsets from the start.
  void Capture(bool relative) override;
  // A path has no single value to come from.
  bool CaptureFrom(bool) override { return false; }
  // Progress outside 0..1 (overshooting eases) holds at the ends.
  void Apply(float progress) override;

 private:
  // One sample of the curve: its parameter (segment index plus position within the segment)
  // and the length of the path up to it.
  struct Sample {
    float parameter;
    float distance;
  };

  void BuildSamples();
  // The point at this fraction of the path's length.
  Vector2 PointAt(float fraction) const;
  Vector2 Evaluate(float parameter) const;
  Vector2 Point(int index) const;

  std::function<Vector2()> _getter;
  std::function<void(Vector2)> _setter;
  std::vector<Vector2> _given;
  PathType _type;
  std::vector<Vector2> _points;  // start, then the waypoints
  std::vector<Sample> _samples;
};

}  // namespace engine
