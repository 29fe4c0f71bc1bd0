/*
 * Lists the actions of registered containers as buttons and runs the pressed ones later. Drawing
 * only queues action names; the next HandleInput takes the queue and looks each name up again
 * through Invoke. Containers are held by plain pointer and asked for their actions on each use, so
 * one must be unregistered before it is destroyed.
 */
#include "engine/debug/debug_panel.h"

#include <imgui.h>

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/input/keys.h"
#include "engine/platform/imgui_layer.h"
#include "engine/platform/platform.h"

namespace engine {

void DebugPanel::RegisterOptionContainer(DebugOptionContainer& container) {
  if (!Registered(container)) _containers.push_back(&container);
}

void DebugPanel::UnregisterOptionContainer(const DebugOptionContainer& container) {
  std::erase_if(_containers, [&container](const DebugOptionContainer* c) { return c == &container; });
}

bool DebugPanel::Registered(const DebugOptionContainer& container) const {
  return std::find(_containers.begin(), _containers.end(), &container) != _containers.end();
}

void DebugPanel::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Presses still waiting when the panel closes are dropped, so they cannot run after it is
  // reopened.
  if (!enabled) _pressed.clear();
  EnabledChanged.Raise(enabled);
}

std::vector<std::pair<std::string, std::vector<DebugAction>>> DebugPanel::Categories() const {
  std::vector<std::pair<std::string, std::vector<DebugAction>>> categories;
  for (DebugOptionContainer* container : _containers)
    for (DebugAction& action : container->Actions()) {
      auto found = std::find_if(categories.begin(), categories.end(),
                                [&](const auto& category) { return category.first == action.Category; });
      // The insert may move the vector's storage, so the iterator it returns replaces the old one.
      if (found == categories.end()) found = categories.insert(categories.end(), {action.Category, {}});
      found->second.push_back(std::move(action));
    }
  return categories;
}

bool DebugPanel::Invoke(const std::string& name) {
  for (DebugOptionContainer* container : _containers)
    for (DebugAction& action : container->Actions())
      if (action.Name == name && action.Run) {
        Log::Info("Debug action {}", name);
        action.Run();
        return true;
      }
  return false;
}

void DebugPanel::HandleInput(Keys& keys) {
  if (keys.GetKeyDown(Key::F1)) {
    keys.UseKeyDown(Key::F1);
    SetEnabled(!_enabled);
  }
  std::vector<std::string> pressed;
  // The queue is emptied before anything runs: an action may call SetEnabled(false), which clears
  // _pressed and would otherwise break this loop.
  pressed.swap(_pressed);
  for (const std::string& name : pressed) Invoke(name);
}

void DebugPanel::Draw(Platform& platform, float deltaTime) {
  // Set ahead of the early return, so the platform also hears that the panel is closed.
  platform.SetImguiActive(_enabled);
  if (!_enabled) return;
  ImGuiLayer* found = nullptr;
  try {
    found = &platform.Imgui();
  } catch (const std::exception& e) {
    Log::Error("The debug panel cannot be shown: {}", e.what());
    // Closing here makes later frames return early instead of logging the same error again.
    SetEnabled(false);
    // SetEnabled does not touch the platform, so the flag raised at the top of Draw is taken back
    // here.
    platform.SetImguiActive(false);
    return;
  }
  ImGuiLayer& layer = *found;
  if (!_measured) {
    // A window that sizes itself stays hidden in its first frame while it measures: that frame is
    // not shown, so the first picture drawn (a headless screenshot too) has the panel.
    layer.NewFrame(deltaTime, platform.ScreenSize());
    BuildWindow();
    layer.DiscardFrame();
    // Nothing from the unseen measuring pass may count as a press.
    _pressed.clear();
    _measured = true;
  }
  layer.NewFrame(deltaTime, platform.ScreenSize());
  BuildWindow();
  layer.Render();
}

void DebugPanel::BuildWindow() {
  // The bottom-left corner, over the game's frame-rate label: the screens keep their buttons along
  // the top and the tools at the bottom centre.
  ImGui::SetNextWindowPos(ImVec2(12.0F, ImGui::GetIO().DisplaySize.y - 56.0F), ImGuiCond_FirstUseEver,
                          ImVec2(0.0F, 1.0F));
  ImGui::SetNextWindowBgAlpha(0.85F);
  ImGui::Begin(WindowTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
  auto categories = Categories();
  if (categories.empty()) ImGui::TextUnformatted("No option containers are registered.");
  for (const auto& [category, actions] : categories) {
    ImGui::Separator();
    ImGui::TextUnformatted(category.c_str());
    for (const DebugAction& action : actions)
      if (ImGui::Button(action.Name.c_str(), ImVec2(200.0F, 0.0F))) _pressed.push_back(action.Name);
  }
  // Dear ImGui requires End after each Begin, whatever Begin returned.
  ImGui::End();
}

}  // namespace engine
