// Particles on an interface canvas: a burst flies out from the element's pivot, slows, sinks a
// little and fades. Drawn as the sprite when one is given, otherwise as small squares; it never
// catches touches. Sizes and speeds are in canvas units.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class UIParticleBurst : public Graphic {
 public:
  struct Settings {
    float minLifetime = 0.45F;
    float maxLifetime = 0.9F;
    float minSpeed = 140.0F;
    float maxSpeed = 420.0F;
    float minSize = 10.0F;
    float maxSize = 26.0F;
    // Fraction of the speed lost per second.
    float drag = 2.2F;
    Vector2 gravity{0.0F, -260.0F};
    Color startColor = Color::White();
    Color endColor{1.0F, 1.0F, 1.0F, 0.0F};
  };
  Settings settings;

  explicit UIParticleBurst(uint64_t seed = 7) : _random(seed) {}

  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
  void Emit(int count);
  size_t AliveCount() const { return _particles.size(); }

  void Draw(DrawContext& context) override;
  bool Raycast(Vector2) override { return false; }

 protected:
  void Update() override;

 private:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0F;
    float lifetime = 1.0F;
    float size = 10.0F;
  };

  std::vector<Particle> _particles;
  std::shared_ptr<Sprite> _sprite;
  Random _random;
};

}  // namespace engine::ui
