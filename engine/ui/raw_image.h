// Shows a texture as it is (a render target, a video frame, the sand) over the rectangle, tinted
// by the colour. uvRect picks the part shown, in 0..1 of the texture with y upwards.
#pragma once

#include "engine/platform/graphics.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  const Texture& GetTexture() const { return _texture; }
  void SetTexture(Texture texture) { _texture = std::move(texture); }
  Rect UvRect() const { return _uvRect; }
  void SetUvRect(Rect uv) { _uvRect = uv; }

  void Draw(DrawContext& context) override;

 private:
  Texture _texture;
  Rect _uvRect{0.0F, 0.0F, 1.0F, 1.0F};
};

}  // namespace engine::ui
