/*
 * Turns named script actions such as "select", "tap" or "drag" into pointer events: a down, for a
 * drag some moves, and an up. Register adds an expander for each name; it checks its argument,
 * throws ActionScriptError when that is malformed, and passes on a function that finds the screen
 * point. The function looks up its target when it is called, not when it is made, so it sees the
 * interface, map or camera as it stands then. Scene, camera and container are held by reference
 * and must outlive the expanders and the actions made from them.
 */
#include "game/sandbox/sandbox_bar.h"
#include "game/scripting/level_script_actions.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/json/json_element.h"
#include "engine/render/camera.h"
#include "game/level_select/level_select_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/tools/tool_type.h"

namespace game {
namespace {

using engine::ActionScriptError;
using engine::ScriptAction;
using Json = nlohmann::json;

engine::Vector2 WorldPoint(const Json& value, const char* field) {
  std::optional<engine::Vector2> p = engine::JsonNumberPair(value);
  if (!p) throw ActionScriptError(engine::JsonQuoted(field) + " must be a world point [x, y]");
  // Written as a negated "less than" so that NaN, which fails every comparison, is refused too.
  // 999 passes, 1000 does not.
  if (!(std::abs(p->x) < 1000.0F && std::abs(p->y) < 1000.0F))
    throw ActionScriptError(engine::JsonQuoted(field) + " lies far outside the world");
  return *p;
}

// Returns a reference into `argument`, not a copy, so it is valid only as long as the argument is.
const Json& Field(const Json& argument, const char* field) {
  if (!argument.is_object() || !argument.contains(field))
    throw ActionScriptError(std::string("needs \"") + field + "\"");
  return argument[field];
}

// The lower limit of 1 matters: "drag" divides by this count, and Hold needs it to put the up
// after the down.
int Frames(const Json& argument) {
  std::optional<int64_t> frames = engine::JsonWholeNumber(Field(argument, "frames"), 1, 100000);
  if (!frames) throw ActionScriptError("\"frames\" must be a whole number from 1 to 100000");
  return static_cast<int>(*frames);
}

// Depth first, a parent before its children and the children in order, so the first match on that
// walk wins when a name occurs twice. An inactive match is passed over.
engine::GameObject* FindNamed(const engine::GameObject& object, const std::string& name) {
  if (object.Name() == name && object.ActiveInHierarchy()) return const_cast<engine::GameObject*>(&object);
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (engine::GameObject* found = FindNamed(object.Child(i), name)) return found;
  return nullptr;
}

// Where a named interface element is now; a missing one is a broken script.
std::function<engine::Vector2()> LocateElement(const engine::Scene& scene, std::string name) {
  return [&scene, name] {
    // Headless runs lay the interface out only for the frames they draw.
    engine::ui::Canvas::ForceUpdateCanvases(const_cast<engine::Scene&>(scene));
    // A match without a RectTransform does not end the search; it goes on with the next root.
    for (size_t i = 0; i < scene.RootCount(); ++i)
      if (engine::GameObject* found = FindNamed(scene.Root(i), name))
        if (auto* rect = found->GetComponent<engine::ui::RectTransform>()) return rect->ScreenBounds().Center();
    throw ActionScriptError("no active interface element named \"" + name + "\" to press");
  };
}

// The first active object of that name below a root that carries the tag.
engine::GameObject* FindTagged(const engine::Scene& scene, const std::string& tag, const std::string& name) {
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    // The stack hands back the child pushed last, so later children are looked at before earlier
    // ones. An inactive object is dropped together with everything below it.
    std::vector<engine::GameObject*> stack{&scene.Root(i)};
    while (!stack.empty()) {
      engine::GameObject* object = stack.back();
      stack.pop_back();
      if (!object->ActiveInHierarchy()) continue;
      // The first active object with the tag decides the answer: when the name is not at or below
      // it, the result is null and no other tagged object is tried.
      if (object->CompareTag(tag)) return FindNamed(*object, name);
      for (size_t c = 0; c < object->ChildCount(); ++c) stack.push_back(&object->Child(c));
    }
  }
  return nullptr;
}

std::function<engine::Vector2()> LocatePopupButton(const engine::Scene& scene, std::string button) {
  return [&scene, button] {
    engine::ui::Canvas::ForceUpdateCanvases(const_cast<engine::Scene&>(scene));
    engine::GameObject* found = FindTagged(scene, "Popup", LevelScriptActions::PopupButtonObjectName(button));
    auto* rect = found != nullptr ? found->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr) throw ActionScriptError("no open popup with a button named \"" + button + "\"");
    return rect->ScreenBounds().Center();
  };
}

// Scrolls the button into view as a finger's drag would leave it, then finds it on screen.
std::function<engine::Vector2()> LocateMapButton(engine::Container& container, int levelId) {
  return [&container, levelId] {
    auto* map = container.TryResolve<LevelSelectController>();
    if (map == nullptr || !map->gameObject().ActiveInHierarchy())
      throw ActionScriptError("\"mapButton\" needs the level select map on screen");
    // The scrolling comes first because it can move the button; a position asked for earlier would
    // be out of date.
    if (!map->BringButtonIntoView(levelId))
      throw ActionScriptError("the map has no button for level " + std::to_string(levelId));
    std::optional<engine::Vector2> at = map->ButtonScreenPosition(levelId);
    if (!at) throw ActionScriptError("the map has no button for level " + std::to_string(levelId));
    return *at;
  };
}

std::function<engine::Vector2()> LocateWorld(const engine::Camera& camera, engine::Vector2 world) {
  return [&camera, world] { return camera.WorldToScreenPoint(world); };
}

// `frames` is the distance from the down to the up: an action on frame 10 with a count of 1 goes
// down on 10 and up on 11.
std::vector<ScriptAction> Hold(long long frame, std::function<engine::Vector2()> at, int frames) {
  return {ScriptAction::Located("down", frame, 0, at), ScriptAction::Up(frame + frames, 0)};
}

}  // namespace

// The name patterns differ by a space: for "Start" this gives "Start Button", while
// PopupButtonObjectName gives "StartButton". Each must match the names of the objects in the
// scene.
std::string LevelScriptActions::ButtonObjectName(const std::string& button) { return button + " Button"; }

std::string LevelScriptActions::ToolItemObjectName(const std::string& toolName) { return "Tool " + toolName; }

std::string LevelScriptActions::PopupButtonObjectName(const std::string& button) { return button + "Button"; }

void LevelScriptActions::Register(engine::ActionExpanders& expanders, engine::Container& container,
                                  const engine::Scene& scene) {
  // A reference, so the lambdas that capture it refer to the camera itself and stay valid after
  // this method returns.
  const engine::Camera& camera = container.Resolve<engine::Camera>("MainCamera");
  expanders.Add("select", [&scene](const ScriptAction& a) {
    if (!a.argument.is_string() || !ToolTypeFromName(a.argument.get<std::string>()))
      throw ActionScriptError("\"select\" must name a tool (Bomb, Mine, Portal, Attractor, Sand, Acid, Water, Lava, Eraser)");
    return Hold(a.frame, LocateElement(scene, ToolItemObjectName(a.argument.get<std::string>())), 1);
  });
  expanders.Add("button", [&scene](const ScriptAction& a) {
    if (!a.argument.is_string() || a.argument.get<std::string>().empty())
      throw ActionScriptError("\"button\" must name a button, such as \"Start\"");
    return Hold(a.frame, LocateElement(scene, ButtonObjectName(a.argument.get<std::string>())), 1);
  });
  // An item of the sandbox's bar: "Water", "Bomb", "Undo", "Slot 2", "Save", "Back"...
  expanders.Add("sandbox", [&scene](const ScriptAction& a) {
    if (!a.argument.is_string() || a.argument.get<std::string>().empty())
      throw ActionScriptError("\"sandbox\" must name an item of the sandbox's bar, such as \"Water\" or \"Save\"");
    return Hold(a.frame, LocateElement(scene, SandboxBar::ObjectName(a.argument.get<std::string>())), 1);
  });
  expanders.Add("tap", [&camera, &scene](const ScriptAction& a) {
    // The only text allowed is "title", which presses the element named "ClickArea"; anything else
    // has to be a world point.
    if (a.argument.is_string()) {
      if (a.argument.get<std::string>() != "title")
        throw ActionScriptError("\"tap\" takes a world point [x, y] or \"title\"");
      return Hold(a.frame, LocateElement(scene, "ClickArea"), 1);
    }
    return Hold(a.frame, LocateWorld(camera, WorldPoint(a.argument, "tap")), 1);
  });
  expanders.Add("mapButton", [&container](const ScriptAction& a) {
    std::optional<int64_t> level = engine::JsonWholeNumber(a.argument, 0, 9999);
    if (!level) throw ActionScriptError("\"mapButton\" must be a level number from 0");
    return Hold(a.frame, LocateMapButton(container, static_cast<int>(*level)), 1);
  });
  expanders.Add("popup", [&scene](const ScriptAction& a) {
    if (!a.argument.is_string() || a.argument.get<std::string>().empty())
      throw ActionScriptError("\"popup\" must name a button of the open popup, such as \"Start\"");
    return Hold(a.frame, LocatePopupButton(scene, a.argument.get<std::string>()), 1);
  });
  // Both names expand to the same held touch, at one world point for the given number of frames.
  for (const char* type : {"press", "pour"})
    expanders.Add(type, [&camera](const ScriptAction& a) {
      return Hold(a.frame, LocateWorld(camera, WorldPoint(Field(a.argument, "at"), "at")), Frames(a.argument));
    });
  expanders.Add("drag", [&camera](const ScriptAction& a) {
    engine::Vector2 from = WorldPoint(Field(a.argument, "from"), "from");
    engine::Vector2 to = WorldPoint(Field(a.argument, "to"), "to");
    int frames = Frames(a.argument);
    std::vector<ScriptAction> out{ScriptAction::Located("down", a.frame, 0, LocateWorld(camera, from))};
    // Starts at 1 because the down already stands at `from`, and ends with t = 1 at `to`. From (0,
    // 0) to (8, 0) in 4 frames, begun on frame 20, the moves fall on frames 21 to 24 at x = 2, 4,
    // 6 and 8, and the up on 25, so that the last move has a frame to itself.
    for (int i = 1; i <= frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      out.push_back(ScriptAction::Located("move", a.frame + i, 0, LocateWorld(camera, from + (to - from) * t)));
    }
    out.push_back(ScriptAction::Up(a.frame + frames + 1, 0));
    return out;
  });
}

}  // namespace game
