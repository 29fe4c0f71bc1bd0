// Channels for plain values reached through a getter and a setter: floats, vectors, colours,
// rotations in degrees and the alpha of a colour alone.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween_channel.h"

namespace engine {

enum class RotateMode {
  Fast,           // the shortest way round; the end is reached as given
  FastBeyond360,  // straight from start to end, so 0 to 720 spins twice
};

namespace tween_values {
inline float Interpolate(float a, float b, float t) { return math::Lerp(a, b, t); }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float Offset(float base, float by) { return base + by; }
inline Vector2 Offset(Vector2 base, Vector2 by) { return base + by; }
inline Color Offset(Color base, Color by) { return {base.r + by.r, base.g + by.g, base.b + by.b, base.a + by.a}; }
}  // namespace tween_values

template <typename T>
class ValueChannel : public TweenChannel {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueChannel(Getter getter, Setter setter, T given)
      : _getter(std::move(getter)), _setter(std::move(setter)), _given(given) {}

  void Capture(bool relative) override {
    _start = _getter();
    _end = relative ? tween_values::Offset(_start, _given) : _given;
  }

  bool CaptureFrom(bool relative) override {
    _end = _getter();
    _start = relative ? tween_values::Offset(_end, _given) : _given;
    _setter(_start);
    return true;
  }

  void Apply(float progress) override {
    if (progress == 0.0F)
      _setter(_start);
    else if (progress == 1.0F)
      _setter(_end);
    else
      _setter(tween_values::Interpolate(_start, _end, progress));
  }

 private:
  Getter _getter;
  Setter _setter;
  T _given;
  T _start{};
  T _end{};
};

class RotationChannel : public TweenChannel {
 public:
  RotationChannel(std::function<float()> getter, std::function<void(float)> setter, float degrees, RotateMode mode);

  void Capture(bool relative) override;
  bool CaptureFrom(bool relative) override;
  void Apply(float progress) override;

 private:
  void Resolve(bool relative);

  std::function<float()> _getter;
  std::function<void(float)> _setter;
  float _given;
  RotateMode _mode;
  float _start = 0.0F;
  float _end = 0.0F;
  float _sweep = 0.0F;  // signed degrees travelled from start to end
};

// Tweens only the alpha; red, green and blue are read afresh at every write, so another tween
// may animate them meanwhile.
class AlphaChannel : public TweenChannel {
 public:
  AlphaChannel(std::function<Color()> getter, std::function<void(Color)> setter, float alpha);

  void Capture(bool relative) override;
  bool CaptureFrom(bool relative) override;
  void Apply(float progress) override;

 private:
  void Write(float alpha);

  std::function<Color()> _getter;
  std::function<void(Color)> _setter;
  float _given;
  float _start = 0.0F;
  float _end = 0.0F;
};

}  // namespace engine
