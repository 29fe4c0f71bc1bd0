/*
 * Simulates short-lived particles in world space and draws them as two triangles each. Emit
 * appends particles with random properties, Update ages, moves and removes them, and Draw projects
 * the survivors through the camera. All three share one particle list, and the random source must
 * be seeded in Awake before anything is emitted.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/graphics.h"
#include "engine/render/camera.h"

namespace engine {

void ParticleSystem::Awake() {
  // Seeded from the shared source, so lockstep runs emit the same particles.
  _random.Seed(Random::Shared().NextUInt());
}

void ParticleSystem::Start() {
  if (burstOnStart > 0) Emit(burstOnStart);
}

void ParticleSystem::Emit(int count) {
  const ParticleSettings& s = settings;
  Vector2 origin = transform().Position();
  for (int i = 0; i < count; ++i) {
    Particle p;
    // Each Range call takes from the same random sequence, so reordering these lines changes the
    // particles a given seed produces.
    float angle = _random.Range(s.minAngle, s.maxAngle) * math::Deg2Rad;
    Vector2 direction{std::cos(angle), std::sin(angle)};
    p.position = origin + direction * _random.Range(0.0F, s.radius);
    p.velocity = direction * _random.Range(s.minSpeed, s.maxSpeed);
    // The floor keeps the division by lifetime in Draw away from zero.
    p.lifetime = std::max(0.01F, _random.Range(s.minLifetime, s.maxLifetime));
    p.size = _random.Range(s.minSize, s.maxSize);
    p.rotation = _random.Range(0.0F, 360.0F);
    p.spin = _random.Range(-s.spin, s.spin);
    _particles.push_back(p);
  }
  // An empty list alone cannot tell a finished system from one that has not emitted yet; this flag
  // keeps Update from destroying the latter.
  _emitted = _emitted || count > 0;
}

void ParticleSystem::Update() {
  float dt = scene().time().deltaTime;
  // With drag 2 and a step of 0.1 s, 0.8 of the velocity remains; the clamp makes a long step stop
  // particles instead of reversing them.
  float keep = std::max(0.0F, 1.0F - settings.drag * dt);
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity = (p.velocity + settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (_destroyWhenDone && _emitted && _particles.empty()) scene().Destroy(gameObject());
}

void ParticleSystem::Draw(RenderContext& context) {
  if (_particles.empty()) return;
  std::vector<Vector2> positions;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  positions.reserve(_particles.size() * 6);
  float ppu = 1.0F / context.camera.UnitsPerPixel();
  static constexpr Vector2 Corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const Particle& p : _particles) {
    Color c = Color::Lerp(settings.startColor, settings.endColor, p.age / p.lifetime);
    Vector2 center = context.camera.WorldToScreenPoint(p.position);
    float half = p.size * 0.5F * ppu;
    for (const Vector2& corner : Corners) {
      positions.push_back(center + math::Rotate(corner * half, p.rotation));
      colors.push_back(c);
      // Screen y grows upwards but v grows downwards, so the top corners (y = 1) get v = 0.
      uvs.push_back({(corner.x + 1.0F) * 0.5F, (1.0F - corner.y) * 0.5F});
    }
  }
  if (_sprite) {
    // One tint for the whole batch would lose the fade; draw each particle with its own.
    const Texture& texture = _sprite->TextureFor(context.graphics);
    for (size_t i = 0; i < _particles.size(); ++i)
      context.graphics.DrawTexturedTriangles(texture, &positions[i * 6], &uvs[i * 6], colors[i * 6], 6);
    return;
  }
  context.graphics.DrawTriangles(positions.data(), colors.data(), static_cast<int>(positions.size()));
}

}  // namespace engine
