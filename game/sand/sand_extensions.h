// Explosions that leave a mark: the plain impulse of the world, then a crack picture blended into
// the grains around the centre and random scorching of grains in the disc.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/image.h"

namespace game {

class SandWorldPro;

class SandExtensions : public engine::Component {
 public:
  // Where the build puts the crack picture.
  static std::string DefaultCrackTexturePath();

  void SetSandWorld(SandWorldPro* sandWorld) { _sandWorld = sandWorld; }
  void SetCrackTexture(engine::Image crackTexture) { _crackTexture = std::move(crackTexture); }
  // Loads the crack picture; on failure logs an error naming the file, keeps the current picture
  // and returns false (explosions then leave scorch marks only).
  bool LoadCrackTexture(const std::string& path = DefaultCrackTexturePath());
  const engine::Image& CrackTexture() const { return _crackTexture; }

  // Takes syncLock.
  void ImpulseWithBurn(int x, int y, float worldRange);
  void ImpulseWithBurnWorldPosition(engine::Vector2 pos, float worldRange);
  // Blends the opaque pixels of texture into the grains, its lower-left pixel on cell
  // (crackX, crackY). The caller holds syncLock.
  void DrawTexture(const engine::Image& texture, int crackX, int crackY);

 private:
  void Scorch(int x, int y, float worldRange);

  engine::Image _crackTexture;
  SandWorldPro* _sandWorld = nullptr;
};

}  // namespace game
