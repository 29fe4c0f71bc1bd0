// The debug panel: the actions of the registered option containers, listed by category with a
// button each, drawn with Dear ImGui above everything. F1 opens and closes it. A button pressed in
// one frame's panel runs at the start of the next frame, with the scene's other input, never in
// the middle of drawing.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Keys;
class Platform;

struct DebugAction {
  std::string Name;
  std::string Category;
  std::function<void()> Run;
};

// An object whose public actions the panel lists.
class DebugOptionContainer {
 public:
  virtual ~DebugOptionContainer() = default;
  virtual std::vector<DebugAction> Actions() = 0;
};

class DebugPanel {
 public:
  static constexpr const char* WindowTitle = "Debug options";

  void RegisterOptionContainer(DebugOptionContainer& container);
  void UnregisterOptionContainer(const DebugOptionContainer& container);
  bool Registered(const DebugOptionContainer& container) const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  Event<bool> EnabledChanged;

  // The categories in the order they were first met, each with its actions in order.
  std::vector<std::pair<std::string, std::vector<DebugAction>>> Categories() const;
  // Runs the action of that name of the first container that has it; false when none has.
  bool Invoke(const std::string& name);

  // At the start of each frame: F1 opens or closes the panel, and the buttons pressed in the
  // last drawn panel run.
  void HandleInput(Keys& keys);
  // Draws the panel (when enabled) over what the frame has drawn so far. A renderer Dear ImGui
  // cannot draw through is logged once and the panel closes.
  void Draw(Platform& platform, float deltaTime);

 private:
  std::vector<DebugOptionContainer*> _containers;
  void BuildWindow();

  std::vector<std::string> _pressed;
  bool _enabled = false;
  bool _measured = false;
};

}  // namespace engine
