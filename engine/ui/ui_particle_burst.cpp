/*
 * Emit adds particles at the pivot with random direction, speed, lifetime and size; Update ages,
 * moves and removes them; Draw works out colour and size from age alone. Positions are local to
 * the element, so a burst in flight moves along with it.
 */
#include "engine/ui/ui_particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/draw_context.h"

namespace engine::ui {

void UIParticleBurst::Emit(int count) {
  constexpr float TwoPi = 6.2831853F;
  for (int i = 0; i < count; ++i) {
    Particle particle;
    float angle = _random.Range(0.0F, TwoPi);
    float speed = _random.Range(settings.minSpeed, settings.maxSpeed);
    particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    particle.lifetime = _random.Range(settings.minLifetime, settings.maxLifetime);
    particle.size = _random.Range(settings.minSize, settings.maxSize);
    _particles.push_back(particle);
  }
}

void UIParticleBurst::Update() {
  float dt = scene().time().deltaTime;
  // The floor at zero matters on long frames: with a drag of 2.2, a step above about 0.45 s would
  // give a negative factor and send the particles backwards.
  float keep = std::max(0.0F, 1.0F - settings.drag * dt);
  for (Particle& particle : _particles) {
    particle.age += dt;
    particle.velocity = particle.velocity * keep + settings.gravity * dt;
    particle.position = particle.position + particle.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void UIParticleBurst::Draw(DrawContext& context) {
  if (_particles.empty()) return;
  Color base = DrawColor(context);
  const Texture* texture = _sprite ? &_sprite->TextureFor(context.graphics()) : nullptr;
  for (const Particle& particle : _particles) {
    // Age as a fraction of the lifetime drives both colour and size, so short-lived and long-lived
    // particles go through the same fade.
    float t = std::clamp(particle.age / particle.lifetime, 0.0F, 1.0F);
    Color shade = Color::Lerp(settings.startColor, settings.endColor, t);
    Color color{shade.r * base.r, shade.g * base.g, shade.b * base.b, shade.a * base.a};
    if (color.a <= 0.0F) continue;
    // Shrinks a little as it fades, so the burst thins out rather than blinking off.
    float size = particle.size * (1.0F - 0.4F * t);
    // Half the shrunken size is taken off, so the particle stays centred: size 20 at half its life
    // draws as 16, from -8 to +8 around its position.
    Rect rect{particle.position.x - size * 0.5F, particle.position.y - size * 0.5F, size, size};
    if (texture != nullptr && texture->Valid()) {
      context.DrawTexture(*texture, rect, color);
    } else {
      context.FillRect(rect, color);
    }
  }
}

}  // namespace engine::ui
