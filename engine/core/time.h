// Game time, frame time and real time of the frame loop.
#pragma once

namespace engine {

class Time {
 public:
  static constexpr int TargetFrameRate = 30;
  static constexpr float FixedDeltaTime = 0.02F;
  // Frames longer than this are cut short, so a stall does not fire a burst of physics steps.
  static constexpr float MaximumDeltaTime = 1.0F / 3.0F;

  // Seconds of game time at the start of this frame (scaled, paused by time scale 0).
  double time = 0.0;
  // Scaled duration of this frame; inside a physics step, the fixed step.
  float deltaTime = 0.0F;
  float unscaledDeltaTime = 0.0F;
  // Seconds since start-up, unaffected by time scale.
  double realtimeSinceStartup = 0.0;
  float timeScale = 1.0F;
  long long frameCount = 0;
  bool inFixedStep = false;

  // Advances by one frame of the given real duration.
  void BeginFrame(double realDelta) {
    float clamped = realDelta > MaximumDeltaTime ? MaximumDeltaTime : static_cast<float>(realDelta);
    realtimeSinceStartup += realDelta;
    unscaledDeltaTime = clamped;
    deltaTime = clamped * timeScale;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace engine
