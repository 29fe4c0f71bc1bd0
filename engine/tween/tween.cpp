/*
 * Passes calls on a handle to the tween it names, looking the tween up afresh each time, so no
 * instance pointer is kept between calls. When the lookup gives null, settings do nothing and
 * queries answer false or 0. Settings return a copy of the handle, which is what lets them chain.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/tween/tween_instance.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// The id is needed besides the slot because a slot can be reused by a later tween. A default
// handle has no manager and stops here.
TweenInstance* Tween::Find() const { return _manager != nullptr ? _manager->Find(_slot, _id) : nullptr; }

Tween Tween::SetDuration(float seconds) const {
  if (TweenInstance* t = Find()) t->SetDuration(seconds);
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (TweenInstance* t = Find()) t->SetDelay(seconds);
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  if (TweenInstance* t = Find()) t->SetEase(ease);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (TweenInstance* t = Find()) t->SetLoops(loops, type);
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  if (TweenInstance* t = Find()) t->SetRelative(relative);
  return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
  if (TweenInstance* t = Find()) t->SetIgnoreTimeScale(ignoreTimeScale);
  return *this;
}

Tween Tween::SetTarget(const void* target) const {
  if (TweenInstance* t = Find()) t->SetTarget(target);
  return *this;
}

Tween Tween::From(bool relative) const {
  // Only a live tween that refuses is logged; a finished one is skipped silently. A non-null
  // result also means _manager is not null.
  if (TweenInstance* t = Find(); t != nullptr && !_manager->StartFrom(*t, relative))
    Log::Error("Tween From was ignored: the tween has started, already runs from a value, or follows a path");
  return *this;
}

Tween Tween::OnStart(Callback callback) const {
  // If the tween is gone, the callback is simply destroyed with the parameter and is not called.
  if (TweenInstance* t = Find()) t->SetOnStart(std::move(callback));
  return *this;
}

Tween Tween::OnUpdate(Callback callback) const {
  if (TweenInstance* t = Find()) t->SetOnUpdate(std::move(callback));
  return *this;
}

Tween Tween::OnStepComplete(Callback callback) const {
  if (TweenInstance* t = Find()) t->SetOnStepComplete(std::move(callback));
  return *this;
}

Tween Tween::OnComplete(Callback callback) const {
  if (TweenInstance* t = Find()) t->SetOnComplete(std::move(callback));
  return *this;
}

void Tween::Kill(bool complete) const {
  if (TweenInstance* t = Find()) _manager->KillOne(*t, complete);
}

bool Tween::IsActive() const { return Find() != nullptr; }

// False both during the delay and after the end; IsActive tells the two apart.
bool Tween::IsPlaying() const {
  TweenInstance* t = Find();
  return t != nullptr && t->Started();
}

// The count is lost with the tween: once it has finished or been killed this gives 0, not the
// final number.
long long Tween::CompletedLoops() const {
  TweenInstance* t = Find();
  return t != nullptr ? t->CompletedLoops() : 0;
}

}  // namespace engine
