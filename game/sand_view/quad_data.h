// One cell's quad in the sand texture: its latest colour, waiting to be painted.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace game {

class SandTexture;

class QuadData {
 public:
  // Size of one quad in normalised texture coordinates (1 / W, 1 / H), set by SandRenderer.
  inline static float Width = 0.0F;
  inline static float Height = 0.0F;

  QuadData() = default;
  // Cell (x, y); the quad starts in the key colour.
  QuadData(int x, int y) : _cellX(static_cast<uint16_t>(x)), _cellY(static_cast<uint16_t>(y)) {}

  // The colour is kept as the texture's bytes: painting then only copies them.
  void SetColor(engine::Color color, bool water) {
    _color = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    _empty = color == engine::Color{1.0F, 0.0F, 0.0F, 1.0F};
    _water = water;
  }
  // Writes the quad's pixel into the texture.
  void Render(SandTexture& texture) const;

  engine::Color32 Color() const { return _color; }
  // Painted in the key colour: an empty cell.
  bool Empty() const { return _empty; }
  bool Water() const { return _water; }
  int CellX() const { return _cellX; }
  int CellY() const { return _cellY; }
  // Lower-left corner in normalised texture coordinates.
  float X() const { return static_cast<float>(_cellX) * Width; }
  float Y() const { return static_cast<float>(_cellY) * Height; }
  // The four corners: (x, y), (x, y + Height), (x + Width, y + Height), (x + Width, y).
  std::array<engine::Vector2, 4> Corners() const;

 private:
  // As engine::Color32::FromColor, inline for the render pass.
  static uint8_t Byte(float v) { return static_cast<uint8_t>(engine::math::Clamp01(v) * 255.0F + 0.5F); }

  engine::Color32 _color{255, 0, 0, 255};
  uint16_t _cellX = 0;
  uint16_t _cellY = 0;
  bool _empty = true;
  bool _water = false;
};

}  // namespace game
