// Water: falls and slides like sand, then keeps flowing sideways in one direction until blocked,
// and evaporates once it has wandered too far along one row.
#pragma once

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

  engine::Color OriginalColor() const { return _originalColor; }
  int MovementDirection() const { return _movementDirection; }
  int UpdatesWithoutYMove() const { return _updatesWithoutYMove; }

 private:
  int _movementDirection = 0;
  int _updatesWithoutYMove = 0;
  int _lastY = 0;
  engine::Color _originalColor;
};

}  // namespace game
