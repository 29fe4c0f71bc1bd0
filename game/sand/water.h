// Water: falls and slides like sand, then keeps flowing sideways in one direction until blocked,
// and evaporates once it has wandered too far along one row.
#pragma once

#include <cstdint>

#include "game/sand/grain.h"

namespace game {

class Water final : public Grain {
 public:
  static constexpr GrainType Kind = GrainType::Water;

  Water(SandWorldPro& sandWorld, const engine::Color& color);

  // The base rule, with water's own steps.
  bool Update() override;
  void ApplyVelocity(bool disperse) override;
  void Disperse() override;

  engine::Color OriginalColor() const { return Cold().originalColor; }
  int MovementDirection() const { return _movementDirection; }
  int UpdatesWithoutYMove() const { return _updatesWithoutYMove; }

 private:
  // In the tail of the grain's 48 bytes. The count stays below W / 2 + 2 and rows below 32768.
  int8_t _movementDirection = 0;
  int16_t _updatesWithoutYMove = 0;
  int16_t _lastY = 0;
};

static_assert(sizeof(Water) == 48, "a water grain's hot part: keep it within the ordinary grain's size");

}  // namespace game
