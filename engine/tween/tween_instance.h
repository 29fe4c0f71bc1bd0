// The timeline of one tween: delay, duration, loops, ease and callbacks around a value channel.
// Time only moves through Advance, so the same deltas always give the same values.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_channel.h"

namespace engine {

class TweenInstance {
 public:
  using Callback = std::function<void()>;

  TweenInstance(uint64_t id, uint32_t slot, std::unique_ptr<TweenChannel> channel, float duration, const void* target);

  uint64_t Id() const { return _id; }
  uint32_t Slot() const { return _slot; }
  const void* Target() const { return _target; }
  bool Alive() const { return _alive; }
  bool Started() const { return _started; }
  bool IgnoresTimeScale() const { return _ignoreTimeScale; }
  long long CompletedLoops() const { return _completedLoops; }

  void SetDuration(float seconds);
  void SetDelay(float seconds);
  void SetEase(Ease ease) { _ease = ease; }
  void SetLoops(int loops, LoopType type);
  void SetRelative(bool relative) { _relative = relative; }
  void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
  void SetTarget(const void* target) { _target = target; }
  // False when the tween has already started or its channel cannot run from a value.
  bool From(bool relative);

  void SetOnStart(Callback callback) { _onStart = std::move(callback); }
  void SetOnUpdate(Callback callback) { _onUpdate = std::move(callback); }
  void SetOnStepComplete(Callback callback) { _onStepComplete = std::move(callback); }
  void SetOnComplete(Callback callback) { _onComplete = std::move(callback); }

  // Moves the tween on by delta seconds. Callbacks may kill this tween or any other.
  void Advance(double delta);
  // With complete: the final value (for an endless tween, the end of the current loop's
  // direction), then OnComplete.
  void Kill(bool complete);
  // Marks the tween dead without touching its value or calling anything.
  void Abandon() { _alive = false; }

 private:
  void Begin();
  void Play(double delta);
  void PlayInstantly();
  void FinishLoops(long long remaining);
  long long LoopsCrossed() const;
  bool Forward(long long loop) const;
  void ApplyAt(long long loop, double position);
  void ApplyLoopEnd(long long loop);
  // Calls the callback (if any) and tells whether the tween is still alive afterwards.
  bool Notify(const Callback& callback);
  bool NotifySteps(long long steps);

  uint64_t _id;
  uint32_t _slot;
  std::unique_ptr<TweenChannel> _channel;
  const void* _target;
  double _duration;
  double _delay = 0.0;
  Ease _ease = Tween::DefaultEase;
  int _loops = 1;  // negative: endless
  LoopType _loopType = LoopType::Restart;
  bool _relative = false;
  bool _ignoreTimeScale = false;
  bool _fromCaptured = false;

  bool _alive = true;
  bool _started = false;
  double _delayElapsed = 0.0;
  double _position = 0.0;  // seconds into the current loop
  long long _completedLoops = 0;

  Callback _onStart;
  Callback _onUpdate;
  Callback _onStepComplete;
  Callback _onComplete;
};

}  // namespace engine
