// Level-authoring helpers that keep design-time numbers in agreement with the grid: the
// Calculator works out world and converter sizes from a tile layout, and TileTextureSO checks a
// set of tile pictures before they are cut into terrain.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/image.h"

namespace game {

class Calculator {
 public:
  int _baseTileSize = 8;
  int _tileSize = 16;
  int _tilesX = 16;
  int _tilesY = 12;
  float _rendererScale = 4.0F;
  // World corners of the rectangle that displays the sand: bottom-left, top-left, top-right, bottom-right.
  std::array<engine::Vector2, 4> _rendererCorners{};

  float _worldWidth = 0, _worldHeight = 0;
  float _rendererWidth = 0, _rendererHeight = 0;
  float _uuWorldWidth = 0, _uuWorldHeight = 0;
  float _converterCameraSize = 0;
  float _pixelsPerUnit = 0;

  void Calculate();
};

class TileTextureSO {
 public:
  std::vector<engine::Image> _inputTextures;
  int _tilesX = 1;
  int _tilesY = 1;

  const std::vector<engine::Image>& InputTextures() const { return _inputTextures; }
  int TilesX() const { return _tilesX; }
  int TilesY() const { return _tilesY; }

  // False when there is nothing to check or something is off; the reason goes to the log.
  bool Validate() const;
};

}  // namespace game
