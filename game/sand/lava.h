// Lava: flows like water, sinks through it, burns flammable neighbours into new lava and cools on
// the bottom row; each burn and each cooling step costs one burn power.
#pragma once

#include <array>
#include <cstdint>

#include "game/sand/grain.h"

namespace game {

class Lava final : public Grain {
 public:
  static constexpr GrainType Kind = GrainType::Lava;
  static constexpr int8_t BurnDecrease = 1;
  static constexpr engine::Color StartColor{0.99F, 0.99F, 0.0F, 1.0F};
  static constexpr engine::Color EndColor{0.8113208F, 0.04416164F, 0.003826994F, 1.0F};
  static constexpr engine::Color BurnoutColor{0.99F, 0.99F, 0.0F, 1.0F};

  // The given colour is replaced at once by a random lava colour for the power.
  Lava(SandWorldPro& sandWorld, const engine::Color& color, int8_t burnPower);

  // The base rule, with lava's own steps.
  bool Update() override;
  void ApplyVelocity(bool disperse) override;
  void Disperse() override;

  void SetRandomColor();
  void TryAddCellToBurnList(game::Cell* cell);
  void BurnRandomCell();
  int8_t BurnPower() const { return _burnPower; }
  // Stores the power without recolouring.
  void SetBurnPower(int8_t power) { _burnPower = power; }
  int MovementDirection() const { return _movementDirection; }

 private:
  int8_t _movementDirection = 0;
  int8_t _indexesUsed = 0;
  int8_t _burnPower;
  std::array<game::Cell*, 3> _burnList{};
};

}  // namespace game
