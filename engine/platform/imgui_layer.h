// Dear ImGui over the platform's renderer: the context, the SDL2 platform backend (in a window)
// and the SDL_Renderer backend. It draws straight onto the screen after the frame's own picture,
// so whatever it shows lies above everything and is in screenshots too.
//
// Headless there is no window: the display size and the frame time are set by hand, so the same
// frames give the same pixels.
#pragma once

#include <vector>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class ImGuiLayer {
 public:
  ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Every platform event goes through here while the layer exists.
  void ProcessEvent(const SDL_Event& event);
  // Whether a point (window pixels from the top-left) lies on what the last shown frame drew. A
  // tap arrives without hovering first, so this looks at the picture, not at the pointer's past.
  bool Covers(float x, float y) const;

  // Between NewFrame and Render the ImGui calls of one frame are made.
  void NewFrame(float deltaTime, Vector2Int screen);
  void Render();
  // A frame begun but not to be shown.
  void DiscardFrame();

 private:
  SDL_Window* _window;
  SDL_Renderer* _renderer;
  bool _inFrame = false;
  // The bounds of each window's drawing in the last shown frame.
  std::vector<Rect> _drawn;
};

}  // namespace engine
