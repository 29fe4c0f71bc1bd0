/*
 * Turns the script actions "options", "rate", "slider" and "debug" into timed events. For the
 * first three, the argument is checked when the action is expanded, while the control is looked up
 * only inside the place functions handed to ScriptAction::Located. Those go through FindControl,
 * which updates the canvases, finds the open overlay's root and searches below it. "debug" uses no
 * finger: its expander files the name under its frame in a map shared with an OnFrameStart
 * handler, which passes it to the panel.
 */
#include "game/scripting/overlay_script_actions.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/debug/debug_panel.h"
#include "engine/di/container.h"
#include "engine/loop/game_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/shell/options/options_layout.h"
#include "game/shell/options/ui_options.h"
#include "game/shell/rating/ui_rate_game.h"

namespace game {
namespace {

using engine::ActionScriptError;
using engine::ScriptAction;

// Searches depth first, an object before its children, and returns the first active match. An
// inactive namesake does not end the search, so an active one further on is still found.
engine::GameObject* FindNamed(engine::GameObject& object, const std::string& name) {
  if (object.Name() == name && object.ActiveInHierarchy()) return &object;
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (engine::GameObject* found = FindNamed(object.Child(i), name)) return found;
  return nullptr;
}

// The overlay's root when it is open.
engine::GameObject* OpenOverlay(const engine::Scene& scene, const std::string& canvasName) {
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    engine::GameObject& root = scene.Root(i);
    if (root.Name() == canvasName && root.ActiveInHierarchy()) return &root;
  }
  return nullptr;
}

// A control of the open overlay: "Close" is the object "CloseButton", "Tutorial Bomb" itself.
engine::GameObject& FindControl(const engine::Scene& scene, const std::string& canvasName, const std::string& overlay,
                                const std::string& control) {
  // The canvases are updated before the search, since callers read the ScreenBounds of the result
  // straight away.
  engine::ui::Canvas::ForceUpdateCanvases(const_cast<engine::Scene&>(scene));
  engine::GameObject* root = OpenOverlay(scene, canvasName);
  // The suffixed name wins over the plain one: "Close" takes an active "CloseButton" even if an
  // active object "Close" comes earlier in the tree.
  engine::GameObject* found = root != nullptr ? FindNamed(*root, control + "Button") : nullptr;
  if (found == nullptr && root != nullptr) found = FindNamed(*root, control);
  // Callers use the RectTransform without a null check and rely on this test.
  if (found == nullptr || found->GetComponent<engine::ui::RectTransform>() == nullptr)
    throw ActionScriptError("no open " + overlay + " with a control named \"" + control + "\"");
  return *found;
}

// Finger 0 goes down at the given frame and up at the next, so a tap at frame 60 ends at 61.
std::vector<ScriptAction> Tap(long long frame, std::function<engine::Vector2()> at) {
  return {ScriptAction::Located("down", frame, 0, std::move(at)), ScriptAction::Up(frame + 1, 0)};
}

std::string NamedControl(const ScriptAction& a, const char* type, const char* example) {
  if (!a.argument.is_string() || a.argument.get<std::string>().empty())
    throw ActionScriptError(std::string("\"") + type + "\" must name a control, such as \"" + example + "\"");
  return a.argument.get<std::string>();
}

struct SliderMove {
  std::string name;
  float value = 0.0F;
};

SliderMove ReadSliderMove(const nlohmann::json& argument) {
  if (!argument.is_object() || !argument.contains("name") || !argument["name"].is_string())
    throw ActionScriptError("\"slider\" needs \"name\", such as \"Music\"");
  if (!argument.contains("value") || !argument["value"].is_number())
    throw ActionScriptError("\"slider\" needs \"value\", a number from 0 to 1");
  float value = argument["value"].get<float>();
  // The negated test also turns away NaN, for which both comparisons are false.
  if (!(value >= 0.0F && value <= 1.0F)) throw ActionScriptError("\"value\" must lie from 0 to 1");
  return {argument["name"].get<std::string>(), value};
}

// Where the slider's knob is now, and where along its groove the value lies.
engine::Rect SliderArea(const engine::Scene& scene, const std::string& name, engine::ui::Slider*& slider) {
  engine::GameObject& object = FindControl(scene, UIOptions::CanvasName, "options", name + OptionsLayout::SliderSuffix);
  slider = object.GetComponent<engine::ui::Slider>();
  // DragSlider dereferences the slider and its handle unchecked, so both must have been proved
  // here.
  if (slider == nullptr || slider->HandleRect() == nullptr || slider->HandleRect()->ParentRect() == nullptr)
    throw ActionScriptError("the options have no slider named \"" + name + "\"");
  return slider->HandleRect()->ParentRect()->ScreenBounds();
}

// The finger takes the knob where it is and moves it along the groove to the value.
std::vector<ScriptAction> DragSlider(const engine::Scene& scene, long long frame, SliderMove move) {
  // Both lambdas outlive this call, so they copy the move and hold only the scene by reference.
  // Each finds the slider anew.
  auto knob = [&scene, move] {
    engine::ui::Slider* slider = nullptr;
    SliderArea(scene, move.name, slider);
    return slider->HandleRect()->ScreenBounds().Center();
  };
  auto target = [&scene, move] {
    engine::ui::Slider* slider = nullptr;
    engine::Rect area = SliderArea(scene, move.name, slider);
    // With an area starting at x = 100 and 200 wide, the value 0.3 gives x = 100 + 200 * 0.3 =
    // 160, at half the area's height.
    return engine::Vector2{area.x + area.width * move.value, area.y + area.height * 0.5F};
  };
  return {ScriptAction::Located("down", frame, 0, knob), ScriptAction::Located("move", frame + 1, 0, target),
          ScriptAction::Up(frame + 2, 0)};
}

// Debug actions run at the start of their frame, with the frame's other input.
struct ScheduledDebugActions {
  // Several actions may share a frame; a multimap keeps equal keys in the order they were added,
  // so they run in that order.
  std::multimap<long long, std::string> byFrame;
};

}  // namespace

void OverlayScriptActions::Register(engine::ActionExpanders& expanders, engine::Container& container,
                                    const engine::Scene& scene) {
  expanders.Add("options", [&scene](const ScriptAction& a) {
    std::string control = NamedControl(a, "options", "Close");
    return Tap(a.frame, [&scene, control] {
      return FindControl(scene, UIOptions::CanvasName, "options", control)
          .GetComponent<engine::ui::RectTransform>()
          ->ScreenBounds()
          .Center();
    });
  });
  expanders.Add("rate", [&scene](const ScriptAction& a) {
    std::string control = NamedControl(a, "rate", "Later");
    return Tap(a.frame, [&scene, control] {
      return FindControl(scene, UIRateGame::CanvasName, "rating prompt", control)
          .GetComponent<engine::ui::RectTransform>()
          ->ScreenBounds()
          .Center();
    });
  });
  expanders.Add("slider", [&scene](const ScriptAction& a) { return DragSlider(scene, a.frame, ReadSliderMove(a.argument)); });

  auto* panel = container.TryResolve<engine::DebugPanel>();
  auto* loop = container.TryResolve<engine::GameLoop>();
  // Without a panel or a loop "debug" stays unregistered; the three actions above are registered
  // already.
  if (panel == nullptr || loop == nullptr) return;
  auto scheduled = std::make_shared<ScheduledDebugActions>();
  loop->OnFrameStart.Add([scheduled, panel, loop] {
    // Only names filed under exactly this index run, so an action must be expanded before its
    // frame starts.
    auto [begin, end] = scheduled->byFrame.equal_range(loop->FrameIndex());
    for (auto it = begin; it != end; ++it)
      if (!panel->Invoke(it->second)) {
        engine::Log::Error("Replay stopped at frame {}: the debug panel has no action \"{}\"", it->first, it->second);
        loop->RequestQuit();
      }
  });
  expanders.Add("debug", [scheduled](const ScriptAction& a) {
    if (!a.argument.is_string() || a.argument.get<std::string>().empty())
      throw ActionScriptError("\"debug\" must name an action of the debug panel, such as \"UnlockAllLevels\"");
    scheduled->byFrame.emplace(a.frame, a.argument.get<std::string>());
    // The frame handler makes the call, so the expansion returns just a zero wait at that frame
    // and no finger event.
    return std::vector<ScriptAction>{ScriptAction::Wait(a.frame, 0)};
  });
}

}  // namespace game
