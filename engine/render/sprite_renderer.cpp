#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

void SpriteRenderer::Draw(RenderContext& context) {
  if (!_sprite || _color.a <= 0.0F) return;
  const Texture& texture = _sprite->TextureFor(context.graphics);
  Vector2 size = _size == Vector2{} ? _sprite->WorldSize() : _size;
  Vector2 scale = transform().LossyScale();
  Vector2 worldSize{size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
  // The pivot is the point of the sprite that sits on the transform's position.
  Vector2 pivotOffset{(0.5F - _sprite->Pivot().x) * worldSize.x, (0.5F - _sprite->Pivot().y) * worldSize.y};
  float rotation = transform().Rotation();
  Vector2 center = transform().Position() + math::Rotate(pivotOffset, rotation);
  DrawOptions options;
  options.tint = _color;
  options.rotationDegrees = rotation;
  options.flipX = _flipX != (scale.x < 0.0F);
  options.flipY = scale.y < 0.0F;
  context.graphics.Draw(texture, context.ScreenRect(center, worldSize), options);
}

}  // namespace engine
