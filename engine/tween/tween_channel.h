// The value side of a tween: reads the start value, resolves the end value and writes the
// value for a given eased progress. The timeline side lives in TweenInstance.
#pragma once

namespace engine {

class TweenChannel {
 public:
  virtual ~TweenChannel() = default;

  // Reads the start value through the getter; relative makes the given end an offset from it.
  virtual void Capture(bool relative) = 0;
  // "From" semantics: the current value becomes the end, the given value (an offset from the
  // current one when relative) the start, and the start is written at once. False when the
  // channel cannot run backwards from a given value.
  virtual bool CaptureFrom(bool relative) = 0;
  // Writes the value at this progress: exactly the start at 0 and exactly the end at 1.
  virtual void Apply(float progress) = 0;
};

}  // namespace engine
