#include "engine/loop/game_loop.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/debug/debug_panel.h"
#include "engine/input/action_script_player.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

GameLoop::GameLoop(Platform& platform, Scene& scene, Touch& touch, Keys& keys)
    : _platform(platform), _scene(scene), _touch(touch), _keys(keys), _renderSystem(std::make_unique<RenderSystem>()) {
  // Frames draw only what changed since the last: a still screen costs next to nothing.
  _platform.graphics().SetRetainedFrames(true);
}

GameLoop::~GameLoop() = default;

long long GameLoop::Run(const LoopOptions& options) {
  _options = options;
  _lastSeconds = _platform.Seconds();
  long long run = 0;
  while (!_quitRequested && (options.frames < 0 || run < options.frames)) {
    RunFrame();
    ++run;
  }
  _scene.SendApplicationQuit();
  return run;
}

void GameLoop::SetPointerOverride(ActionScriptPlayer* source) {
  _pointerOverride = source;
  _overrideStart = _frame;
}

void GameLoop::OverridePointers() {
  std::erase_if(_pointers, [](const PointerEvent& e) { return e.type != PointerEvent::Type::Up; });
  std::vector<KeyEvent> noKeys;
  try {
    _pointerOverride->EventsForFrame(_frame - _overrideStart, _pointers, noKeys);
  } catch (const ActionScriptError& e) {
    Log::Error("Demonstration stopped at its frame {}: {}", _frame - _overrideStart, e.what());
    _pointerOverride = nullptr;
  }
}

void GameLoop::RunFrame() {
  constexpr double FrameSeconds = 1.0 / 30.0;
  _pointers.clear();
  _keyEvents.clear();
  AppEvents app;
  _platform.Poll(_pointers, _keyEvents, app);
  if (_replay != nullptr) {
    try {
      _replay->EventsForFrame(_frame, _pointers, _keyEvents);
    } catch (const ActionScriptError& e) {
      // A scripted press that finds nothing to press: the run cannot go on as written.
      Log::Error("Replay stopped at frame {}: {}", _frame, e.what());
      _replay = nullptr;
      _quitRequested = true;
    }
  }
  if (_pointerOverride != nullptr) OverridePointers();
  if (app.quit) _quitRequested = true;
  if (app.pauseChanged) _scene.SendApplicationPause(app.paused);
  if (app.focusChanged) _scene.SendApplicationFocus(app.focused);

  double now = _platform.Seconds();
  double delta = _options.lockstep ? FrameSeconds : now - _lastSeconds;
  _lastSeconds = now;
  if (_camera != nullptr) _camera->SetPixelSize(_platform.ScreenSize());

  _scene.BeginFrame(delta);
  _keys.Process(_keyEvents);
  _frameDelta = static_cast<float>(_scene.time().unscaledDeltaTime);
  if (_debugPanel != nullptr) _debugPanel->HandleInput(_keys);
  _touch.Process(_pointers, _scene.time().unscaledDeltaTime);
  OnFrameStart.Raise();
  _scene.RunFixedSteps(_physicsStep);
  _scene.RunUpdate();
  _scene.RunRoutines();
  _scene.RunTweens();
  _scene.RunLateUpdate();

  auto shots = _options.screenshots.find(_frame);
  bool wanted = shots != _options.screenshots.end();
  bool changed = Render(_options.drawEveryFrame || wanted, wanted);
  if (wanted) {
    Image picture = _platform.graphics().ReadPixels();
    for (const std::string& path : shots->second) {
      std::filesystem::path parent = std::filesystem::path(path).parent_path();
      std::error_code ec;
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
      if (picture.SavePng(path))
        Log::Info("Screenshot of frame {} written to {}", _frame, path);
      else
        ++_failedScreenshots;
    }
  }
  // A frame equal to the last leaves the screen as it is.
  if (changed) _platform.graphics().Present();
  _scene.EndFrame();
  ++_frame;
  double spent = _platform.Seconds() - now;
  OnFrameEnd.Raise(spent);

  // Hold the target frame rate in a window; headless lockstep runs as fast as it can.
  if (!_platform.Headless()) _platform.SleepSeconds(1.0 / _targetFrameRate - spent);
}

bool GameLoop::Render(bool draw, bool readBack) {
  if (!draw) return false;
  bool panel = _debugPanel != nullptr && _debugPanel->Enabled();
  // The panel drew over the last picture, which the frames kept no record of.
  if (_panelOnScreen && !panel) _platform.graphics().InvalidateFrame();
  _panelOnScreen = panel;
  _platform.graphics().BeginFrame();
  OnBeforeRender.Raise();
  if (_camera != nullptr)
    _renderSystem->Render(_scene, *_camera, _platform.graphics());
  else
    _platform.graphics().Clear(Color::Black());
  // The interface canvases lie over the world.
  ui::UISystem::Render(_scene, _platform.graphics(), _platform.ScreenSize());
  if (!panel) {
    // Nothing of the panel is on screen to take a press.
    if (_debugPanel != nullptr) _platform.SetImguiActive(false);
    return _platform.graphics().EndFrame(readBack);
  }
  // Drawn whole, so the panel lies over this frame's own picture.
  _platform.graphics().EndFrame(true);
  _debugPanel->Draw(_platform, _frameDelta);
  return true;
}

}  // namespace engine
