#include "engine/platform/platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/imgui_layer.h"

namespace engine {
namespace {

Key ToKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// The name of the GL driver behind a GL renderer, empty for any other renderer.
std::string GlDriverName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(GlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool RasterisesOnCpu(const std::string& glDriver) {
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"})
    if (glDriver.find(software) != std::string::npos) return true;
  return false;
}

// Whether this machine can have a GPU behind GL at all. On desktop Linux a GPU driver shows as a
// device node; without one, GL could only rasterise on the CPU, and finding that out by making a
// GL renderer loads the whole CPU rasteriser, about a tenth of a second of start-up.
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  return std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidiactl", error);
#else
  return true;
#endif
}

// The GPU's renderer where there is one. A GL driver that rasterises on the CPU (a machine or a
// virtual display without a GPU) is slower at 2D than SDL's own software renderer, and must draw
// and send the whole window every frame; the software renderer draws into the window's own
// pixels, which stay, so a frame that changed in a corner redraws and sends only that corner.
// A renderer chosen through SDL_RENDER_DRIVER is kept as it is.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && !MayHaveGpu()) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Log::Info("No GPU here: drawing with the software renderer");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer != nullptr && !chosen) {
    std::string driver = GlDriverName(renderer);
    if (RasterisesOnCpu(driver)) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
      // Straight to the window's pixels, not through a GL texture of them.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      Log::Info("GL renders on the CPU here ({}): drawing with the software renderer", driver);
    }
  }
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// Starts SDL's video. On X11 that opens an input method, whose local form first compiles the
// locale's whole compose table (half a megabyte of text for UTF-8 locales, read a character at a
// time: about 15 ms). The game reads no typed text, only keys, so it hands the input method an
// empty table for the moment SDL opens it; a player's own table (XCOMPOSEFILE) is kept, and
// nothing started later (a browser for a link) sees the change.
int InitVideo(Uint32 subsystems, bool window) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (window && SDL_getenv("XCOMPOSEFILE") == nullptr && SDL_getenv("DISPLAY") != nullptr) {
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    int result = SDL_Init(subsystems);
    unsetenv("XCOMPOSEFILE");
    return result;
  }
#endif
  return SDL_Init(subsystems);
}

}  // namespace

Platform::Platform(const PlatformOptions& options) : _headless(options.headless) {
  if (_headless) {
    // The dummy driver with a software renderer gives the same pixels on every run.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // Mouse and touch stay separate: no synthetic touches from the mouse or the other way round.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (InitVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER, !_headless) != 0) Fail("Cannot start SDL");
  IMG_Init(IMG_INIT_PNG);
  _startCounter = SDL_GetPerformanceCounter();

  if (_headless) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface == nullptr) Fail("Cannot create the offscreen target");
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr) Fail("Cannot create the software renderer");
  } else {
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (_window == nullptr) Fail("Cannot open the window");
    _renderer = CreateWindowRenderer(_window);
    if (_renderer == nullptr) Fail("Cannot create a renderer");
  }
  _graphics = std::make_unique<Graphics>(_renderer, _window);
}

Platform::~Platform() {
  _imgui.reset();
  _graphics.reset();
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_surface != nullptr) SDL_FreeSurface(_surface);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  IMG_Quit();
  SDL_Quit();
}

Vector2Int Platform::ScreenSize() const { return _graphics->OutputSize(); }

ImGuiLayer& Platform::Imgui() {
  if (!_imgui) _imgui = std::make_unique<ImGuiLayer>(_window, _renderer);
  return *_imgui;
}

// A press on the debug panel is the panel's, and so are the moves and the lift of that press; a
// press that began on the game stays the game's to the end, so no finger is left down.
bool Platform::TakenByPanel(const SDL_Event& e) {
  auto over = [&](float x, float y) { return _imguiActive && _imgui && _imgui->Covers(x, y); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      bool overPanel = over(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT) _mouseOnPanel = overPanel;
      return overPanel;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return over(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (!_mouseOnPanel) return false;
      _mouseOnPanel = false;
      return true;
    case SDL_MOUSEMOTION:
      return _mouseOnPanel;
    case SDL_FINGERDOWN: {
      Vector2Int size = ScreenSize();
      bool overPanel = over(e.tfinger.x * static_cast<float>(size.x), e.tfinger.y * static_cast<float>(size.y));
      if (overPanel) _fingersOnPanel.insert(static_cast<int64_t>(e.tfinger.fingerId));
      return overPanel;
    }
    case SDL_FINGERMOTION:
      return _fingersOnPanel.contains(static_cast<int64_t>(e.tfinger.fingerId));
    case SDL_FINGERUP:
      return _fingersOnPanel.erase(static_cast<int64_t>(e.tfinger.fingerId)) > 0;
    default:
      return false;
  }
}

void Platform::Poll(std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys, AppEvents& app) {
  _mouse.rightPressed = false;
  Vector2Int size = ScreenSize();
  auto screen = [&](float x, float y) { return Vector2{x, static_cast<float>(size.y) - y}; };
  // Window coordinates may differ from renderer pixels on high-density screens.
  float scaleX = 1.0F;
  float scaleY = 1.0F;
  if (_window != nullptr) {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    if (ww > 0 && wh > 0) {
      scaleX = static_cast<float>(size.x) / static_cast<float>(ww);
      scaleY = static_cast<float>(size.y) / static_cast<float>(wh);
    }
  }
  constexpr int64_t MousePointer = -1;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (_imgui) _imgui->ProcessEvent(e);
    if (TakenByPanel(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        app.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        app.pauseChanged = true;
        app.paused = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        app.pauseChanged = true;
        app.paused = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          app.focusChanged = true;
          app.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) app.resized = true;
        // The window's picture is gone or stale: the next frame is drawn whole.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          _graphics->InvalidateFrame();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        _graphics->InvalidateFrame();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat == 0) keys.push_back({ToKey(e.key.keysym.sym), e.type == SDL_KEYDOWN});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vector2 p = screen(static_cast<float>(e.button.x) * scaleX, static_cast<float>(e.button.y) * scaleY);
        _mouse.position = p;
        if (e.button.button == SDL_BUTTON_LEFT) {
          _mouse.left = down;
          pointers.push_back({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, MousePointer, p});
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          _mouse.right = down;
          if (down) _mouse.rightPressed = true;
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vector2 p = screen(static_cast<float>(e.motion.x) * scaleX, static_cast<float>(e.motion.y) * scaleY);
        _mouse.position = p;
        if (_mouse.left) pointers.push_back({PointerEvent::Type::Move, MousePointer, p});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        PointerEvent::Type type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                  : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                           : PointerEvent::Type::Move;
        // Touch coordinates arrive as fractions of the window.
        Vector2 p = screen(e.tfinger.x * static_cast<float>(size.x), e.tfinger.y * static_cast<float>(size.y));
        pointers.push_back({type, static_cast<int64_t>(e.tfinger.fingerId), p});
        break;
      }
      default:
        break;
    }
  }
}

double Platform::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - _startCounter) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Platform::SleepSeconds(double seconds) const {
  if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

std::string Platform::PreferencesFolder() {
  char* path = SDL_GetPrefPath("Sandcat", "Sandcat");
  if (path == nullptr) return (std::filesystem::temp_directory_path() / "sandcat").string();
  std::string folder(path);
  SDL_free(path);
  return folder;
}

bool Platform::OpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void Platform::ShowSystemPointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

bool Platform::SystemPointerShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

void Platform::SetScreenNeverSleeps(bool neverSleeps) {
  if (neverSleeps)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool Platform::ScreenNeverSleeps() { return SDL_IsScreenSaverEnabled() == SDL_FALSE; }

}  // namespace engine
