// Runs frames: input, fixed steps, updates, routines, tweens, late updates, rendering and the
// destroy queue. Lockstep makes every frame exactly 1/30 s so that runs repeat exactly.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/input_event.h"

namespace engine {

class ActionScriptPlayer;
class DebugPanel;
class Camera;
class Keys;
class Platform;
class RenderSystem;
class Scene;
class Touch;

struct LoopOptions {
  bool lockstep = false;
  // Frames to run; negative runs until quit.
  long long frames = -1;
  // Frame index (from 0) to the PNG files written after that frame is drawn.
  std::map<long long, std::vector<std::string>> screenshots;
  // Headless runs draw only the frames a screenshot asks for.
  bool drawEveryFrame = true;
};

class GameLoop {
 public:
  GameLoop(Platform& platform, Scene& scene, Touch& touch, Keys& keys);
  ~GameLoop();

  void SetCamera(Camera* camera) { _camera = camera; }
  void SetReplay(ActionScriptPlayer* replay) { _replay = replay; }
  // Pointer input that stands in for everyone else's while set (a demonstration the game plays
  // to the player): its frames count from the frame it was set, and the platform's and the
  // replay's pointers are dropped then, all but their lifts, so no press is left hanging.
  void SetPointerOverride(ActionScriptPlayer* source);
  // The override's own frame: how far it has been played.
  long long PointerOverrideFrame() const { return _frame - _overrideStart; }
  void SetPhysicsStep(std::function<void(float)> step) { _physicsStep = std::move(step); }
  // Drawn above everything while it is enabled, in screenshots too; F1 opens and closes it.
  void SetDebugPanel(DebugPanel* panel) { _debugPanel = panel; }

  // Raised before drawing a frame that will be drawn (uploads of textures go here).
  Event<> OnBeforeRender;
  // Raised once per frame before the scene's updates, after input (lockstep ticks go here).
  Event<> OnFrameStart;
  // Raised after each frame is drawn (when it is), with the seconds its work took, sleep excluded.
  Event<double> OnFrameEnd;

  // Runs until the frame budget is spent or the application quits; returns the frames run.
  long long Run(const LoopOptions& options);
  void RequestQuit() { _quitRequested = true; }
  // The rate a window holds by sleeping; lockstep frames are 1/30 s of game time whatever it is.
  void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 30; }
  int TargetFrameRate() const { return _targetFrameRate; }
  bool QuitRequested() const { return _quitRequested; }
  long long FrameIndex() const { return _frame; }
  bool Lockstep() const { return _options.lockstep; }
  // Screenshots that could not be written.
  int FailedScreenshots() const { return _failedScreenshots; }

 private:
  void RunFrame();
  void OverridePointers();
  // Whether the screen changed; readBack when the picture is read afterwards.
  bool Render(bool draw, bool readBack);

  Platform& _platform;
  Scene& _scene;
  Touch& _touch;
  Keys& _keys;
  std::unique_ptr<RenderSystem> _renderSystem;
  Camera* _camera = nullptr;
  ActionScriptPlayer* _replay = nullptr;
  ActionScriptPlayer* _pointerOverride = nullptr;
  long long _overrideStart = 0;
  DebugPanel* _debugPanel = nullptr;
  bool _panelOnScreen = false;
  float _frameDelta = 0.0F;
  std::function<void(float)> _physicsStep;
  LoopOptions _options;
  long long _frame = 0;
  int _targetFrameRate = 30;
  double _lastSeconds = 0.0;
  bool _quitRequested = false;
  bool _paused = false;
  int _failedScreenshots = 0;
  std::vector<PointerEvent> _pointers;
  std::vector<KeyEvent> _keyEvents;
};

}  // namespace engine
