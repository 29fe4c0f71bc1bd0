// Acid: falls like sand and eats the grain below it, one bite per tick at most; the walls of its
// channel are loosened by the flood fall when some acid grain dies.
#pragma once

#include "game/sand/grain.h"

namespace game {

class Acid final : public Grain {
 public:
  static constexpr GrainType Kind = GrainType::Acid;

  Acid(SandWorldPro& sandWorld, const engine::Color& color, int infectPower)
      : Grain(sandWorld, color, false, Kind), _infectPower(infectPower) {}

  bool Update() override;
  void Infect(game::Cell& cellToInfect);
  int InfectPower() const { return _infectPower; }

 private:
  int _infectPower;
};

}  // namespace game
