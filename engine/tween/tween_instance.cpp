#include "engine/tween/tween_instance.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Frame deltas are sums of floats: a loop that ends a millionth of a second short still ends,
// as the fixed steps of the frame loop do.
constexpr double TimeTolerance = 1e-6;
// Keeps the loop count convertible whatever delta a caller passes.
constexpr double MaxLoopsPerAdvance = 1e12;

double NonNegative(float seconds) { return seconds > 0.0F ? seconds : 0.0; }

}  // namespace

TweenInstance::TweenInstance(uint64_t id, uint32_t slot, std::unique_ptr<TweenChannel> channel, float duration,
                             const void* target)
    : _id(id), _slot(slot), _channel(std::move(channel)), _target(target), _duration(NonNegative(duration)) {}

void TweenInstance::SetDuration(float seconds) { _duration = NonNegative(seconds); }

void TweenInstance::SetDelay(float seconds) { _delay = NonNegative(seconds); }

void TweenInstance::SetLoops(int loops, LoopType type) {
  _loops = loops < 0 ? -1 : std::max(loops, 1);
  _loopType = type;
}

bool TweenInstance::From(bool relative) {
  if (_started || _fromCaptured || !_channel->CaptureFrom(relative)) return false;
  _fromCaptured = true;
  return true;
}

void TweenInstance::Advance(double delta) {
  if (!_alive) return;
  if (!_started) {
    _delayElapsed += delta;
    if (_delayElapsed < _delay - TimeTolerance) return;
    // The part of this frame after the delay already counts.
    delta = std::max(0.0, _delayElapsed - _delay);
    Begin();
    if (!_alive) return;
  }
  Play(delta);
}

void TweenInstance::Kill(bool complete) {
  if (!_alive) return;
  if (!complete) {
    _alive = false;
    return;
  }
  if (!_started) {
    Begin();
    if (!_alive) return;
  }
  ApplyLoopEnd(_loops > 0 ? _loops - 1 : _completedLoops);
  _alive = false;
  Notify(_onComplete);
}

void TweenInstance::Begin() {
  _started = true;
  if (!_fromCaptured) _channel->Capture(_relative);
  Notify(_onStart);
}

void TweenInstance::Play(double delta) {
  if (_duration <= 0.0) {
    PlayInstantly();
    return;
  }
  _position += delta;
  long long crossed = LoopsCrossed();
  if (_loops > 0 && _completedLoops + crossed >= _loops) {
    FinishLoops(std::max(0LL, _loops - _completedLoops));
    return;
  }
  if (crossed > 0) {
    // The time past the end of a loop belongs to the next, so long runs stay in phase.
    _completedLoops += crossed;
    _position = std::max(0.0, _position - static_cast<double>(crossed) * _duration);
  }
  ApplyAt(_completedLoops, _position);
  if (Notify(_onUpdate)) NotifySteps(crossed);
}

// A tween without duration finishes at once; an endless one completes one loop per update
// rather than spinning for ever inside a single frame.
void TweenInstance::PlayInstantly() {
  if (_loops > 0) {
    FinishLoops(std::max(0LL, _loops - _completedLoops));
    return;
  }
  ApplyLoopEnd(_completedLoops);
  ++_completedLoops;
  if (Notify(_onUpdate)) NotifySteps(1);
}

void TweenInstance::FinishLoops(long long remaining) {
  _completedLoops = _loops;
  _position = _duration;
  ApplyLoopEnd(_loops - 1);
  if (!Notify(_onUpdate) || !NotifySteps(remaining)) return;
  _alive = false;
  Notify(_onComplete);
}

long long TweenInstance::LoopsCrossed() const {
  if (_position < _duration - TimeTolerance) return 0;
  double crossed = std::floor((_position + TimeTolerance) / _duration);
  return static_cast<long long>(std::min(crossed, MaxLoopsPerAdvance));
}

bool TweenInstance::Forward(long long loop) const { return _loopType == LoopType::Restart || loop % 2 == 0; }

void TweenInstance::ApplyAt(long long loop, double position) {
  float t = static_cast<float>(position / _duration);
  // A backward loop plays the forward one in reverse time, ease included.
  if (!Forward(loop)) t = 1.0F - t;
  _channel->Apply(EvaluateEase(_ease, t));
}

void TweenInstance::ApplyLoopEnd(long long loop) { _channel->Apply(Forward(loop) ? 1.0F : 0.0F); }

bool TweenInstance::Notify(const Callback& callback) {
  if (callback) {
    Callback call = callback;  // the callback may replace itself while it runs
    call();
  }
  return _alive;
}

bool TweenInstance::NotifySteps(long long steps) {
  for (long long i = 0; i < steps && _onStepComplete; ++i)
    if (!Notify(_onStepComplete)) return false;
  return _alive;
}

}  // namespace engine
