// The goal's glow twinkles: a few sparkles rise slowly through it, each growing in, turning and
// fading out, then starting again elsewhere in the glow. Its own seeded random source keeps
// lockstep runs the same and leaves the game's shared one alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GoalZoneSparkles : public engine::Component {
 public:
  static constexpr float MinLifetime = 1.2F;
  static constexpr float MaxLifetime = 2.2F;
  // World units a sparkle rises over its life, and its size at its brightest.
  static constexpr float Rise = 0.25F;
  static constexpr float Size = 0.16F;
  // Degrees per second, either way round.
  static constexpr float Spin = 70.0F;

  // The sparkles' pictures, children of this object; each is moved, scaled and tinted here.
  void SetSparkles(std::vector<engine::SpriteRenderer*> sparkles) { _sparkles = std::move(sparkles); }
  // Where sparkles start, in this object's local space; they rise above it by Rise.
  void SetArea(engine::Rect area) { _area = area; }
  engine::Rect Area() const { return _area; }
  void SetSeed(uint64_t seed) { _random.Seed(seed); }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Sparkle {
    engine::SpriteRenderer* renderer = nullptr;
    engine::Vector2 start;
    float age = 0.0F;
    float lifetime = 1.0F;
    float spin = 0.0F;
  };
  void Respawn(Sparkle& sparkle, float age);
  static void Show(const Sparkle& sparkle);

  std::vector<engine::SpriteRenderer*> _sparkles;
  std::vector<Sparkle> _live;
  engine::Rect _area{-0.5F, 0.0F, 1.0F, 0.5F};
  engine::Random _random{1};
};

}  // namespace game
