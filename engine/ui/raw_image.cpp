#include "engine/ui/raw_image.h"

#include "engine/ui/draw_context.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void RawImage::Draw(DrawContext& context) {
  if (!_texture.Valid()) return;
  auto w = static_cast<float>(_texture.Width());
  auto h = static_cast<float>(_texture.Height());
  // Texture pixels count rows from the top; uvRect's y runs upwards from the bottom.
  Rect source{_uvRect.x * w, (1.0F - _uvRect.y - _uvRect.height) * h, _uvRect.width * w, _uvRect.height * h};
  context.DrawTexture(_texture, source, rectTransform().Rect(), DrawColor(context));
}

}  // namespace engine::ui
