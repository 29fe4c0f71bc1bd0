#include "engine/input/action_script_player.h"

namespace engine {

ActionScriptPlayer::ActionScriptPlayer(const ActionScript& script, const ActionExpanders& expanders) {
  // Compiled actions come in frame order, so a key's release lands ahead of what its next frame
  // writes, and a key pressed again in that frame goes down again.
  for (const ScriptAction& action : script.Compile(expanders)) Add(action);
  if (!_frames.empty()) _lastFrame = _frames.rbegin()->first;
}

void ActionScriptPlayer::EventsForFrame(long long frame, std::vector<PointerEvent>& pointers,
                                        std::vector<KeyEvent>& keys) const {
  auto found = _frames.find(frame);
  if (found == _frames.end()) return;
  pointers.insert(pointers.end(), found->second.pointers.begin(), found->second.pointers.end());
  keys.insert(keys.end(), found->second.keys.begin(), found->second.keys.end());
}

void ActionScriptPlayer::Add(const ScriptAction& action) {
  if (action.type == "key") {
    _frames[action.frame].keys.push_back(KeyEvent{action.key, true});
    _frames[action.frame + 1].keys.push_back(KeyEvent{action.key, false});
    return;
  }
  PointerEvent event;
  event.type = action.type == "down"   ? PointerEvent::Type::Down
               : action.type == "move" ? PointerEvent::Type::Move
                                       : PointerEvent::Type::Up;
  event.pointerId = FirstPointerId + action.finger;
  // Compile gave every action a position.
  event.screenPosition = action.position.value_or(Vector2{});
  _frames[action.frame].pointers.push_back(event);
}

}  // namespace engine
