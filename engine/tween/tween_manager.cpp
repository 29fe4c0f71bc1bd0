/*
 * Creates tweens, steps them in creation order and reclaims the dead ones. The factories wrap a
 * getter and a setter in a channel and pass it to Add, which stores the instance in a slot, gives
 * it an id and appends it to the order list. Update and the kill methods then step instances under
 * a BusyScope, so a tween that dies is only marked; its storage goes when the outermost scope
 * closes and runs Purge. Handles name a tween by slot and id together, and Find turns the pair
 * back into an instance.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_instance.h"

namespace engine {
namespace {

// NaN and negative deltas would run time backwards or poison every value.
double Sanitized(float delta) { return delta > 0.0F ? delta : 0.0; }

}  // namespace

// While anything runs tween code, dead tweens keep their storage: a callback may still be
// executing inside one, and the loops around it index the creation order.
class TweenManager::BusyScope {
 public:
  // Scopes nest: a Kill made by a callback during Update raises the count from 1 to 2, and its end
  // brings it back to 1, so the purge waits for Update itself to finish.
  explicit BusyScope(TweenManager& manager) : _manager(manager) { ++_manager._busy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope() {
    if (--_manager._busy == 0) _manager.Purge();
  }

 private:
  TweenManager& _manager;
};

TweenManager::TweenManager() = default;

// Defaulted here because the header only forward-declares TweenInstance, and destroying the slots
// needs the complete type.
TweenManager::~TweenManager() = default;

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                       const void* target) {
  return Add(std::make_unique<ValueChannel<float>>(std::move(getter), std::move(setter), end), duration, target);
}

Tween TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration, const void* target) {
  return Add(std::make_unique<ValueChannel<Vector2>>(std::move(getter), std::move(setter), end), duration, target);
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration,
                       const void* target) {
  return Add(std::make_unique<ValueChannel<Color>>(std::move(getter), std::move(setter), end), duration, target);
}

Tween TweenManager::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                            float duration, const void* target) {
  return Add(std::make_unique<AlphaChannel>(std::move(getter), std::move(setter), endAlpha), duration, target);
}

Tween TweenManager::ToRotation(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                               float duration, const void* target, RotateMode mode) {
  return Add(std::make_unique<RotationChannel>(std::move(getter), std::move(setter), endDegrees, mode), duration,
             target);
}

Tween TweenManager::Move(Transform& transform, Vector2 worldPosition, float duration) {
  // The lambdas hold this raw pointer, so the transform must outlive the tween. The same pointer
  // serves as the target, which lets Kill find the tween before the transform goes away.
  Transform* t = &transform;
  return To([t] { return t->Position(); }, [t](Vector2 p) { t->SetPosition(p); }, worldPosition, duration, t);
}

Tween TweenManager::MoveLocal(Transform& transform, Vector2 localPosition, float duration) {
  Transform* t = &transform;
  return To([t] { return t->LocalPosition(); }, [t](Vector2 p) { t->SetLocalPosition(p); }, localPosition, duration, t);
}

Tween TweenManager::Scale(Transform& transform, Vector2 localScale, float duration) {
  Transform* t = &transform;
  return To([t] { return t->LocalScale(); }, [t](Vector2 s) { t->SetLocalScale(s); }, localScale, duration, t);
}

Tween TweenManager::Scale(Transform& transform, float uniformScale, float duration) {
  return Scale(transform, Vector2{uniformScale, uniformScale}, duration);
}

Tween TweenManager::Rotate(Transform& transform, float degrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  return ToRotation([t] { return t->Rotation(); }, [t](float d) { t->SetRotation(d); }, degrees, duration, t, mode);
}

Tween TweenManager::RotateLocal(Transform& transform, float degrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  return ToRotation([t] { return t->LocalRotation(); }, [t](float d) { t->SetLocalRotation(d); }, degrees, duration, t,
                    mode);
}

Tween TweenManager::Path(Transform& transform, std::vector<Vector2> waypoints, float duration, PathType type) {
  Transform* t = &transform;
  auto channel = std::make_unique<PathChannel>([t] { return t->Position(); }, [t](Vector2 p) { t->SetPosition(p); },
                                               std::move(waypoints), type);
  return Add(std::move(channel), duration, t);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // The kill methods and StartFrom raise the count too, so an Update reached from the callbacks or
  // setters they run is refused as well. Letting it through could step a tween whose own step is
  // still on the stack.
  if (_busy > 0) {
    Log::Error("TweenManager::Update called from inside a tween callback was ignored");
    return;
  }
  BusyScope busy(*this);
  double scaled = Sanitized(deltaTime);
  double unscaled = Sanitized(unscaledDeltaTime);
  size_t count = _order.size();  // tweens made from here on start next update
  for (size_t i = 0; i < count; ++i) {
    // Looked up by index each time because a callback may add tweens and reallocate the vector.
    // The instance itself does not move, so the reference survives that.
    TweenInstance& tween = *_order[i];
    if (!tween.Alive()) continue;
    double delta = tween.IgnoresTimeScale() ? unscaled : scaled;
    Guarded(tween, [&] { tween.Advance(delta); });
  }
}

int TweenManager::Kill(const void* target, bool complete) {
  // Null means "no target"; matching it would kill every tween made without one.
  if (target == nullptr) return 0;
  BusyScope busy(*this);
  int killed = 0;
  // An OnComplete may start another tween on the same target. Fixing the count first spares that
  // one, and keeps a chain of such callbacks from prolonging the loop.
  size_t count = _order.size();
  for (size_t i = 0; i < count; ++i) {
    TweenInstance& tween = *_order[i];
    if (!tween.Alive() || tween.Target() != target) continue;
    // Counted before the step, so a tween that throws while completing is still included.
    ++killed;
    Guarded(tween, [&] { tween.Kill(complete); });
  }
  return killed;
}

bool TweenManager::IsTweening(const void* target) const {
  if (target == nullptr) return false;
  return std::any_of(_order.begin(), _order.end(),
                     [target](const TweenInstance* t) { return t->Alive() && t->Target() == target; });
}

void TweenManager::KillAll(bool complete) {
  BusyScope busy(*this);
  size_t count = _order.size();
  for (size_t i = 0; i < count; ++i) {
    TweenInstance& tween = *_order[i];
    if (tween.Alive()) Guarded(tween, [&] { tween.Kill(complete); });
  }
}

// The order list may still hold dead tweens while a scope is open, so its size alone would be too
// high.
size_t TweenManager::Count() const {
  return static_cast<size_t>(
      std::count_if(_order.begin(), _order.end(), [](const TweenInstance* t) { return t->Alive(); }));
}

Tween TweenManager::Add(std::unique_ptr<TweenChannel> channel, float duration, const void* target) {
  uint32_t slot = 0;
  if (_freeSlots.empty()) {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.emplace_back();
  } else {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  }
  uint64_t id = _nextId++;
  _slots[slot] = std::make_unique<TweenInstance>(id, slot, std::move(channel), duration, target);
  _order.push_back(_slots[slot].get());
  return Tween(this, slot, id);
}

// The id guards against reused slots. Say slots 0, 1 and 2 hold ids 1, 2 and 3: once slot 1 is
// purged, the next tween takes slot 1 with id 4, and an old handle (1, 2) gets null. A dead tween
// awaiting its purge gives null too.
TweenInstance* TweenManager::Find(uint32_t slot, uint64_t id) const {
  if (slot >= _slots.size()) return nullptr;
  TweenInstance* tween = _slots[slot].get();
  return tween != nullptr && tween->Id() == id && tween->Alive() ? tween : nullptr;
}

// When no other scope is open, the tween is freed as this returns, so the caller must not use the
// reference afterwards.
void TweenManager::KillOne(TweenInstance& tween, bool complete) {
  BusyScope busy(*this);
  Guarded(tween, [&] { tween.Kill(complete); });
}

bool TweenManager::StartFrom(TweenInstance& tween, bool relative) {
  // The setter runs here and may kill tweens, this one included.
  BusyScope busy(*this);
  return tween.From(relative);
}

// Callers hold a BusyScope, since the handler still touches the tween after its step. Abandon is
// used because Kill with completion would run the setter and callbacks again.
template <typename F>
void TweenManager::Guarded(TweenInstance& tween, F&& step) {
  try {
    step();
  } catch (const std::exception& ex) {
    tween.Abandon();
    Log::Error("A tween failed and was killed: {}", ex.what());
  }
}

void TweenManager::Purge() {
  // Compacts in place and keeps creation order: with A and C dead, A B C D becomes B D, and the
  // slots of A and C become free.
  size_t kept = 0;
  for (TweenInstance* tween : _order) {
    if (tween->Alive()) {
      _order[kept++] = tween;
      continue;
    }
    // Read before the reset, which destroys the tween.
    uint32_t slot = tween->Slot();
    _slots[slot].reset();
    _freeSlots.push_back(slot);
  }
  _order.resize(kept);
}

}  // namespace engine
