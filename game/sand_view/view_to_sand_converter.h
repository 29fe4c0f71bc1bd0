// Turns a level's sprites into grains: photographs them at one pixel per cell and creates a
// grain for every visible pixel, in five passes by kind, then destroys the sprites.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/sand/grain_type.h"
#include "game/sand_view/sand_rasterizer.h"
#include "game/sand_view/sand_sprite.h"

namespace engine {
class GameObject;
}

namespace game {

class SandWorldPro;

class ViewToSandConverter : public engine::Component {
 public:
  // The layer the converter's camera sees; converted objects are moved to it.
  static constexpr int ConversionLayer = 6;

  void SetSandWorld(SandWorldPro* sandWorld) { _sandWorld = sandWorld; }

  // Converts every active sand sprite below the container, then destroys the container.
  void ConvertContainer(engine::GameObject& sandContainer);
  // Converts the objects into grains of one kind, then destroys them.
  void Convert(const std::vector<engine::GameObject*>& objects, GrainType grainType, bool flammable);
  // The objects of the sprites whose flags are exactly `flags`.
  static std::vector<engine::GameObject*> GetSandSpritesWithFlags(SandSpriteFlags flags,
                                                                  const std::vector<SandSprite*>& sandSprites);

 private:
  void SetupCamera();

  SandWorldPro* _sandWorld = nullptr;
  SandRasterizer _camera;
};

}  // namespace game
