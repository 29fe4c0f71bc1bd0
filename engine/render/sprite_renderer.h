// Draws a sprite at its object's transform, tinted by a colour, through one of the sprite
// materials and their float properties:
//  - Default reads "_Greyscale": 1 shows the colours, 0 shades of grey, in between a blend.
//  - RadialFill reads "_Arc2": degrees of the picture left out, clockwise from twelve o'clock
//    (360 shows nothing, 0 all of it), for countdown dials.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class Camera;

enum class SpriteMaterial { Default, RadialFill };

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
  // The world size it is drawn at, before the transform's scale.
  Vector2 Size() const;

  SpriteMaterial Material() const { return _material; }
  void SetMaterial(SpriteMaterial material) { _material = material; }
  void SetFloat(const std::string& property, float value) { _floats[property] = value; }
  float GetFloat(const std::string& property, float fallback = 0.0F) const;

  // Centres the sprite on the camera's view and scales it to cover all of it, cropping rather
  // than letterboxing, whatever the window's shape (backgrounds).
  void CoverView(const Camera& camera);

  // The sprite's rectangle in the world, unrotated, centred where it is drawn.
  Rect WorldBounds() const;

  void Draw(RenderContext& context) override;

 private:
  void DrawRadial(RenderContext& context, const Texture& texture, Rect screen, float rotation);

  std::shared_ptr<Sprite> _sprite;
  Color _color = Color::White();
  bool _flipX = false;
  Vector2 _size;
  SpriteMaterial _material = SpriteMaterial::Default;
  std::map<std::string, float> _floats;
};

}  // namespace engine
