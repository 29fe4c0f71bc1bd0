/*
 * Runs Dear ImGui over an SDL renderer, with or without a window. A frame opens with NewFrame and
 * closes with either Render, which draws it, or DiscardFrame, which drops it; _inFrame keeps the
 * two sides paired. Render also keeps the boxes of what it drew, which Covers tests points
 * against.
 */
#include "engine/platform/imgui_layer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of the panel is worth a file in the player's folder.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (_window != nullptr) ImGui_ImplSDL2_InitForSDLRenderer(_window);
  if (!ImGui_ImplSDLRenderer_Init(_renderer)) {
    // The destructor does not run when a constructor throws, so what was set up so far is undone
    // here.
    if (_window != nullptr) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    throw std::runtime_error("Dear ImGui cannot draw through this renderer");
  }
}

ImGuiLayer::~ImGuiLayer() {
  if (_inFrame) ImGui::EndFrame();
  ImGui_ImplSDLRenderer_Shutdown();
  if (_window != nullptr) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  if (_window != nullptr) ImGui_ImplSDL2_ProcessEvent(&event);
}

// Answers from the last rendered frame. Right and bottom edges are excluded: a box from 0 to 100
// covers 99.5 but not 100.
bool ImGuiLayer::Covers(float x, float y) const {
  for (const Rect& r : _drawn)
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  return false;
}

void ImGuiLayer::NewFrame(float deltaTime, Vector2Int screen) {
  // ImGui does not allow a second NewFrame while one is open.
  if (_inFrame) DiscardFrame();
  ImGui_ImplSDLRenderer_NewFrame();
  if (_window != nullptr) {
    ImGui_ImplSDL2_NewFrame();
  } else {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(screen.x), static_cast<float>(screen.y));
    io.DisplayFramebufferScale = ImVec2(1.0F, 1.0F);
  }
  // A window's backend measures time itself; a headless run keeps the game's own frame time.
  if (_window == nullptr || deltaTime > 0.0F) ImGui::GetIO().DeltaTime = deltaTime > 0.0F ? deltaTime : 1.0F / 30.0F;
  ImGui::NewFrame();
  _inFrame = true;
}

void ImGuiLayer::Render() {
  if (!_inFrame) return;
  _inFrame = false;
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  _drawn.clear();
  for (int i = 0; i < data->CmdListsCount; ++i) {
    const ImDrawList* list = data->CmdLists[i];
    // An empty list has no first vertex to start the box from.
    if (list->VtxBuffer.Size == 0) continue;
    ImVec2 low = list->VtxBuffer[0].pos;
    ImVec2 high = low;
    for (const ImDrawVert& v : list->VtxBuffer) {
      low = ImVec2(std::min(low.x, v.pos.x), std::min(low.y, v.pos.y));
      high = ImVec2(std::max(high.x, v.pos.x), std::max(high.y, v.pos.y));
    }
    _drawn.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
  }
  ImGui_ImplSDLRenderer_RenderDrawData(data);
}

// Leaves _drawn alone, so Covers keeps describing the last picture drawn.
void ImGuiLayer::DiscardFrame() {
  if (!_inFrame) return;
  _inFrame = false;
  ImGui::EndFrame();
}

}  // namespace engine
