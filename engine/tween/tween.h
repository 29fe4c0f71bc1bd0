// The handle that tween builders return. Settings chain on it:
//   tweens.Move(transform, {2, 0}, 0.5F).SetEase(Ease::OutBack).SetDelay(0.2F).OnComplete(next);
// A handle is a small value; once its tween has finished or been killed, every call on it does
// nothing, even after the manager has reused the tween's storage. Handles must not outlive
// their manager.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class TweenManager;
class TweenInstance;

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // loops alternate forwards and backwards
};

class Tween {
 public:
  using Callback = std::function<void()>;
  static constexpr Ease DefaultEase = Ease::OutQuad;

  // An inert handle.
  Tween() = default;

  Tween SetDuration(float seconds) const;
  // Seconds before the tween starts; it reads its start value only then. Counted once, not per loop.
  Tween SetDelay(float seconds) const;
  Tween SetEase(Ease ease) const;
  // loops < 0 repeats forever; 0 and 1 both play once.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // The end value becomes an offset from the start value.
  Tween SetRelative(bool relative = true) const;
  // True runs on unscaled time, so the tween goes on while the game is slowed or paused.
  Tween SetUpdate(bool ignoreTimeScale) const;
  // The identity that TweenManager::Kill and IsTweening match.
  Tween SetTarget(const void* target) const;
  // Runs from the given value to the current one instead, writing the given value at once
  // (before any delay). Only before the tween has started; path tweens cannot run from a value.
  Tween From(bool relative = false) const;

  // Once, when the delay is over and the start value has been read.
  Tween OnStart(Callback callback) const;
  // After every write of the value.
  Tween OnUpdate(Callback callback) const;
  // At the end of every loop, the last one included.
  Tween OnStepComplete(Callback callback) const;
  // Once, at the real end; an endless tween completes only through Kill(true).
  Tween OnComplete(Callback callback) const;

  // Stops the tween; complete first jumps to its final value and calls OnComplete.
  void Kill(bool complete = false) const;
  // False once the tween has finished or been killed (and for a default handle).
  bool IsActive() const;
  // True after the delay, while the tween runs.
  bool IsPlaying() const;
  // Loops finished so far.
  long long CompletedLoops() const;

 private:
  friend class TweenManager;
  Tween(TweenManager* manager, uint32_t slot, uint64_t id) : _manager(manager), _slot(slot), _id(id) {}
  TweenInstance* Find() const;

  TweenManager* _manager = nullptr;
  uint32_t _slot = 0;
  uint64_t _id = 0;
};

}  // namespace engine
