/*
 * Turns a JSON list of timed touch and key actions into low-level actions in frame order. Parse
 * reads and checks the text, keeping types it does not know with their raw argument; Compile
 * replaces each of those through its registered expander, sorts the result by frame and follows
 * every finger through it. Problems are thrown as ActionScriptError: the helpers state only what
 * is wrong, and the callers that know the source name and the action's index put them in front.
 */
#include "engine/input/action_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/json/json_element.h"
#include "engine/json/json_file.h"

namespace engine {
namespace {

using json = nlohmann::json;

constexpr std::string_view DownType = "down";
constexpr std::string_view MoveType = "move";
constexpr std::string_view UpType = "up";
constexpr std::string_view KeyType = "key";
constexpr std::string_view WaitType = "wait";
// Converts waits given in seconds; changing it changes the length of each such wait in existing
// scripts.
constexpr long long FramesPerSecond = 30;
constexpr std::string_view FrameField = "frame";
constexpr std::string_view FingerField = "finger";
constexpr std::string_view NoteField = "note";

// The message carries no place. Parse and AppendExpanded catch it and rethrow it with the source
// and the action's index.
[[noreturn]] void Fail(const std::string& problem) { throw ActionScriptError(problem); }

// Script text in messages, quoted and with control characters escaped.
std::string Quoted(std::string_view text) { return json(std::string(text)).dump(); }

// Names are indexed by the key's code; the empty name is Key::Unknown.
const std::array<std::string, static_cast<size_t>(Key::Count)>& KeyNames() {
  // The names are filled in by position, so the enum must keep escape to down consecutive and in
  // this order, and likewise the digits, the letters and the function keys. Key::Unknown is not
  // filled in and stays empty.
  static const auto names = [] {
    std::array<std::string, static_cast<size_t>(Key::Count)> n;
    const char* named[] = {"escape", "space", "enter", "backspace", "tab", "left", "right", "up", "down"};
    for (size_t i = 0; i < std::size(named); ++i) n[static_cast<size_t>(Key::Escape) + i] = named[i];
    for (size_t i = 0; i < 10; ++i) n[static_cast<size_t>(Key::Num0) + i] = std::string(1, static_cast<char>('0' + i));
    for (size_t i = 0; i < 26; ++i) n[static_cast<size_t>(Key::A) + i] = std::string(1, static_cast<char>('a' + i));
    for (size_t i = 0; i < 12; ++i) n[static_cast<size_t>(Key::F1) + i] = "f" + std::to_string(i + 1);
    return n;
  }();
  return names;
}

long long ReadFrame(const json& action) {
  auto frame = action.find(FrameField);
  if (frame == action.end()) Fail("\"frame\" is missing");
  // Any whole number from 0, however large, is a frame too late rather than no frame.
  if (!frame->is_number_unsigned() && !JsonWholeNumber(*frame, 0, std::numeric_limits<int64_t>::max()))
    Fail("\"frame\" must be a non-negative integer");
  // The second, narrower check exists for its message: -1 is told to be a non-negative integer,
  // while MaxFrame + 1 passes the check above and is told the limit.
  std::optional<int64_t> number = JsonWholeNumber(*frame, 0, ActionScript::MaxFrame);
  if (!number) Fail(fmt::format("\"frame\" must be at most {}", ActionScript::MaxFrame));
  return *number;
}

int ReadFinger(const json& value) {
  std::optional<int64_t> finger = JsonWholeNumber(value, 0, ActionScript::MaxFingers - 1);
  if (!finger) Fail(fmt::format("\"finger\" must be an integer from 0 to {}", ActionScript::MaxFingers - 1));
  return static_cast<int>(*finger);
}

bool InRange(Vector2 p) {
  // Written so that NaN fails too.
  return std::fabs(p.x) <= ActionScript::MaxCoordinate && std::fabs(p.y) <= ActionScript::MaxCoordinate;
}

// Checks and decodes the argument of the types the player knows; others are left to their expanders.
void ReadLowLevelArgument(ScriptAction& action) {
  const json& argument = action.argument;
  if (action.type == DownType || action.type == MoveType) {
    action.position = ReadScriptPoint(argument, action.type);
  } else if (action.type == UpType) {
    // With true the position stays unset, and CheckFingers later fills in where the finger was
    // last.
    if (argument.is_array())
      action.position = ReadScriptPoint(argument, action.type);
    else if (argument != json(true))
      Fail("\"up\" must be true or [x, y]");
  } else if (action.type == KeyType) {
    if (!argument.is_string()) Fail("\"key\" must be a key name such as \"escape\"");
    std::optional<Key> key = KeyFromName(argument.get_ref<const std::string&>());
    if (!key) Fail("\"key\" names no key: " + Quoted(argument.get_ref<const std::string&>()));
    action.key = *key;
  } else if (action.type == WaitType) {
    const char* problem = "\"wait\" must be {\"frames\": n} or {\"seconds\": s} with n or s from 0 to a year";
    // Exactly one field is allowed, so "frames" and "seconds" together are refused rather than one
    // of them silently winning.
    if (!argument.is_object() || argument.size() != 1) Fail(problem);
    // The contains test must come first, because operator[] on a const JSON object is undefined
    // for an absent key.
    std::optional<int64_t> frames =
        argument.contains("frames") ? JsonWholeNumber(argument["frames"], 0, ActionScript::MaxFrame) : std::nullopt;
    // Seconds round up to whole frames, so a wait is not cut short: 0.05 s is 1.5 frames and
    // becomes 2. The limit is tested on the double, before the cast, so a huge number cannot
    // overflow the integer.
    if (frames)
      action.waitFrames = *frames;
    else if (argument.contains("seconds") && argument["seconds"].is_number() &&
             argument["seconds"].get<double>() >= 0.0 &&
             argument["seconds"].get<double>() * FramesPerSecond <= static_cast<double>(ActionScript::MaxFrame))
      action.waitFrames = static_cast<long long>(std::ceil(argument["seconds"].get<double>() * FramesPerSecond));
    else
      Fail(problem);
  }
}

// The action's type is the name of its one field that is not "frame", "finger" or "note", and that
// field's value is the argument. In {"frame": 5, "down": [10, 20]} the type is "down" and the
// argument [10, 20].
ScriptAction ReadAction(const json& value) {
  if (!value.is_object()) Fail("the action must be an object");
  ScriptAction action;
  action.frame = ReadFrame(value);
  // Held back until the loop is over, since whether a finger is allowed depends on the type, which
  // may come later.
  const json* finger = nullptr;
  for (const auto& field : value.items()) {
    const std::string& name = field.key();
    if (name == FrameField) continue;
    if (name == FingerField) {
      finger = &field.value();
    } else if (name == NoteField) {
      if (!field.value().is_string()) Fail("\"note\" must be a string");
    } else if (!action.type.empty()) {
      // A misspelt "finger" or "note" also ends up here, as any other name counts as a type.
      Fail(fmt::format("the action has more than one type: {} and {}", Quoted(action.type), Quoted(name)));
    } else {
      action.type = name;
      action.argument = field.value();
    }
  }
  if (action.type.empty()) Fail("the action has no type: give one field besides \"frame\", \"finger\" and \"note\"");
  if (finger != nullptr) {
    if (action.type == KeyType || action.type == WaitType) Fail("\"finger\" does not apply to " + Quoted(action.type));
    action.finger = ReadFinger(*finger);
  }
  // A type unknown here passes without a check of its argument; Compile reports it if no expander
  // takes it.
  ReadLowLevelArgument(action);
  return action;
}

json ReadJson(const std::string& text, const std::string& sourceName) {
  JsonParseResult parsed = ParseJsonText(text);
  if (!parsed.error) return std::move(parsed.value);
  const JsonParseError& error = *parsed.error;
  // Only syntax errors are reported with a line and column; other errors carry the reason instead.
  if (error.syntax)
    throw ActionScriptError(fmt::format("{}: invalid JSON at line {}, column {}", sourceName, error.line, error.column));
  // Such as a number too large for a double; the library's own words, without its error code.
  throw ActionScriptError(fmt::format("{}: invalid JSON: {}", sourceName, error.Reason()));
}

// A low-level action as it goes to the player, and the action of the script it came from.
struct Step {
  ScriptAction action;
  size_t index;
  // The high-level type it was expanded from; null for an action written as it is.
  const std::string* origin;
};

std::string Where(const std::string& sourceName, const Step& step) {
  if (step.origin == nullptr) return fmt::format("{}: action {}", sourceName, step.index);
  return fmt::format("{}: action {} ({})", sourceName, step.index, *step.origin);
}

// Holds an expander's actions to the limits that ReadAction sets for written ones, since they
// never went through it. An action may come later than its source but not earlier: from a source
// at frame 100, frame 130 is accepted and 99 is refused.
void CheckExpanded(const ScriptAction& out, const ScriptAction& source) {
  std::string what = fmt::format("the expander gave a {}", Quoted(out.type));
  if (!out.IsLowLevel()) Fail(what + ", which is not a low-level action");
  if (out.frame < source.frame || out.frame > ActionScript::MaxFrame)
    Fail(fmt::format("{} at frame {}, outside frames {} to {}", what, out.frame, source.frame, ActionScript::MaxFrame));
  if (out.type == KeyType) {
    // KeyName is empty both for Key::Unknown and for a code outside the enum, so one test covers
    // the two.
    if (KeyName(out.key).empty()) Fail(what + " without a valid key");
    return;
  }
  if (out.type == WaitType) {
    if (out.waitFrames < 0 || out.waitFrames > ActionScript::MaxFrame) Fail(what + " of a length out of range");
    return;
  }
  // CheckFingers uses the finger as an array index without a test of its own, so it must be in
  // range from here on.
  if (out.finger < 0 || out.finger >= ActionScript::MaxFingers)
    Fail(fmt::format("{} for finger {}, outside 0 to {}", what, out.finger, ActionScript::MaxFingers - 1));
  // Only an "up" may lack both a position and a function that locates one, as it can follow its
  // finger.
  if (!out.position && !out.locate && out.type != UpType) Fail(what + " without a position");
  if (out.position && !InRange(*out.position)) Fail(what + " at a position out of range");
}

void AppendExpanded(const ScriptAction& action, size_t index, const ActionExpander& expander,
                    const std::string& sourceName, std::vector<Step>& steps) {
  // Covers the expander call too, so a problem it throws while reading its argument also gets the
  // source, index and type. Exceptions of other kinds pass through unchanged.
  try {
    for (ScriptAction& out : expander(action)) {
      CheckExpanded(out, action);
      // The origin points into the script's own action, not into the moved one, and so stays valid
      // while Compile runs.
      steps.push_back(Step{std::move(out), index, &action.type});
    }
  } catch (const ActionScriptError& e) {
    throw ActionScriptError(fmt::format("{}: action {} ({}): {}", sourceName, index, action.type, e.what()));
  }
}

// Follows every finger through the steps, in frame order, and gives each "up" its position.
void CheckFingers(std::vector<Step>& steps, const std::string& sourceName) {
  struct FingerState {
    bool down = false;
    bool located = false;
    Vector2 position;
  };
  std::array<FingerState, ActionScript::MaxFingers> fingers{};
  for (Step& step : steps) {
    ScriptAction& action = step.action;
    if (action.type == KeyType || action.type == WaitType) continue;
    FingerState& finger = fingers[static_cast<size_t>(action.finger)];
    bool goesDown = action.type == DownType;
    // A "down" needs a raised finger, while "move" and "up" need a lowered one; in both cases
    // equal flags mean the action does not fit.
    if (finger.down == goesDown) {
      const char* state = goesDown ? "already down" : "not down";
      throw ActionScriptError(
          fmt::format("{}: finger {} is {} at frame {}", Where(sourceName, step), action.finger, state, action.frame));
    }
    // A located finger's place is known only when it is delivered: its "up" follows it then.
    if (!action.position && !action.locate && !finger.located) action.position = finger.position;
    // Remembers the latest known place. After a "down" at [10, 20] and a "move" to [30, 40], a
    // bare "up" lands at [30, 40].
    if (action.position) finger.position = *action.position;
    // A later "move" with a fixed position clears the flag, so the "up" after it gets that
    // position again. An "up" need not touch the flag, because the next action of this finger must
    // be a "down", which sets it anew.
    if (action.type != UpType) finger.located = action.locate != nullptr;
    finger.down = action.type != UpType;
  }
}

ScriptAction MakeAction(std::string_view type, long long frame, int finger, std::optional<Vector2> position, Key key) {
  ScriptAction action;
  action.type = std::string(type);
  action.frame = frame;
  action.finger = finger;
  action.position = position;
  action.key = key;
  return action;
}

}  // namespace

ScriptAction ScriptAction::Down(long long frame, int finger, Vector2 position) {
  return MakeAction(DownType, frame, finger, position, Key::Unknown);
}

ScriptAction ScriptAction::Move(long long frame, int finger, Vector2 position) {
  return MakeAction(MoveType, frame, finger, position, Key::Unknown);
}

// Without a position, Compile gives the finger's last known one, unless that is only found on
// delivery.
ScriptAction ScriptAction::Up(long long frame, int finger, std::optional<Vector2> position) {
  return MakeAction(UpType, frame, finger, position, Key::Unknown);
}

ScriptAction ScriptAction::KeyPress(long long frame, Key key) {
  return MakeAction(KeyType, frame, 0, std::nullopt, key);
}

// Takes a function in place of a position, for a target whose place is not known while the script
// is compiled. The type is not checked here; CheckExpanded does that for actions an expander
// returns.
ScriptAction ScriptAction::Located(const char* type, long long frame, int finger, std::function<Vector2()> locate) {
  ScriptAction action = MakeAction(type, frame, finger, std::nullopt, Key::Unknown);
  action.locate = std::move(locate);
  return action;
}

ScriptAction ScriptAction::Wait(long long frame, long long frames) {
  ScriptAction action = MakeAction(WaitType, frame, 0, std::nullopt, Key::Unknown);
  action.waitFrames = frames;
  return action;
}

bool ScriptAction::IsLowLevel() const {
  return type == DownType || type == MoveType || type == UpType || type == KeyType || type == WaitType;
}

// Refuses names under which an expander could never be reached: Compile passes low-level types
// straight through, and ReadAction never takes "frame", "finger" or "note" as a type. The probe is
// there only to reuse IsLowLevel. A second expander for the same type throws and leaves the first
// in place.
void ActionExpanders::Add(const std::string& type, ActionExpander expander) {
  ScriptAction probe;
  probe.type = type;
  if (type.empty() || probe.IsLowLevel() || type == FrameField || type == FingerField || type == NoteField)
    throw std::invalid_argument("an expander cannot take the action type " + Quoted(type));
  if (!_expanders.emplace(type, std::move(expander)).second)
    throw std::invalid_argument("an expander for " + Quoted(type) + " is already registered");
}

const ActionExpander* ActionExpanders::Find(const std::string& type) const {
  auto found = _expanders.find(type);
  return found == _expanders.end() ? nullptr : &found->second;
}

ActionScript ActionScript::Load(const std::string& path) {
  std::string text;
  FileReadStatus status = ReadFileText(path, text);
  if (status == FileReadStatus::CannotOpen) throw ActionScriptError(path + ": cannot open file");
  if (status != FileReadStatus::Read) throw ActionScriptError(path + ": cannot read file");
  // The path doubles as the source name at the head of later messages, including those from
  // Compile.
  return Parse(text, path);
}

ActionScript ActionScript::Parse(const std::string& text, const std::string& sourceName) {
  json root = ReadJson(text, sourceName);
  if (!root.is_object()) throw ActionScriptError(sourceName + ": the script must be a JSON object with \"actions\"");
  auto actions = root.find("actions");
  if (actions == root.end() || !actions->is_array())
    throw ActionScriptError(sourceName + ": \"actions\" must be an array");
  ActionScript script;
  script._sourceName = sourceName;
  script._actions.reserve(actions->size());
  long long previousFrame = 0;
  for (size_t i = 0; i < actions->size(); ++i) {
    try {
      ScriptAction action = ReadAction((*actions)[i]);
      // Equal frames are allowed, and such actions keep the order in which they are written.
      if (action.frame < previousFrame)
        Fail(fmt::format("\"frame\" {} is before the previous action's frame {}", action.frame, previousFrame));
      previousFrame = action.frame;
      script._actions.push_back(std::move(action));
    } catch (const ActionScriptError& e) {
      throw ActionScriptError(fmt::format("{}: action {}: {}", sourceName, i, e.what()));
    }
  }
  return script;
}

// Works on copies and leaves the script as it was, so it can be compiled again, with other
// expanders too.
std::vector<ScriptAction> ActionScript::Compile(const ActionExpanders& expanders) const {
  std::vector<Step> steps;
  steps.reserve(_actions.size());
  for (size_t i = 0; i < _actions.size(); ++i) {
    const ScriptAction& action = _actions[i];
    if (action.IsLowLevel()) {
      steps.push_back(Step{action, i, nullptr});
      continue;
    }
    const ActionExpander* expander = expanders.Find(action.type);
    // Parse has no expanders to ask, so an unknown type comes to light only here.
    if (expander == nullptr)
      throw ActionScriptError(
          fmt::format("{}: action {}: unknown action type {}", _sourceName, i, Quoted(action.type)));
    AppendExpanded(action, i, *expander, _sourceName, steps);
  }
  // An expansion may reach past the actions written after it: one at frame 10 that ends with an
  // "up" at 20 overlaps a key at 15. CheckFingers needs true frame order. The sort must be stable,
  // or an "up" and the next "down" of one finger in the same frame could change places.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const Step& a, const Step& b) { return a.action.frame < b.action.frame; });
  CheckFingers(steps, _sourceName);
  std::vector<ScriptAction> compiled;
  compiled.reserve(steps.size());
  for (Step& step : steps) compiled.push_back(std::move(step.action));
  return compiled;
}

// Shared by the low-level types and open to expanders; field is the name used in the message.
Vector2 ReadScriptPoint(const nlohmann::json& value, std::string_view field) {
  auto limit = static_cast<long>(ActionScript::MaxCoordinate);
  std::string problem = fmt::format("\"{}\" must be [x, y] with numbers from -{} to {}", field, limit, limit);
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) Fail(problem);
  double x = value[0].get<double>();
  double y = value[1].get<double>();
  // Compared as doubles before narrowing, so a value just over the limit cannot round down to it
  // and a huge one never reaches the float cast. The negated form refuses NaN as well.
  if (!(std::fabs(x) <= ActionScript::MaxCoordinate && std::fabs(y) <= ActionScript::MaxCoordinate)) Fail(problem);
  return {static_cast<float>(x), static_cast<float>(y)};
}

std::optional<Key> KeyFromName(std::string_view name) {
  const auto& names = KeyNames();
  // Starts at 1 to pass over the unnamed code 0, which an empty name would otherwise match.
  for (size_t i = 1; i < names.size(); ++i)
    if (names[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  // A negative code turns into a huge number here and fails the size test like any other code out
  // of range. The returned view points into the static table, so it can be kept.
  auto code = static_cast<size_t>(key);
  return code < KeyNames().size() ? std::string_view(KeyNames()[code]) : std::string_view();
}

}  // namespace engine
