// A text label. The font size is in canvas units; glyphs are rendered at the size they take on
// screen (font size times the canvas scale), so they stay crisp on any screen, while the element's
// own Transform scale is applied at drawing, so a pulsing label is not re-rendered every frame.
// Lines wrap within the rectangle's width and align by the label's alignment; best fit picks the
// largest size in its range that fits the rectangle. The player's text scale (TextScale) enlarges
// every size, best fit's top too; a text whose box cannot hold the enlarged size takes the largest
// that fits, never smaller than its own. Unless a font file is set, each text is set in
// the game font when it has every character, otherwise in the wide-coverage fallback. Rendered
// lines are cached and redrawn only when the text, font or pixel size changes.
#pragma once

#include <string>
#include <vector>

#include "engine/i18n/text_target.h"
#include "engine/platform/graphics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_input.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Text : public Graphic, public TextTarget, public LayoutInput {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  // Truncate leaves out lines that do not fit the rectangle's height.
  enum class VerticalWrapMode { Truncate, Overflow };

  const std::string& GetText() const { return _text; }
  void SetText(const std::string& text) override;

  int FontSize() const { return _fontSize; }
  void SetFontSize(int size);
  bool Bold() const { return _bold; }
  void SetBold(bool bold);
  // A font file to use for every text; empty (the default) chooses per text.
  const std::string& FontPath() const { return _fontPath; }
  void SetFontPath(std::string path);
  // The file the current text is set in.
  const std::string& ResolvedFontPath() const;

  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode) { _verticalOverflow = mode; }
  // Baseline distance as a multiple of the font's own.
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  bool ResizeTextForBestFit() const { return _bestFit; }
  void SetResizeTextForBestFit(bool bestFit);
  int ResizeTextMinSize() const { return _minSize; }
  int ResizeTextMaxSize() const { return _maxSize; }
  void SetResizeTextSizes(int minSize, int maxSize);

  // The lines as last laid out for drawing, and the pixel size they were rendered at.
  const TextLayout& Lines() const { return _drawn.layout; }
  int RenderedPixelSize() const { return _drawn.pixelSize; }
  // Whether the lines, laid out for the rectangle as drawing would, run past it: wider or taller
  // than it, or with a word broken between characters.
  bool Overflows();
  // How many times the lines have been rendered into textures.
  int RenderCount() const { return _renderCount; }

  // Preferred width: the widest line unwrapped; preferred height: the lines wrapped at the
  // current width.
  float MinWidth() const override { return 0.0F; }
  float PreferredWidth() const override;
  float MinHeight() const override { return 0.0F; }
  float PreferredHeight() const override;

  void Draw(DrawContext& context) override;

 private:
  // A layout and what it was made for: the canvas scale and the rectangle's size.
  struct Generated {
    float scale = 0.0F;
    float textScale = 1.0F;
    float width = 0.0F;
    float height = 0.0F;
    int pixelSize = 0;
    TextLayout layout;
  };

  float CanvasScale() const;
  int PixelSize(float fontSize, float scale) const;
  const Font& FontAt(int pixelSize) const;
  TextLayout LayoutAt(int pixelSize, float wrapWidth) const;
  // The layout for the rectangle, best fit applied, reusing the last one when nothing changed.
  const Generated& Generate(float scale, const Rect& rect);
  // The font size grown by the player's text scale.
  float ScaledFontSize() const;
  bool Fits(const Generated& g, const TextLayout& layout, float wrapWidth) const;
  // Best fit: the largest size in the range whose lines fit the rectangle.
  void FitLargest(Generated& g, float wrapWidth, int minSize, int maxSize) const;
  // Under a larger text scale: the enlarged size, or where the box cannot hold it, the largest
  // that fits down to the text's own size.
  void FitEnlarged(Generated& g, float wrapWidth, int enlarged) const;
  void RenderLines(Graphics& graphics);
  void Invalidate();

  std::string _text;
  int _fontSize = 24;
  bool _bold = true;
  std::string _fontPath;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode _verticalOverflow = VerticalWrapMode::Overflow;
  float _lineSpacing = 1.0F;
  bool _bestFit = false;
  int _minSize = 10;
  int _maxSize = 40;

  mutable std::string _resolvedFontPath;
  mutable bool _fontResolved = false;
  bool _generatedValid = false;
  Generated _drawn;
  // The rendered lines and what they were rendered from.
  std::vector<Texture> _lineTextures;
  std::vector<std::string> _renderedLines;
  std::string _renderedFontPath;
  int _renderedPixelSize = 0;
  const Graphics* _renderedWith = nullptr;
  int _renderCount = 0;
};

}  // namespace engine::ui
