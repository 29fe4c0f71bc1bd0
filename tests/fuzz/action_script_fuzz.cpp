// Feeds arbitrary bytes to the action script reader and compiler: only ActionScriptError may come
// out, and whatever compiles must be low-level, in frame order, with a place for every pointer
// action ("key" and "wait" have none).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/action_script.h"

namespace {

// One high-level type, so that expansion and its checks are reached too.
const engine::ActionExpanders& Expanders() {
  static const engine::ActionExpanders expanders = [] {
    engine::ActionExpanders e;
    e.Add("tap", [](const engine::ScriptAction& tap) {
      engine::Vector2 at = engine::ReadScriptPoint(tap.argument, "tap");
      return std::vector<engine::ScriptAction>{engine::ScriptAction::Down(tap.frame, tap.finger, at),
                                               engine::ScriptAction::Up(tap.frame + 1, tap.finger)};
    });
    return e;
  }();
  return expanders;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ScriptAction> compiled;
  try {
    compiled = engine::ActionScript::Parse(text, "fuzz.json").Compile(Expanders());
  } catch (const engine::ActionScriptError&) {
    return 0;
  }
  long long frame = 0;
  for (const engine::ScriptAction& action : compiled) {
    if (!action.IsLowLevel() || action.frame < frame) std::abort();
    bool pointer = action.type == "down" || action.type == "move" || action.type == "up";
    if (pointer && !action.position && !action.locate) std::abort();
    frame = action.frame;
  }
  return 0;
}
