// The attractor: once placed it pulls the grains of its disc towards itself, about every
// interval, for the rest of its life (also while it is dragged again and while the simulation
// runs).
#pragma once

#include "game/tools/tool_world_object.h"

namespace game {

class Attractor : public ToolWorldObject {
 public:
  // Cells per tick of pull for each cell of distance from the attractor.
  static constexpr float PullStrength = 0.5F;

  void SetRadius(float radius) { _radius = radius; }
  float Radius() const { return _radius; }
  void SetAttractInterval(float interval) { _attractInterval = interval; }
  float AttractInterval() const { return _attractInterval; }
  bool Attracting() const { return _attracting; }

  // Starts (or goes on) pulling from the next frame, grown to its reach.
  void OnToolUseSuccess() override;
  // One pull: every grain of the disc gets a velocity towards the attractor. Takes syncLock.
  void Pull();

 protected:
  void Update() override;

 private:
  float _radius = 0.0F;
  float _attractInterval = 0.1F;
  bool _attracting = false;
  float _attractTimer = 0.0F;
};

}  // namespace game
