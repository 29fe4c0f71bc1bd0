/*
 * Draws a picture or a plain colour in an element's rectangle: whole, sliced by borders, or partly
 * filled. Draw settles the colour and how grey the result is, then calls DrawPicture once or
 * twice; that fits the rectangle to the picture if asked and picks the way of drawing. Borders are
 * kept in texture pixels and divided by the pixels per unit for the element's side. Changes that
 * affect the native size mark the layout dirty.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// The weights of the sprites' grey copies, so a tint and its picture turn grey alike.
float Luminance(float r, float g, float b) { return (r * 77.0F + g * 150.0F + b * 29.0F) / 256.0F; }

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  // Compares pointers, so setting the same sprite object again costs no layout rebuild.
  if (sprite == _sprite) return;
  _sprite = std::move(sprite);
  SetLayoutDirty();
}

void Image::SetPixelsPerUnit(float pixelsPerUnit) {
  // This value is a divisor for native size and borders, so zero and negative input become 1.
  _pixelsPerUnit = pixelsPerUnit > 0.0F ? pixelsPerUnit : 1.0F;
  SetLayoutDirty();
}

float Image::GetMaterialFloat(const std::string& name, float fallback) const {
  auto found = _materialFloats.find(name);
  return found != _materialFloats.end() ? found->second : fallback;
}

Vector2 Image::NativeSize() const {
  if (!_sprite) return {};
  Vector2Int pixels = _sprite->PixelSize();
  return {static_cast<float>(pixels.x) / _pixelsPerUnit, static_cast<float>(pixels.y) / _pixelsPerUnit};
}

void Image::SetNativeSize() {
  if (!_sprite) return;
  RectTransform& rect = rectTransform();
  Vector2 size = NativeSize();
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

Rect Image::DrawnRect() {
  Rect rect = rectTransform().Rect();
  Vector2Int pixels = _sprite ? _sprite->PixelSize() : Vector2Int{};
  // Without a picture or a positive area there is no shape to keep, and the aspect divisions below
  // would have a zero divisor.
  if (!_preserveAspect || pixels.x <= 0 || pixels.y <= 0 || rect.width <= 0.0F || rect.height <= 0.0F) return rect;
  // Shrink one side to the picture's shape, keeping the pivot's place.
  Vector2 pivot = rectTransform().Pivot();
  float pictureAspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
  float rectAspect = rect.width / rect.height;
  // A square picture in a 200 by 100 rectangle becomes 100 wide; with pivot 0.5 it moves 50 to the
  // right, which centres it.
  if (rectAspect > pictureAspect) {
    float width = rect.height * pictureAspect;
    rect.x += (rect.width - width) * pivot.x;
    rect.width = width;
  } else {
    float height = rect.width / pictureAspect;
    rect.y += (rect.height - height) * pivot.y;
    rect.height = height;
  }
  return rect;
}

const Texture* Image::TextureFor(Graphics& graphics, bool grey) const {
  if (!_sprite) return nullptr;
  return grey ? &_sprite->GreyTextureFor(graphics) : &_sprite->TextureFor(graphics);
}

void Image::Draw(DrawContext& context) {
  Color color = DrawColor(context);
  if (color.a <= 0.0F) return;
  float grey = GrayscaleAmount();
  // The tint loses its colour too, or a green button would only turn a duller green.
  float l = Luminance(color.r, color.g, color.b);
  Color greyTint{l, l, l, color.a};
  // A plain colour needs no second pass: the tint and its grey are mixed first and filled once.
  if (!_sprite) {
    DrawPicture(context, nullptr, Color::Lerp(color, greyTint, grey));
    return;
  }
  // Part-way amounts blend the grey copy over the coloured picture.
  if (grey < 1.0F) DrawPicture(context, TextureFor(context.graphics(), false), color);
  // At 0.25 the coloured picture is drawn at its full alpha and the grey copy over it at a quarter
  // of that. The grey pass must come second, since it covers the other in proportion.
  if (grey > 0.0F) DrawPicture(context, TextureFor(context.graphics(), true), greyTint.WithAlpha(color.a * grey));
}

void Image::DrawPicture(DrawContext& context, const Texture* texture, Color color) {
  // No texture at all means a plain colour, but a texture that is present and invalid draws
  // nothing.
  if (texture != nullptr && !texture->Valid()) return;
  Rect rect = DrawnRect();
  // A sliced image without borders, and a filled one at full amount, fall through to the plain
  // drawing below.
  bool hasBorder = _border.left > 0 || _border.right > 0 || _border.top > 0 || _border.bottom > 0;
  if (_type == Type::Sliced && texture != nullptr && hasBorder) {
    DrawSliced(context, *texture, rect, color);
  } else if (_type == Type::Filled && _fillAmount < 1.0F) {
    DrawFilled(context, texture, rect, color);
  } else if (texture != nullptr) {
    context.DrawTexture(*texture, rect, color);
  } else {
    context.FillRect(rect, color);
  }
}

// Cuts the rectangle and the texture into three by three pieces at the borders. Corners keep their
// size, edges stretch along one direction and the middle along both. The x and y cuts are in
// element units, the u and v cuts in texture pixels: a border of 20 at 2 pixels per unit is 10
// units wide but still reads 20 pixels.
void Image::DrawSliced(DrawContext& context, const Texture& texture, const Rect& rect, Color color) const {
  float left = _border.left / _pixelsPerUnit;
  float right = _border.right / _pixelsPerUnit;
  float bottom = _border.bottom / _pixelsPerUnit;
  float top = _border.top / _pixelsPerUnit;
  // Borders wider than the element shrink together rather than overlap.
  if (left + right > rect.width && left + right > 0.0F) {
    // Borders of 20 and 40 in a width of 30 give 0.5, so they become 10 and 20 and fill it
    // exactly.
    float f = rect.width / (left + right);
    left *= f;
    right *= f;
  }
  if (bottom + top > rect.height && bottom + top > 0.0F) {
    float f = rect.height / (bottom + top);
    bottom *= f;
    top *= f;
  }
  auto w = static_cast<float>(texture.Width());
  auto h = static_cast<float>(texture.Height());
  const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
  const float us[4] = {0.0F, _border.left, w - _border.right, w};
  // Texture rows run from the top, element rows from the bottom.
  const float vs[4] = {h, h - _border.bottom, _border.top, 0.0F};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Leaves out the middle piece, so that only the frame is drawn.
      if (row == 1 && column == 1 && !_fillCenter) continue;
      Rect local{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      // Row 0 is the element's bottom. In a texture 64 high with a bottom border of 16, it reads
      // from row 48 for 16 rows.
      Rect source{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
      // Drops the pieces of a side without a border, and the middle when shrunken borders use up
      // the room.
      if (local.width <= 0.0F || local.height <= 0.0F) continue;
      // Borders that meet (a pill sliced at half its size) leave no middle in the picture: the
      // seam's last pixel stretches over the element's middle instead of leaving a gap.
      if (source.width <= 0.0F) source = {std::max(source.x - 1.0F, 0.0F), source.y, 1.0F, source.height};
      // With 64 rows and borders of 32 the middle would start at row 32 with no height, so it
      // takes row 31 instead.
      if (source.height <= 0.0F) source = {source.x, std::max(source.y - 1.0F, 0.0F), source.width, 1.0F};
      if (source.width <= 0.0F || source.height <= 0.0F) continue;
      context.DrawTexture(texture, source, local, color);
    }
  }
}

void Image::DrawFilled(DrawContext& context, const Texture* texture, const Rect& rect, Color color) const {
  float a = _fillAmount;
  // An amount of zero shows nothing, whatever the method.
  if (a <= 0.0F) return;
  if (_fillMethod == FillMethod::Radial360) {
    std::vector<Vector2> points = RadialFillTriangles(rect, a, _fillOrigin, _fillClockwise);
    std::vector<Vector2> uvs;
    // Places each point by its position within the rectangle, so the picture stays still while the
    // fill uncovers it. The vertical part is turned over: a point on the bottom edge gets 1.
    for (Vector2 p : points) uvs.push_back({(p.x - rect.x) / rect.width, 1.0F - (p.y - rect.y) / rect.height});
    context.DrawTriangles(texture, points.data(), uvs.data(), color, static_cast<int>(points.size()));
    return;
  }
  bool horizontal = _fillMethod == FillMethod::Horizontal;
  Rect local = rect;
  // The shown part in 0..1 of the picture, measured from its left and from its top.
  Rect part{0.0F, 0.0F, 1.0F, 1.0F};
  // The rectangle and the picture are cut alike, so the picture is cropped and not squeezed. At
  // 0.25 of a width of 200 the left 50 units show the picture's left quarter; reversed, both start
  // at three quarters, 150 units in.
  if (horizontal) {
    local.width *= a;
    part.width = a;
    if (_fillReversed) {
      local.x += rect.width * (1.0F - a);
      part.x = 1.0F - a;
    }
  } else {
    // Fills from the bottom unless reversed. Since the picture is measured from its top, the
    // bottom quarter starts at 0.75 there, while the reversed fill moves the rectangle up and
    // leaves the picture's start at 0.
    local.height *= a;
    part.height = a;
    if (_fillReversed)
      local.y += rect.height * (1.0F - a);
    else
      part.y = 1.0F - a;
  }
  if (texture == nullptr) {
    context.FillRect(local, color);
    return;
  }
  auto w = static_cast<float>(texture->Width());
  auto h = static_cast<float>(texture->Height());
  context.DrawTexture(*texture, {part.x * w, part.y * h, part.width * w, part.height * h}, local, color);
}

}  // namespace engine::ui
