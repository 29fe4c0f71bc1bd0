/*
 * Derives display sizes from a tile layout and checks tile pictures; results are plain fields, so
 * Calculate must run again after an input changes.
 */
#include "game/sand_view/authoring.h"

#include "engine/core/log.h"

namespace game {

void Calculator::Calculate() {
  _worldWidth = static_cast<float>(_tilesX * _tileSize);
  _worldHeight = static_cast<float>(_tilesY * _tileSize);
  _rendererWidth = _worldWidth * _rendererScale;
  _rendererHeight = _worldHeight * _rendererScale;
  _uuWorldWidth = engine::Vector2::Distance(_rendererCorners[0], _rendererCorners[3]);
  _uuWorldHeight = engine::Vector2::Distance(_rendererCorners[0], _rendererCorners[1]);
  _converterCameraSize = _uuWorldHeight * 0.5F;
  // The default 16 tiles of 16 make 256, which over 8 units gives 32; coinciding corners give 0
  // instead of a division by zero.
  _pixelsPerUnit = _uuWorldWidth > 0.0F ? _worldWidth / _uuWorldWidth : 0.0F;
}

bool TileTextureSO::Validate() const {
  if (_inputTextures.empty()) return false;
  if (_tilesX < 1 || _tilesY < 1) {
    engine::Log::Error("Tiles count cannot be less than 1");
    return false;
  }
  const engine::Image& first = _inputTextures.front();
  // Sizes are compared with the first picture's, and one mismatch rejects the set.
  for (const engine::Image& texture : _inputTextures)
    if (texture.Width() != first.Width() || texture.Height() != first.Height()) {
      engine::Log::Error("All textures need to be of same size");
      return false;
    }
  return true;
}

}  // namespace game
