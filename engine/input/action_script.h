// Action scripts: recorded input that a replay (sandcat --replay FILE), a level's solution or a test
// plays back frame by frame. A script is a JSON file:
//
//   {"actions": [
//     {"frame": 10, "down": [640, 296]},
//     {"frame": 12, "move": [650, 296], "finger": 1},
//     {"frame": 20, "up": true},
//     {"frame": 30, "key": "escape"}
//   ]}
//
// Each action is an object with "frame", the frame in which it is delivered (counted from 0), and
// exactly one more field: its name is the action's type and its value the action's argument. Two
// optional fields may go with it: "finger" (0 to 9, default 0) picks the finger of a pointer action,
// and "note" is a comment for the reader. Frames never go backwards from one action to the next;
// actions that share a frame happen in the order written. Other fields of the file are ignored.
//
//   "down": [x, y]        the finger goes down at screen pixel (x, y): origin bottom-left, y up
//   "move": [x, y]        the finger, which is down, moves there
//   "up": true | [x, y]   the finger goes up where it last was, or at (x, y)
//   "key": "escape"       the key goes down in this frame and up in the next; keys are named in
//                         lower case: "escape", "space", "enter", "backspace", "tab", "left",
//                         "right", "up", "down", "a" to "z", "0" to "9", "f1" to "f12"
//   "wait": {"frames": n} | {"seconds": s}
//                         nothing happens, but the script lasts at least that long after the
//                         action's frame (seconds count 30 frames each), so a replay that is not
//                         given a frame count runs until then
//
// A finger must be up to go down, and down to move or go up. Any other type is a high-level action
// of the game's (select a tool, tap at a world point, pour for some frames...): the expander
// registered under its name turns it into low-level actions at or after its frame. Its argument can
// be any JSON value, e.g. {"frame": 40, "pour": {"at": [1.5, 2], "frames": 30}}. A type with no
// expander is an error.
//
// Every problem is an ActionScriptError whose message names the file, the action (counted from 0)
// and the field, e.g. "replay.json: action 3: \"frame\" must be a non-negative integer".
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace engine {

class ActionScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptAction {
  std::string type;
  long long frame = 0;
  int finger = 0;
  // Where a "down" or "move" goes, and an "up" when the script says.
  std::optional<Vector2> position;
  // What a "key" presses.
  Key key = Key::Unknown;
  // The value of the type's field as written: what an expander reads its parameters from.
  nlohmann::json argument;
  // For a "down" or "move" whose place depends on the screen (a button, a world point): worked out
  // when the action is delivered, so that it follows the layout of that moment. An "up" after it
  // without a position goes up wherever the finger then is.
  std::function<Vector2()> locate;
  // For a "wait": the frames it lasts.
  long long waitFrames = 0;

  static ScriptAction Down(long long frame, int finger, Vector2 position);
  static ScriptAction Move(long long frame, int finger, Vector2 position);
  static ScriptAction Up(long long frame, int finger, std::optional<Vector2> position = std::nullopt);
  static ScriptAction KeyPress(long long frame, Key key);
  static ScriptAction Located(const char* type, long long frame, int finger, std::function<Vector2()> locate);
  static ScriptAction Wait(long long frame, long long frames);

  // One of "down", "move", "up", "key" and "wait", which the player delivers as they are.
  bool IsLowLevel() const;
};

// Turns one high-level action into low-level ones. To refuse the action, throw ActionScriptError
// with just the problem ("\"tool\" names no tool: \"laser\""): the file and the action are added.
using ActionExpander = std::function<std::vector<ScriptAction>(const ScriptAction&)>;

class ActionExpanders {
 public:
  // Throws std::invalid_argument for a low-level type or one already registered.
  void Add(const std::string& type, ActionExpander expander);
  const ActionExpander* Find(const std::string& type) const;

 private:
  std::map<std::string, ActionExpander> _expanders;
};

class ActionScript {
 public:
  static constexpr int MaxFingers = 10;
  // About a year at 30 frames a second: anything later is a mistake, and frame + 1 cannot overflow.
  static constexpr long long MaxFrame = 1'000'000'000;
  // Positions are screen pixels; anything this far off the screen is a mistake.
  static constexpr float MaxCoordinate = 1'000'000.0F;

  static ActionScript Load(const std::string& path);
  // sourceName names the text in messages, usually its file.
  static ActionScript Parse(const std::string& text, const std::string& sourceName);

  const std::string& SourceName() const { return _sourceName; }
  // As written, high-level actions included.
  const std::vector<ScriptAction>& Actions() const { return _actions; }

  // The low-level actions to play: each high-level action replaced by its expander's output, all in
  // frame order (ties keep the order written), every "up" given its position. Checks the expanders'
  // output and that every finger goes down before it moves or goes up.
  std::vector<ScriptAction> Compile(const ActionExpanders& expanders) const;

 private:
  std::string _sourceName;
  std::vector<ScriptAction> _actions;
};

// Reads an [x, y] pair of screen coordinates; throws ActionScriptError naming the field otherwise.
Vector2 ReadScriptPoint(const nlohmann::json& value, std::string_view field);

// The lower-case names used in scripts: "escape", "a", "7", "f1".
std::optional<Key> KeyFromName(std::string_view name);
// Empty for Key::Unknown and codes outside the enumeration.
std::string_view KeyName(Key key);

}  // namespace engine
