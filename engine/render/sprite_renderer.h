// Draws a sprite at its object's transform, tinted by a colour.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  // Stretches the sprite to this world size instead of its own (zero keeps its own).
  void SetSize(Vector2 size) { _size = size; }

  void Draw(RenderContext& context) override;

 private:
  std::shared_ptr<Sprite> _sprite;
  Color _color = Color::White();
  bool _flipX = false;
  Vector2 _size;
};

}  // namespace engine
