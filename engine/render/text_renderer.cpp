#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace engine {

void TextRenderer::SetFontPath(std::string path) {
  if (path == _fontPath) return;
  _fontPath = std::move(path);
  _font = Font();
  _dirty = true;
}

void TextRenderer::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _dirty = true;
}

void TextRenderer::Draw(RenderContext& context) {
  if (_text.empty() || _color.a <= 0.0F) return;
  // Render at the size it appears on screen so glyphs stay crisp after a resize.
  float pixelsPerUnit = 1.0F / context.camera.UnitsPerPixel();
  // The scale is applied when drawing, so a scale tween does not reload the font every frame.
  int pointSize = std::max(4, static_cast<int>(std::lround(_lineHeight * pixelsPerUnit)));
  if (pointSize != _renderedPointSize || !_font.Valid()) {
    _font = context.graphics.LoadFont(_fontPath, pointSize);
    _renderedPointSize = pointSize;
    _dirty = true;
  }
  if (_dirty) {
    _texture = context.graphics.RenderText(_font, _text);
    _dirty = false;
  }
  if (!_texture.Valid()) return;
  Vector2 scale = transform().LossyScale();
  Vector2 worldSize{static_cast<float>(_texture.Width()) / pixelsPerUnit * std::abs(scale.x),
                    static_cast<float>(_texture.Height()) / pixelsPerUnit * std::abs(scale.y)};
  DrawOptions options;
  options.tint = _color;
  options.rotationDegrees = transform().Rotation();
  context.graphics.Draw(_texture, context.ScreenRect(transform().Position(), worldSize), options);
}

}  // namespace engine
