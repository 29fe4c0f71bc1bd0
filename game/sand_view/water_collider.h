// Lowers an object's gravity while its centre lies in a water cell, so it brakes, then drifts
// up; optionally draws its sprites under the water display meanwhile.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/di/injectable.h"

namespace engine {
class Container;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SandWorldPro;

class WaterCollider : public engine::Component, public engine::Injectable {
 public:
  static constexpr const char* UnderwaterSpritesLayer = "UnderwaterSprites";

  struct SpriteRendererData {
    engine::SpriteRenderer* _spriteRenderer;
    std::string _originalLayer;
    void SetWaterLayer();
    void SetOriginalLayer();
  };

  void Inject(engine::Container& container) override;
  void SetSandWorld(SandWorldPro* world) { _sandWorld = world; }
  void SetChangeLayerInWater(bool change) { _changeLayerInWater = change; }
  void SetWaterGravity(float gravity) { _waterGravity = gravity; }

  void EnableWaterGravity();
  void DisableWaterGravity();
  void TweenGravity(float value, float time);
  bool WaterGravityEnabled() const { return _waterGravityEnabled; }

 protected:
  void Start() override;
  void Update() override;

 private:
  SandWorldPro* _sandWorld = nullptr;
  engine::Rigidbody2D* _rigidbody = nullptr;
  bool _changeLayerInWater = false;
  float _waterGravity = -0.025F;
  float _originalGravity = 1.0F;
  bool _waterGravityEnabled = false;
  std::vector<SpriteRendererData> _spriteRenderersData;
};

}  // namespace game
