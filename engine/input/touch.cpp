/*
 * Keeps two parallel lists, the fingers and the pointers that drive them, and advances both once
 * per frame. Process drops the fingers that went up last frame, ages the rest and carries out
 * postponed ups, applies the new events, marks taps and only then raises events, so handlers see
 * the frame's final state. An insertion or removal has to be made in both lists at the same slot.
 */
#include "engine/input/touch.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void Touch::Process(const std::vector<PointerEvent>& events, float unscaledDeltaTime) {
  // Handlers receive references into _fingers, which this call reorganises.
  if (_processing) throw std::logic_error("Touch::Process called from a finger event handler");
  _processing = true;
  // Clears the flag on every way out, so a handler that throws does not block the next call.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{_processing};
  ReleaseLiftedFingers();
  BeginFrame(unscaledDeltaTime);
  for (const PointerEvent& event : events) Apply(event);
  // Judged once both kinds of up are in: those postponed from last frame and those that arrived in
  // this one.
  for (Finger& finger : _fingers)
    if (finger.Up) finger.Tap = IsTap(finger);
  RaiseEvents();
}

Finger* Touch::FindFinger(int index) {
  for (Finger& finger : _fingers)
    if (finger.Index == index) return &finger;
  return nullptr;
}

// Moves the kept entries forward in place, which preserves their order and keeps both lists in
// step.
void Touch::ReleaseLiftedFingers() {
  size_t kept = 0;
  for (size_t i = 0; i < _fingers.size(); ++i) {
    if (_fingers[i].Up) continue;
    _fingers[kept] = _fingers[i];
    _tracks[kept] = _tracks[i];
    ++kept;
  }
  _fingers.resize(kept);
  _tracks.resize(kept);
}

void Touch::BeginFrame(float unscaledDeltaTime) {
  for (size_t i = 0; i < _fingers.size(); ++i) {
    Finger& finger = _fingers[i];
    Track& track = _tracks[i];
    finger.Down = false;
    finger.LastScreenPosition = finger.ScreenPosition;
    finger.Age += unscaledDeltaTime;
    // Runs after the age has grown, so a press shorter than a frame ends with an age of one
    // frame's time.
    if (track.upPending) {
      track.upPending = false;
      finger.ScreenPosition = track.upPosition;
      finger.Up = true;
      finger.Set = false;
    }
  }
}

void Touch::Apply(const PointerEvent& event) {
  int slot = FindActiveSlot(event.pointerId);
  switch (event.type) {
    case PointerEvent::Type::Down:
      // A repeated down for a pointer that is already down only moves it.
      if (slot >= 0)
        _fingers[slot].ScreenPosition = event.screenPosition;
      else
        Press(event);
      break;
    case PointerEvent::Type::Move:
      if (slot >= 0) _fingers[slot].ScreenPosition = event.screenPosition;
      break;
    case PointerEvent::Type::Up:
      if (slot >= 0) Lift(static_cast<size_t>(slot), event.screenPosition);
      break;
  }
}

void Touch::Press(const PointerEvent& event) {
  Finger finger;
  finger.Index = LowestFreeIndex();
  finger.ScreenPosition = event.screenPosition;
  finger.LastScreenPosition = event.screenPosition;
  finger.StartScreenPosition = event.screenPosition;
  finger.Down = true;
  finger.Set = true;
  // Inserting before the first higher index keeps the list sorted: with fingers 0 and 2 down, the
  // new finger 1 goes into slot 1.
  auto at = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.Index > finger.Index; });
  // Worked out before the insertion, which invalidates the iterator.
  size_t slot = static_cast<size_t>(at - _fingers.begin());
  _fingers.insert(at, finger);
  Track track;
  track.pointerId = event.pointerId;
  _tracks.insert(_tracks.begin() + static_cast<std::ptrdiff_t>(slot), track);
}

void Touch::Lift(size_t slot, Vector2 position) {
  Finger& finger = _fingers[slot];
  Track& track = _tracks[slot];
  // Cleared even when the up is postponed, so a second down of the same pointer in this frame
  // starts a new finger instead of moving this one.
  track.active = false;
  if (finger.Down) {
    track.upPending = true;
    track.upPosition = position;
    return;
  }
  finger.ScreenPosition = position;
  finger.Up = true;
  finger.Set = false;
}

void Touch::RaiseEvents() {
  // Handlers cannot add or remove fingers, so the references stay valid throughout.
  for (const Finger& finger : _fingers) {
    if (finger.Down) OnFingerDown.Raise(finger);
    if (finger.Up) {
      OnFingerUp.Raise(finger);
      if (finger.Tap) OnFingerTap.Raise(finger);
    } else {
      OnFingerUpdate.Raise(finger);
    }
  }
}

int Touch::FindActiveSlot(int64_t pointerId) const {
  for (size_t i = 0; i < _tracks.size(); ++i)
    if (_tracks[i].active && _tracks[i].pointerId == pointerId) return static_cast<int>(i);
  return -1;
}

int Touch::LowestFreeIndex() const {
  // _fingers is sorted by index, so the first gap is the lowest free index.
  int index = 0;
  for (const Finger& finger : _fingers) {
    if (finger.Index != index) break;
    ++index;
  }
  return index;
}

// An age equal to its threshold still taps, a distance equal to its threshold does not. Only the
// start and end points are compared, not the path between them.
bool Touch::IsTap(const Finger& finger) const {
  float travel = Vector2::Distance(finger.StartScreenPosition, finger.ScreenPosition);
  return finger.Age <= TapThreshold && travel < SwipeThreshold;
}

}  // namespace engine
