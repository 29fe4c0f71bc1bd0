// Dear ImGui over the platform's renderer: the context, the SDL2 platform backend (in a window)
// and the SDL_Renderer backend. It draws straight onto the screen after the frame's own picture,
// so whatever it shows lies above everything and is in screenshots too.
//
// Headless there is no window: the display size and the frame time are set by hand, so the same
// frames give the same pixels.
#pragma once

#include "engine/core/math.h"

namespace engine {

class ImGuiLayer {
 public:
  ImGuiLayer(void* sdlWindow, void* sdlRenderer);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Every platform event goes through here while the layer exists.
  void ProcessEvent(const void* sdlEvent);
  // Whether the last drawn frame had the pointer over one of its windows (or held by one).
  bool WantsPointer() const;

  // Between NewFrame and Render the ImGui calls of one frame are made.
  void NewFrame(float deltaTime, Vector2Int screen);
  void Render();
  // A frame begun but not to be shown.
  void DiscardFrame();

 private:
  void* _window;
  void* _renderer;
  bool _inFrame = false;
};

}  // namespace engine
