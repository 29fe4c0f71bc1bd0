/*
 * Paints a quad by its cell indices and works out its corners in texture coordinates.
 */
#include "game/sand_view/quad_data.h"

#include "game/sand_view/sand_texture.h"

namespace game {

void QuadData::Render(SandTexture& texture) const { texture.SetPixel(_cellX, _cellY, _color, _empty, _water); }

std::array<engine::Vector2, 4> QuadData::Corners() const {
  // While Width and Height are still 0, every corner is (0, 0).
  float x = X();
  float y = Y();
  return {engine::Vector2{x, y}, engine::Vector2{x, y + Height}, engine::Vector2{x + Width, y + Height},
          engine::Vector2{x + Width, y}};
}

}  // namespace game
