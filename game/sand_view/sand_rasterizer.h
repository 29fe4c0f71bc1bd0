// The converter's camera: draws sprites and terrain shapes into a picture of exactly one pixel
// per cell, in software, so a level turns into the same grains on every machine. The picture
// starts fully transparent; each drawing blends over it, keeping colours unpremultiplied, so a
// faint pixel over nothing keeps its own colour.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/platform/image.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class SpriteShapeController;
}  // namespace engine

namespace game {

class SandRasterizer {
 public:
  // The world rectangle covered and the picture's size: pixel (px, py) covers cell (px, py).
  void Setup(engine::Rect worldRect, int width, int height);
  int Width() const { return _width; }
  int Height() const { return _height; }

  // Draws every sprite and shape in the objects' trees (inactive parts skipped), by sorting
  // layer and order. Row 0 of the result is the top row, as images store them.
  engine::Image Render(const std::vector<engine::GameObject*>& objects) const;

  // Cell centre in the world.
  engine::Vector2 CellCenter(int px, int py) const;

 private:
  struct Drawable;
  void DrawSprite(engine::Image& picture, const engine::SpriteRenderer& sprite) const;
  void DrawShape(engine::Image& picture, const engine::SpriteShapeController& shape) const;
  void Blend(engine::Image& picture, int px, int py, engine::Color32 colour) const;

  engine::Rect _worldRect{-8.0F, -4.0F, 16.0F, 8.0F};
  int _width = 320;
  int _height = 160;
};

}  // namespace game
