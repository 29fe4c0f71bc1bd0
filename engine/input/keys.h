// Key state per frame from the platform's key events (repeats are already filtered out).
#pragma once

#include <array>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class Keys {
 public:
  // Once per frame, at its start. A key pressed and released within one frame's events is held for
  // that frame and released in the next, so GetKey sees every press.
  void Process(const std::vector<KeyEvent>& events);

  // Went down this frame.
  bool GetKeyDown(Key key) const { return Valid(key) && _pressed[Slot(key)]; }
  // Is held down.
  bool GetKey(Key key) const { return Valid(key) && _held[Slot(key)]; }
  // Went up this frame.
  bool GetKeyUp(Key key) const { return Valid(key) && _released[Slot(key)]; }
  // The press has been acted on: later readers this frame no longer see it go down, so one
  // escape does not both open a panel and close it again.
  void UseKeyDown(Key key) {
    if (Valid(key)) _pressed[Slot(key)] = false;
  }

 private:
  static constexpr size_t KeyCount = static_cast<size_t>(Key::Count);
  // The platform may hand over codes outside the enumeration; those are ignored.
  static bool Valid(Key key) { return key != Key::Unknown && static_cast<size_t>(key) < KeyCount; }
  static size_t Slot(Key key) { return static_cast<size_t>(key); }

  void Press(size_t slot);
  void Release(size_t slot);

  std::array<bool, KeyCount> _held{};
  std::array<bool, KeyCount> _pressed{};
  std::array<bool, KeyCount> _released{};
  std::array<bool, KeyCount> _releasePending{};
};

}  // namespace engine
