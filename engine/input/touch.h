// Turns the platform's pointer events into fingers, once per frame, and raises the finger events.
//
// Each frame, for each finger in index order: OnFingerDown on the frame it goes down, OnFingerUpdate
// on every frame it is on the screen (its down frame included, moving or not), and on the frame it
// goes up OnFingerUp instead of an update, followed by OnFingerTap when the press was a tap. A finger
// stays in Fingers() through its up frame (Up set, Set clear) and its index is free again afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/finger.h"
#include "engine/input/input_event.h"

namespace engine {

class Touch {
 public:
  // A press no longer than this (real seconds) can be a tap.
  float TapThreshold = 0.2F;
  // A press that ends this far (pixels) or further from where it started is a swipe, not a tap.
  // About 7 % of a 592-pixel-high window: well above a finger's wobble, well below a deliberate drag.
  float SwipeThreshold = 40.0F;

  Event<const Finger&> OnFingerDown;
  Event<const Finger&> OnFingerUpdate;
  Event<const Finger&> OnFingerUp;
  Event<const Finger&> OnFingerTap;

  // Once per frame, at its start. A pointer that goes down and up within one frame's events is held
  // for that frame and goes up in the next, so every press lasts at least one frame. Handlers may
  // subscribe and unsubscribe; calling Process from a handler is a programming error (logic_error).
  void Process(const std::vector<PointerEvent>& events, float unscaledDeltaTime);

  // In index order.
  const std::vector<Finger>& Fingers() const { return _fingers; }
  Finger* FindFinger(int index);

 private:
  // Which pointer drives each finger, kept parallel to _fingers.
  struct Track {
    int64_t pointerId = 0;
    // Still receiving events; false once its pointer went up.
    bool active = true;
    // Went up in the frame it went down: goes up next frame, at upPosition.
    bool upPending = false;
    Vector2 upPosition;
  };

  void ReleaseLiftedFingers();
  void BeginFrame(float unscaledDeltaTime);
  void Apply(const PointerEvent& event);
  void Press(const PointerEvent& event);
  void Lift(size_t slot, Vector2 position);
  void RaiseEvents();
  // The finger driven by this pointer, or -1.
  int FindActiveSlot(int64_t pointerId) const;
  int LowestFreeIndex() const;
  bool IsTap(const Finger& finger) const;

  std::vector<Finger> _fingers;
  std::vector<Track> _tracks;
  bool _processing = false;
};

}  // namespace engine
