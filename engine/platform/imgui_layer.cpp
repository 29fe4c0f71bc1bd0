#include "engine/platform/imgui_layer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <stdexcept>

namespace engine {

ImGuiLayer::ImGuiLayer(void* sdlWindow, void* sdlRenderer) : _window(sdlWindow), _renderer(sdlRenderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of the panel is worth a file in the player's folder.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (_window != nullptr) ImGui_ImplSDL2_InitForSDLRenderer(static_cast<SDL_Window*>(_window));
  if (!ImGui_ImplSDLRenderer_Init(static_cast<SDL_Renderer*>(_renderer))) {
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

void ImGuiLayer::ProcessEvent(const void* sdlEvent) {
  if (_window != nullptr) ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

bool ImGuiLayer::WantsPointer() const { return ImGui::GetIO().WantCaptureMouse; }

void ImGuiLayer::NewFrame(float deltaTime, Vector2Int screen) {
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
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::DiscardFrame() {
  if (!_inFrame) return;
  _inFrame = false;
  ImGui::EndFrame();
}

}  // namespace engine
