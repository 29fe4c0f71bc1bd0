// Draws a line of text in the world, its height given in world units.
#pragma once

#include <string>

#include "engine/platform/graphics.h"
#include "engine/render/renderer.h"

namespace engine {

class TextRenderer : public Renderer {
 public:
  void SetFontPath(std::string path);
  void SetText(std::string text);
  const std::string& Text() const { return _text; }
  // Height of one line in world units.
  void SetLineHeight(float worldUnits) { _lineHeight = worldUnits; }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }

  void Draw(RenderContext& context) override;

 private:
  std::string _fontPath;
  std::string _text;
  float _lineHeight = 1.0F;
  Color _color = Color::White();
  Font _font;
  Texture _texture;
  int _renderedPointSize = 0;
  bool _dirty = true;
};

}  // namespace engine
