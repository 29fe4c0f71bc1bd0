// The high-level actions of level scripts (solutions, replays, tests). Each compiles into finger
// events whose places are worked out when they are delivered, from the camera and the interface
// as laid out then, so a script survives changes of layout:
//
//   {"frame": 40, "select": "Bomb"}                 tap the tool's item in the toolbox bar
//   {"frame": 45, "tap": [5.0, 2.0]}                tap at a world point
//   {"frame": 45, "press": {"at": [5, 2], "frames": 10}}   hold a finger there for n frames
//   {"frame": 45, "pour": {"at": [5, 2], "frames": 30}}    the same, named for sand tools
//   {"frame": 45, "drag": {"from": [1, 1], "to": [3, 1], "frames": 20}}
//   {"frame": 90, "button": "Start"}                tap a named button of the level screen: Start,
//                                                   Stop, Undo, Restart, Tasks, Home, Hint
//   {"frame": 10, "tap": "title"}                   tap the title screen's click area
//   {"frame": 20, "mapButton": 3}                   tap level 3's button on the map, scrolled into view
//   {"frame": 40, "popup": "Start"}                 tap a named button of the open popup
//   {"frame": 90, "wait": {"seconds": 4}}           (built in) the script lasts that much longer
//
// World points are in world units; a finger stays down at least one frame. Named buttons and tool
// items are found by their objects' names when the action is delivered.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/input/action_script.h"

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace game {

class LevelScriptActions {
 public:
  // The interface object a named button or a tool item is found by.
  static std::string ButtonObjectName(const std::string& button);
  static std::string ToolItemObjectName(const std::string& toolName);

  // The object a named button of a popup is found by.
  static std::string PopupButtonObjectName(const std::string& button);

  // Registers the actions above. The container (with the camera "MainCamera" and, for the map's
  // and popups' actions, the map) and the scene must outlive the expanders' use.
  static void Register(engine::ActionExpanders& expanders, engine::Container& container, const engine::Scene& scene);
};

}  // namespace game
