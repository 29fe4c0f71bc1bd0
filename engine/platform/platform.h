// The platform backend: an SDL2 window, or a headless offscreen target for tests and replays.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/platform/graphics.h"

struct SDL_Surface;
union SDL_Event;

namespace engine {

struct PlatformOptions {
  bool headless = false;
  int width = 1280;
  int height = 592;
  std::string title = "Sandcat";
};

// What happened to the application between two polls.
struct AppEvents {
  bool quit = false;
  bool pauseChanged = false;
  bool paused = false;
  bool focusChanged = false;
  bool focused = true;
  bool resized = false;
};

// Desktop mouse buttons as seen this frame, for development screens (the game uses fingers).
struct MouseState {
  Vector2 position;
  bool left = false;
  bool right = false;
  bool rightPressed = false;
};

class ImGuiLayer;

class Platform {
 public:
  explicit Platform(const PlatformOptions& options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  bool Headless() const { return _headless; }
  Graphics& graphics() { return *_graphics; }
  Vector2Int ScreenSize() const;

  // Collects what arrived since the last poll.
  void Poll(std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys, AppEvents& app);
  const MouseState& Mouse() const { return _mouse; }

  // Dear ImGui over this platform's renderer, made on first use. While it is active, the pointer
  // it wants (over one of its windows) is its own and does not reach the game.
  ImGuiLayer& Imgui();
  void SetImguiActive(bool active) { _imguiActive = active; }

  // Monotonic seconds since start.
  double Seconds() const;
  void SleepSeconds(double seconds) const;
  // The folder where stored settings live (created if missing).
  static std::string PreferencesFolder();
  // Hands an address to the system's browser or store; false when nothing took it.
  static bool OpenUrl(const std::string& url);
  // Keeps the display awake (or lets it sleep again) while the game runs.
  static void SetScreenNeverSleeps(bool neverSleeps);
  static bool ScreenNeverSleeps();
  // The desktop's mouse pointer over the window (hidden while tutorial clips are recorded).
  static void ShowSystemPointer(bool shown);
  static bool SystemPointerShown();

 private:
  bool TakenByPanel(const SDL_Event& event);

  bool _headless;
  SDL_Window* _window = nullptr;
  SDL_Surface* _surface = nullptr;  // the headless target
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<Graphics> _graphics;
  std::unique_ptr<ImGuiLayer> _imgui;
  bool _imguiActive = false;
  bool _mouseOnPanel = false;
  std::set<int64_t> _fingersOnPanel;
  MouseState _mouse;
  unsigned long long _startCounter = 0;
};

}  // namespace engine
