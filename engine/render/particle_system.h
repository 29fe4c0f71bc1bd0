// Emits particles that fly out, fall under gravity, fade and die. Drawn as small squares, or
// as a sprite when one is given.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

struct ParticleSettings {
  float minLifetime = 0.4F;
  float maxLifetime = 0.9F;
  float minSpeed = 1.0F;  // world units per second
  float maxSpeed = 3.0F;
  float minSize = 0.05F;  // world units
  float maxSize = 0.12F;
  // Directions are drawn from this arc (degrees, counter-clockwise from +x).
  float minAngle = 0.0F;
  float maxAngle = 360.0F;
  // Particles start this far from the centre at most.
  float radius = 0.0F;
  Vector2 gravity{0.0F, -6.0F};
  float drag = 0.0F;  // fraction of speed lost per second
  Color startColor = Color::White();
  // The colour reached at the end of life; its alpha is usually 0 so the particle fades out.
  Color endColor{1, 1, 1, 0};
  // Spin in degrees per second, drawn from [-spin, spin].
  float spin = 0.0F;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSettings settings;
  // Emitted once when the system starts.
  int burstOnStart = 0;

  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
  void Emit(int count);
  size_t AliveCount() const { return _particles.size(); }
  // Destroys the object once the particles are gone (for one-shot effects).
  void SetDestroyWhenDone(bool destroy) { _destroyWhenDone = destroy; }

  void Draw(RenderContext& context) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0F;
    float lifetime = 1.0F;
    float size = 0.1F;
    float rotation = 0.0F;
    float spin = 0.0F;
  };

  std::vector<Particle> _particles;
  std::shared_ptr<Sprite> _sprite;
  Random _random;
  bool _destroyWhenDone = false;
  bool _emitted = false;
};

}  // namespace engine
