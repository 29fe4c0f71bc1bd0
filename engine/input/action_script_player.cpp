/*
 * Sorts a compiled script into one bucket per frame when constructed, then hands out a frame's
 * bucket as raw input events on request. Key presses become finished events at once, while pointer
 * actions wait for their frame, because a located one has to work out its place then. Each
 * finger's last delivered position is carried from call to call.
 */
#include "engine/input/action_script_player.h"

#include <algorithm>

namespace engine {

ActionScriptPlayer::ActionScriptPlayer(const ActionScript& script, const ActionExpanders& expanders) {
  // Compiled actions come in frame order, so a key's release lands ahead of what its next frame
  // writes, and a key pressed again in that frame goes down again.
  for (const ScriptAction& action : script.Compile(expanders)) Add(action);
  // The map is ordered, so its last key is the latest event. A wait may already reach further: 60
  // frames from frame 10 end at 70, even if the last event is at 20.
  if (!_frames.empty()) _lastFrame = std::max(_lastFrame, _frames.rbegin()->first);
}

void ActionScriptPlayer::EventsForFrame(long long frame, std::vector<PointerEvent>& pointers,
                                        std::vector<KeyEvent>& keys) {
  auto found = _frames.find(frame);
  if (found == _frames.end()) return;
  for (const ScriptAction& action : found->second.pointers) {
    PointerEvent event;
    event.type = action.type == "down"   ? PointerEvent::Type::Down
                 : action.type == "move" ? PointerEvent::Type::Move
                                         : PointerEvent::Type::Up;
    event.pointerId = FirstPointerId + action.finger;
    // A reference into the map, so the place found here is remembered for a later up that has none
    // of its own.
    Vector2& last = _fingerPositions[action.finger];
    if (action.locate)
      last = action.locate();
    else if (action.position)
      last = *action.position;
    event.screenPosition = last;
    pointers.push_back(event);
  }
  keys.insert(keys.end(), found->second.keys.begin(), found->second.keys.end());
}

void ActionScriptPlayer::Add(const ScriptAction& action) {
  if (action.type == "wait") {
    _lastFrame = std::max(_lastFrame, action.frame + action.waitFrames);
    return;
  }
  if (action.type == "key") {
    _frames[action.frame].keys.push_back(KeyEvent{action.key, true});
    _frames[action.frame + 1].keys.push_back(KeyEvent{action.key, false});
    return;
  }
  _frames[action.frame].pointers.push_back(action);
}

}  // namespace engine
