// Level terrain: Pinned grains stay put until something loosens them, then fall as sand. Static
// grains are pinned terrain that the flood fall never drops with a cluster.
#pragma once

#include "game/sand/grain.h"

namespace game {

class Pinned : public Grain {
 public:
  static constexpr GrainType Kind = GrainType::Pinned;

  Pinned(SandWorldPro& sandWorld, const engine::Color& color) : Pinned(sandWorld, color, Kind) {}

  bool Update() override;
  // Any push loosens the grain.
  void SetVelocity(float x, float y) override;
  using Grain::SetVelocity;

 protected:
  Pinned(SandWorldPro& sandWorld, const engine::Color& color, GrainType kind) : Grain(sandWorld, color, false, kind) {
    _pinned = true;
  }
};

class Static final : public Pinned {
 public:
  static constexpr GrainType Kind = GrainType::Static;

  Static(SandWorldPro& sandWorld, const engine::Color& color) : Pinned(sandWorld, color, Kind) {}
};

}  // namespace game
