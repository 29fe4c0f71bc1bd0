/*
 * Folds a frame's key events into flags with one slot per key. Held lasts from press to release,
 * pressed and released are cleared on the next call, and a release that arrives in the same frame
 * as its press waits for that call.
 */
#include "engine/input/keys.h"

namespace engine {

void Keys::Process(const std::vector<KeyEvent>& events) {
  _pressed.fill(false);
  _released.fill(false);
  // Postponed releases land before the new events, so a key pressed again in this frame is found
  // up and counts as a new press.
  for (size_t slot = 0; slot < KeyCount; ++slot) {
    if (!_releasePending[slot]) continue;
    _releasePending[slot] = false;
    _held[slot] = false;
    _released[slot] = true;
  }
  for (const KeyEvent& event : events) {
    if (!Valid(event.key)) continue;
    if (event.down)
      Press(Slot(event.key));
    else
      Release(Slot(event.key));
  }
}

void Keys::Press(size_t slot) {
  // A key released earlier in this frame and pressed again simply stays down.
  _releasePending[slot] = false;
  if (_held[slot]) return;
  _held[slot] = true;
  _pressed[slot] = true;
}

void Keys::Release(size_t slot) {
  if (!_held[slot]) return;
  if (_pressed[slot]) {
    _releasePending[slot] = true;
    return;
  }
  _held[slot] = false;
  _released[slot] = true;
}

}  // namespace engine
