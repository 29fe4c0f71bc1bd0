/*
 * Implements the channels for angles and for alpha. Capture or CaptureFrom must fix the start and
 * end before Apply can write anything between them. A rotation also resolves a signed sweep at
 * that point, so its direction stays the same for the whole tween.
 */
#include "engine/tween/value_channels.h"

#include <cmath>

namespace engine {
namespace {

// The signed turn from one angle to another in (-180, 180].
float ShortestTurn(float from, float to) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: from 350 to
  // 10 gives -340, then 20.
  float turn = std::fmod(to - from, 360.0F);
  if (turn > 180.0F) turn -= 360.0F;
  if (turn <= -180.0F) turn += 360.0F;
  return turn;
}

}  // namespace

RotationChannel::RotationChannel(std::function<float()> getter, std::function<void(float)> setter, float degrees,
                                 RotateMode mode)
    : _getter(std::move(getter)), _setter(std::move(setter)), _given(degrees), _mode(mode) {}

void RotationChannel::Capture(bool relative) {
  _start = _getter();
  _end = relative ? _start + _given : _given;
  Resolve(relative);
}

bool RotationChannel::CaptureFrom(bool relative) {
  _end = _getter();
  _start = relative ? _end + _given : _given;
  Resolve(relative);
  _setter(_start);
  return true;
}

void RotationChannel::Resolve(bool relative) {
  // A relative turn is an amount to turn by, so it is never shortened.
  _sweep = _mode == RotateMode::Fast && !relative ? ShortestTurn(_start, _end) : _end - _start;
}

void RotationChannel::Apply(float progress) {
  // The ends are written as stored, not computed: from 350 to 10 the sweep approaches 370, yet the
  // last write is 10.
  if (progress == 0.0F)
    _setter(_start);
  else if (progress == 1.0F)
    _setter(_end);
  else
    _setter(_start + _sweep * progress);
}

AlphaChannel::AlphaChannel(std::function<Color()> getter, std::function<void(Color)> setter, float alpha)
    : _getter(std::move(getter)), _setter(std::move(setter)), _given(alpha) {}

void AlphaChannel::Capture(bool relative) {
  _start = _getter().a;
  _end = relative ? _start + _given : _given;
}

bool AlphaChannel::CaptureFrom(bool relative) {
  _end = _getter().a;
  _start = relative ? _end + _given : _given;
  Write(_start);
  return true;
}

void AlphaChannel::Apply(float progress) {
  if (progress == 0.0F)
    Write(_start);
  else if (progress == 1.0F)
    Write(_end);
  else
    Write(math::Lerp(_start, _end, progress));
}

void AlphaChannel::Write(float alpha) { _setter(_getter().WithAlpha(alpha)); }

}  // namespace engine
