// Owns the running tweens and advances them once per frame, in the order they were made.
// Tweens made during an update (say, by an OnComplete that chains the next one) wait for the
// next update; tweens killed during an update are not advanced again. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_tweens.h"
#include "engine/tween/ease.h"
#include "engine/tween/path_channel.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_channels.h"

namespace engine {

class Transform;
class TweenChannel;
class TweenInstance;

class TweenManager : public SceneTweens {
 public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager() override;

  // Values through a getter and a setter. The getter is read when the tween starts; target is
  // the identity that Kill and IsTweening match (none when null).
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
           const void* target = nullptr);
  Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration,
           const void* target = nullptr);
  Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration,
           const void* target = nullptr);
  // Only the alpha of a colour.
  Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration,
                const void* target = nullptr);
  // An angle in degrees.
  Tween ToRotation(std::function<float()> getter, std::function<void(float)> setter, float endDegrees, float duration,
                   const void* target = nullptr, RotateMode mode = RotateMode::Fast);

  // Transforms; the target of each is the transform.
  Tween Move(Transform& transform, Vector2 worldPosition, float duration);
  Tween MoveLocal(Transform& transform, Vector2 localPosition, float duration);
  Tween Scale(Transform& transform, Vector2 localScale, float duration);
  Tween Scale(Transform& transform, float uniformScale, float duration);
  // Z rotation in degrees, in the world or local to the parent.
  Tween Rotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
  Tween RotateLocal(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
  // From the world position at the start through each world point in turn, time spread by length.
  Tween Path(Transform& transform, std::vector<Vector2> waypoints, float duration, PathType type = PathType::Linear);

  // deltaTime is scaled game time; unscaledDeltaTime serves tweens that ignore the time scale.
  void Update(float deltaTime, float unscaledDeltaTime) override;

  // Kills every tween of this target and returns how many; complete first sends each to its
  // final value and calls its OnComplete.
  int Kill(const void* target, bool complete = false);
  bool IsTweening(const void* target) const;
  void KillAll(bool complete = false);
  void KillTarget(const void* target) override { Kill(target); }
  void KillEverything() override { KillAll(); }
  // Tweens alive, those still in their delay included.
  size_t Count() const;

 private:
  friend class Tween;
  class BusyScope;

  Tween Add(std::unique_ptr<TweenChannel> channel, float duration, const void* target);
  TweenInstance* Find(uint32_t slot, uint64_t id) const;
  void KillOne(TweenInstance& tween, bool complete);
  bool StartFrom(TweenInstance& tween, bool relative);
  // Runs one tween's step; a throwing callback or setter kills that tween, not the frame.
  template <typename F>
  void Guarded(TweenInstance& tween, F&& step);
  void Purge();

  std::vector<std::unique_ptr<TweenInstance>> _slots;  // handles index these
  std::vector<uint32_t> _freeSlots;
  std::vector<TweenInstance*> _order;  // creation order
  uint64_t _nextId = 1;
  int _busy = 0;  // storage is reclaimed only outside updates and callbacks
};

}  // namespace engine
