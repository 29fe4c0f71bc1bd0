// The script actions of the overlays and the debug panel:
//
//   {"frame": 60, "options": "Close"}      tap a named control of the open options: Close, Quit,
//                                          Privacy, Hints, ReducedMotion, TextSize, LeftHanded,
//                                          NextLanguage, PreviousLanguage, or a tool's tutorial
//                                          icon ("Tutorial Bomb")
//   {"frame": 60, "rate": "Later"}         tap a named button of the open rating prompt: Rate,
//                                          Later, DontShowAgain
//   {"frame": 70, "slider": {"name": "Music", "value": 0.3}}
//                                          drag a slider of the open options (Music, Sound) from
//                                          its knob to the value, from 0 to 1
//   {"frame": 80, "debug": "UnlockAllLevels"}
//                                          run an action of the debug panel, open or not
//
// Controls are found when the action is delivered; a control that is not on screen then stops
// the run with an error naming it.
#pragma once

#include "engine/input/action_script.h"

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace game {

class OverlayScriptActions {
 public:
  // The container and the scene must outlive the expanders' use.
  static void Register(engine::ActionExpanders& expanders, engine::Container& container, const engine::Scene& scene);
};

}  // namespace game
