// Plays an action script back as the platform's raw input, one frame at a time.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/action_script.h"
#include "engine/input/input_event.h"

namespace engine {

class ActionScriptPlayer {
 public:
  // Finger n of a script is pointer FirstPointerId + n, clear of the mouse's and the touches' ids.
  static constexpr int64_t FirstPointerId = 1000;

  // Compiles the script with the expanders; throws ActionScriptError if it cannot be played.
  explicit ActionScriptPlayer(const ActionScript& script, const ActionExpanders& expanders = {});

  // Appends the events delivered in this frame, in the script's order. Located actions find their
  // place now, so call it once per frame, in frame order.
  void EventsForFrame(long long frame, std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys);
  // True once every event lies before this frame.
  bool Finished(long long frame) const { return frame > _lastFrame; }
  // The frame of the last event (a key's release included); -1 for a script without events.
  long long LastFrame() const { return _lastFrame; }

 private:
  struct FrameEvents {
    // Pointer actions keep their script form until delivery: a located one is placed then.
    std::vector<ScriptAction> pointers;
    std::vector<KeyEvent> keys;
  };

  void Add(const ScriptAction& action);

  std::map<long long, FrameEvents> _frames;
  long long _lastFrame = -1;
  std::map<int, Vector2> _fingerPositions;
};

}  // namespace engine
