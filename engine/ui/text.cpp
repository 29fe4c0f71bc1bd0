/*
 * Lays a string out for its rectangle, renders each line to a texture and draws the lines aligned.
 * Draw calls Generate for the layout, then RenderLines for the textures, and the order matters
 * because RenderLines reads the layout Generate left in _drawn. The two steps cache separately:
 * the layout depends on scales, box size and settings, the textures on the line strings, font
 * file, pixel size and Graphics. Setters that affect the layout go through Invalidate. Measuring
 * and fitting work in pixels, and results are divided by the canvas scale to return to canvas
 * units.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_scale.h"

namespace engine::ui {
namespace {

// Lines may overhang the rectangle by this much (pixels) before Truncate drops them.
constexpr float TruncateTolerance = 0.5F;

// A size grown by the player's text scale.
int Enlarged(int size, float factor) { return static_cast<int>(std::lround(static_cast<float>(size) * factor)); }

}  // namespace

void Text::SetText(const std::string& text) {
  if (text == _text) return;
  _text = text;
  // The automatic font choice depends on the characters, so new text needs it made again.
  _fontResolved = false;
  Invalidate();
}

void Text::SetFontSize(int size) {
  size = std::max(size, 1);
  if (size == _fontSize) return;
  _fontSize = size;
  Invalidate();
}

void Text::SetBold(bool bold) {
  if (bold == _bold) return;
  _bold = bold;
  _fontResolved = false;
  Invalidate();
}

void Text::SetFontPath(std::string path) {
  if (path == _fontPath) return;
  _fontPath = std::move(path);
  _fontResolved = false;
  Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (mode == _horizontalOverflow) return;
  _horizontalOverflow = mode;
  Invalidate();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == _lineSpacing) return;
  _lineSpacing = spacing;
  Invalidate();
}

void Text::SetResizeTextForBestFit(bool bestFit) {
  if (bestFit == _bestFit) return;
  _bestFit = bestFit;
  Invalidate();
}

void Text::SetResizeTextSizes(int minSize, int maxSize) {
  // The order of the two clamps keeps 1 <= min <= max: a request for 20 and 10 is stored as 20 and
  // 20.
  minSize = std::max(minSize, 1);
  maxSize = std::max(maxSize, minSize);
  if (minSize == _minSize && maxSize == _maxSize) return;
  _minSize = minSize;
  _maxSize = maxSize;
  Invalidate();
}

// Resolved on first use and kept until the text, weight or path changes. A path set explicitly
// wins, and the bold flag then plays no part.
const std::string& Text::ResolvedFontPath() const {
  if (!_fontResolved) {
    _resolvedFontPath = !_fontPath.empty() ? _fontPath : FontCache::ChooseFontPath(_text, _bold);
    _fontResolved = true;
  }
  return _resolvedFontPath;
}

// Drops only the layout. The textures stay, and RenderLines reuses them if the new layout has the
// same lines, font and pixel size, as after a change of line spacing.
void Text::Invalidate() {
  _generatedValid = false;
  SetLayoutDirty();
}

float Text::CanvasScale() const {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  const Canvas* root = rect != nullptr ? rect->RootCanvas() : nullptr;
  return root != nullptr ? root->ScaleFactor() : 1.0F;
}

int Text::PixelSize(float fontSize, float scale) const {
  // The fallback's size correction applies only when the font was chosen automatically; a font set
  // by path keeps the size asked for.
  if (_fontPath.empty() && FontCache::IsFallback(ResolvedFontPath())) fontSize *= FontCache::FallbackScale;
  return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

const Font& Text::FontAt(int pixelSize) const { return FontCache::Get(ResolvedFontPath(), pixelSize); }

TextLayout Text::LayoutAt(int pixelSize, float wrapWidth) const {
  return TextLayout::Make(FontAt(pixelSize), _text, wrapWidth);
}

float Text::ScaledFontSize() const { return static_cast<float>(_fontSize) * TextScale::Get(); }

float Text::PreferredWidth() const {
  if (_text.empty()) return 0.0F;
  float scale = CanvasScale();
  return static_cast<float>(LayoutAt(PixelSize(ScaledFontSize(), scale), 0.0F).Width()) / scale;
}

float Text::PreferredHeight() const {
  if (_text.empty()) return 0.0F;
  float scale = CanvasScale();
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  // Uses the rectangle's current width, so the width must be settled before the height is asked
  // for. A wrap width of 0 means no wrapping.
  float wrap = _horizontalOverflow == HorizontalWrapMode::Wrap && rect != nullptr ? rect->Rect().width * scale : 0.0F;
  return LayoutAt(PixelSize(ScaledFontSize(), scale), wrap).Height(_lineSpacing) / scale;
}

const Text::Generated& Text::Generate(float scale, const Rect& rect) {
  float factor = TextScale::Get();
  // The player's text scale is part of the key because changing it does not call Invalidate on any
  // label.
  if (_generatedValid && _drawn.scale == scale && _drawn.textScale == factor && _drawn.width == rect.width &&
      _drawn.height == rect.height)
    return _drawn;
  // At least one pixel, because 0 would switch wrapping off for a collapsed box.
  float wrapWidth = _horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(rect.width * scale, 1.0F) : 0.0F;
  Generated g{scale, factor, rect.width, rect.height, PixelSize(static_cast<float>(_fontSize), scale), {}};
  // At a factor of 1.5, best fit from 10 to 40 searches 10 to 60, while a plain size of 24 tries
  // 36 first and then searches 24 to 35.
  if (_bestFit)
    FitLargest(g, wrapWidth, _minSize, Enlarged(_maxSize, factor));
  else if (factor > 1.0F)
    FitEnlarged(g, wrapWidth, Enlarged(_fontSize, factor));
  else
    g.layout = LayoutAt(g.pixelSize, wrapWidth);
  _drawn = std::move(g);
  _generatedValid = true;
  return _drawn;
}

bool Text::Fits(const Generated& g, const TextLayout& layout, float wrapWidth) const {
  // Wrapped lines are never wider than the box, unless a word had to break (counted apart).
  bool tooWide = wrapWidth <= 0.0F && static_cast<float>(layout.Width()) > g.width * g.scale + TruncateTolerance;
  return !tooWide && !layout.brokenWord && layout.Height(_lineSpacing) <= g.height * g.scale + TruncateTolerance;
}

void Text::FitEnlarged(Generated& g, float wrapWidth, int enlarged) const {
  int pixels = PixelSize(static_cast<float>(enlarged), g.scale);
  TextLayout layout = LayoutAt(pixels, wrapWidth);
  if (Fits(g, layout, wrapWidth)) {
    g.pixelSize = pixels;
    g.layout = std::move(layout);
    return;
  }
  // The text's own size is the floor and is used even if it does not fit. If rounding left the
  // enlarged size equal to it, FitLargest raises the upper end to match and the search ends at
  // once.
  FitLargest(g, wrapWidth, _fontSize, enlarged - 1);
}

void Text::FitLargest(Generated& g, float wrapWidth, int minSize, int maxSize) const {
  // The sizes that fit run from the smallest up, so halving finds the largest; when none fits
  // the smallest is used.
  int low = minSize;
  int high = std::max(maxSize, minSize);
  g.pixelSize = PixelSize(static_cast<float>(low), g.scale);
  g.layout = LayoutAt(g.pixelSize, wrapWidth);
  while (low < high) {
    // Rounded up so that the range always shrinks: with 10 and 11 left it tries 11, whereas
    // rounding down would try 10 again and never end. From 10 to 40 it tries 25, then 33 if that
    // fits.
    int middle = (low + high + 1) / 2;
    int pixels = PixelSize(static_cast<float>(middle), g.scale);
    TextLayout candidate = LayoutAt(pixels, wrapWidth);
    if (Fits(g, candidate, wrapWidth)) {
      low = middle;
      g.pixelSize = pixels;
      g.layout = std::move(candidate);
    } else {
      high = middle - 1;
    }
  }
}

bool Text::Overflows() {
  if (_text.empty()) return false;
  const Generated& g = Generate(CanvasScale(), rectTransform().Rect());
  // Width is checked even for wrapped text: a single glyph wider than the box still overflows it.
  return !Fits(g, g.layout, 0.0F);
}

void Text::RenderLines(Graphics& graphics) {
  std::vector<std::string> lines;
  for (const TextLine& line : _drawn.layout.lines) lines.push_back(line.text);
  const std::string& fontPath = ResolvedFontPath();
  // The textures are kept only while everything they were made from is the same, including the
  // Graphics that rendered them.
  if (lines == _renderedLines && fontPath == _renderedFontPath && _drawn.pixelSize == _renderedPixelSize &&
      &graphics == _renderedWith)
    return;
  const Font& font = FontAt(_drawn.pixelSize);
  _lineTextures.clear();
  for (const std::string& line : lines) _lineTextures.push_back(graphics.RenderText(font, line));
  _renderedLines = std::move(lines);
  _renderedFontPath = fontPath;
  _renderedPixelSize = _drawn.pixelSize;
  _renderedWith = &graphics;
  ++_renderCount;
}

void Text::Draw(DrawContext& context) {
  if (_text.empty()) return;
  Color color = DrawColor(context);
  // An invisible label stops before layout, so Lines() keeps what the last Generate produced.
  if (color.a <= 0.0F) return;
  float scale = context.CanvasScale();
  Rect rect = rectTransform().Rect();
  const Generated& g = Generate(scale, rect);
  RenderLines(context.graphics());

  float skip = static_cast<float>(g.layout.lineSkip) * _lineSpacing / scale;
  float blockHeight = g.layout.Height(_lineSpacing) / scale;
  // Y grows upwards. A 40-unit block centred in a box from 0 to 100 starts at 70; a 140-unit block
  // starts at 120, overhanging both ends by 20.
  float top = rect.y + rect.height - (rect.height - blockHeight) * VerticalFractionFromTop(_alignment);
  float tolerance = TruncateTolerance / scale;
  for (size_t i = 0; i < g.layout.lines.size() && i < _lineTextures.size(); ++i) {
    float lineTop = top - static_cast<float>(i) * skip;
    float lineBottom = lineTop - static_cast<float>(g.layout.lineHeight) / scale;
    // Both ends are tested because middle and lower alignment can push lines out over the top as
    // well. A line is dropped whole, never cut.
    if (_verticalOverflow == VerticalWrapMode::Truncate &&
        (lineBottom < rect.y - tolerance || lineTop > rect.y + rect.height + tolerance))
      continue;
    const Texture& texture = _lineTextures[i];
    // A skipped line still takes up its row, since each line's top comes from its index.
    if (!texture.Valid()) continue;
    float width = static_cast<float>(texture.Width()) / scale;
    float height = static_cast<float>(texture.Height()) / scale;
    // Alignment uses the measured line width, which need not equal the texture's.
    float lineWidth = static_cast<float>(g.layout.lines[i].width) / scale;
    float left = rect.x + (rect.width - lineWidth) * HorizontalFraction(_alignment);
    context.DrawTexture(texture, {left, lineTop - height, width, height}, color);
  }
}

}  // namespace engine::ui
