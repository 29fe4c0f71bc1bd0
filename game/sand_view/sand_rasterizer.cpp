/*
 * Turns sprites and terrain shapes into a picture with one pixel per grid cell. Render gathers the
 * enabled drawables, sorts them back to front and passes each to DrawSprite or DrawShape. Both
 * work backwards from the cell: they take its world centre, find the source colour there and hand
 * it to Blend, which is where cell rows, counted from the bottom, become image rows, counted from
 * the top. Setup has to fix the rectangle and size first if the defaults do not fit.
 */
#include "game/sand_view/sand_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_shape.h"

namespace game {
namespace {

using engine::Color32;
using engine::Vector2;

// The % operator keeps the sign of the dividend, so -1 with size 8 gives -1 and is lifted to 7.
// The size must be above zero.
int Wrap(int value, int size) {
  int m = value % size;
  return m < 0 ? m + size : m;
}

// A crossing of the outline with a vertical line, and whether the segment there is a top edge
// gentle enough to wear the edge strip.
struct Crossing {
  float y;
  bool dressed;
};

}  // namespace

// One entry of the draw list: either sprite or shape is set and the other is null. The sequence is
// the entry's place in gathering order.
struct SandRasterizer::Drawable {
  int layer;
  int order;
  size_t sequence;
  const engine::SpriteRenderer* sprite;
  const engine::SpriteShapeController* shape;
};

void SandRasterizer::Setup(engine::Rect worldRect, int width, int height) {
  _worldRect = worldRect;
  _width = width;
  _height = height;
}

// With the default rectangle and size a cell is 0.05 units wide, so cell (0, 0) has its centre at
// (-7.975, -3.975), half a cell in from the bottom-left corner.
Vector2 SandRasterizer::CellCenter(int px, int py) const {
  return {_worldRect.x + (static_cast<float>(px) + 0.5F) * _worldRect.width / static_cast<float>(_width),
          _worldRect.y + (static_cast<float>(py) + 0.5F) * _worldRect.height / static_cast<float>(_height)};
}

engine::Image SandRasterizer::Render(const std::vector<engine::GameObject*>& objects) const {
  std::vector<Drawable> drawables;
  for (engine::GameObject* object : objects) {
    if (object == nullptr) continue;
    for (auto* s : object->GetComponentsInChildren<engine::SpriteRenderer>())
      if (s->Enabled()) drawables.push_back({s->SortingLayerIndex(), s->SortingOrder(), drawables.size(), s, nullptr});
    for (auto* c : object->GetComponentsInChildren<engine::SpriteShapeController>())
      if (c->Enabled()) drawables.push_back({0, 0, drawables.size(), nullptr, c});
  }
  // std::sort may reorder equal elements, so the sequence settles ties and keeps the result
  // repeatable. Shapes enter with layer 0 and order 0 and are sorted among the sprites by those
  // values.
  std::sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  engine::Image picture(_width, _height, Color32{0, 0, 0, 0});
  for (const Drawable& d : drawables) {
    if (d.sprite != nullptr) DrawSprite(picture, *d.sprite);
    if (d.shape != nullptr) DrawShape(picture, *d.shape);
  }
  return picture;
}

void SandRasterizer::Blend(engine::Image& picture, int px, int py, Color32 src) const {
  if (src.a == 0) return;
  // Flips the row: in a picture 160 high, cell row 0 lands in image row 159.
  Color32& dst = picture.At(px, _height - 1 - py);
  if (src.a == 255 || dst.a == 0) {
    dst = src;
    return;
  }
  // "Over" with straight (not premultiplied) colours.
  float sa = src.a / 255.0F;
  // The old pixel counts only as far as the new one lets it through. Alpha 128 over an opaque
  // pixel gives sa 0.502, da 0.498 and outA 1, so channel values 200 over 100 mix to 150. outA
  // cannot be zero, because a source alpha of 0 has already returned.
  float da = dst.a / 255.0F * (1.0F - sa);
  float outA = sa + da;
  auto mix = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>(std::lround((s * sa + d * da) / outA)); };
  dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<uint8_t>(std::lround(outA * 255.0F))};
}

void SandRasterizer::DrawSprite(engine::Image& picture, const engine::SpriteRenderer& renderer) const {
  const auto& sprite = renderer.GetSprite();
  if (!sprite || sprite->image().Empty() || renderer.GetColor().a <= 0.0F) return;
  const engine::Image& image = sprite->image();
  engine::Rect bounds = renderer.WorldBounds();
  float rotation = renderer.transform().Rotation();
  Vector2 center = bounds.Center();
  // The cells under the rotated rectangle's bounding box.
  float reach = 0.5F * std::sqrt(bounds.width * bounds.width + bounds.height * bounds.height);
  float cellW = _worldRect.width / static_cast<float>(_width);
  float cellH = _worldRect.height / static_cast<float>(_height);
  int x0 = std::max(0, engine::math::ClampToInt(std::floor((center.x - reach - _worldRect.x) / cellW)));
  int x1 = std::min(_width - 1, engine::math::ClampToInt(std::ceil((center.x + reach - _worldRect.x) / cellW)));
  int y0 = std::max(0, engine::math::ClampToInt(std::floor((center.y - reach - _worldRect.y) / cellH)));
  int y1 = std::min(_height - 1, engine::math::ClampToInt(std::ceil((center.y + reach - _worldRect.y) / cellH)));
  engine::Color tint = renderer.GetColor();
  // A flip flag and a negative x scale cancel each other out.
  bool flipX = renderer.FlipX() != (renderer.transform().LossyScale().x < 0.0F);
  bool flipY = renderer.transform().LossyScale().y < 0.0F;
  for (int px = x0; px <= x1; ++px)
    for (int py = y0; py <= y1; ++py) {
      // Turning the offset back by the sprite's angle lets the unrotated width and height serve
      // for u and v. For a sprite 1 unit wide, a cell 0.25 right of the centre gets u 0.75, which
      // is column 6 of an image 8 wide, or column 2 when flipped.
      Vector2 local = engine::math::Rotate(CellCenter(px, py) - center, -rotation);
      float u = local.x / bounds.width + 0.5F;
      float v = local.y / bounds.height + 0.5F;
      if (u < 0.0F || u >= 1.0F || v < 0.0F || v >= 1.0F) continue;
      if (flipX) u = 1.0F - u;
      if (flipY) v = 1.0F - v;
      // The clamp matters at the rims: a flipped u of 0 becomes 1, and a v of 0 makes 1 - v equal
      // 1, each of which would index one past the last texel.
      int tx = std::min(image.Width() - 1, engine::math::ClampToInt(u * static_cast<float>(image.Width())));
      int ty = std::min(image.Height() - 1, engine::math::ClampToInt((1.0F - v) * static_cast<float>(image.Height())));
      Color32 texel = image.At(tx, ty);
      Color32 tinted{static_cast<uint8_t>(texel.r * tint.r), static_cast<uint8_t>(texel.g * tint.g),
                     static_cast<uint8_t>(texel.b * tint.b), static_cast<uint8_t>(texel.a * tint.a)};
      Blend(picture, px, py, tinted);
    }
}

void SandRasterizer::DrawShape(engine::Image& picture, const engine::SpriteShapeController& shape) const {
  std::vector<Vector2> outline = shape.WorldOutline();
  if (outline.size() < 3) return;
  static const engine::SpriteShapeProfile DefaultProfile;
  const engine::SpriteShapeProfile& profile = shape.Profile() ? *shape.Profile() : DefaultProfile;
  float cellW = _worldRect.width / static_cast<float>(_width);
  float cellH = _worldRect.height / static_cast<float>(_height);
  float maxSlope = std::tan(profile.maxEdgeSlopeDegrees * engine::math::Deg2Rad);
  // Texture pixels per cell: 1 when the profile matches the grid's 20 cells per unit.
  float texelsPerCellX = profile.pixelsPerUnit * cellW;
  float texelsPerCellY = profile.pixelsPerUnit * cellH;
  // Winding decides which side is inside; top edges have the inside below them.
  float area = 0.0F;
  // The sum is twice the signed area; only its sign is used. The square (0,0), (1,0), (1,1), (0,1)
  // gives +2, so it runs counter-clockwise.
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2& a = outline[i];
    const Vector2& b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  bool counterClockwise = area > 0.0F;
  std::vector<Crossing> crossings;
  for (int px = 0; px < _width; ++px) {
    float x = CellCenter(px, 0).x;
    crossings.clear();
    for (size_t i = 0; i < outline.size(); ++i) {
      const Vector2& a = outline[i];
      const Vector2& b = outline[(i + 1) % outline.size()];
      // Comparing both ends with <= counts a corner lying exactly on the line once where the
      // outline passes through it, so crossings come in pairs. It also skips vertical segments,
      // which would divide by zero below.
      if ((a.x <= x) == (b.x <= x)) continue;
      float t = (x - a.x) / (b.x - a.x);
      float slope = std::abs((b.y - a.y) / (b.x - a.x));
      // Going right-to-left along a counter-clockwise outline means walking its top side.
      bool top = counterClockwise ? b.x < a.x : b.x > a.x;
      crossings.push_back({a.y + t * (b.y - a.y), top && slope <= maxSlope});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.y < r.y; });
    // Sorted upwards, the crossings alternate between entering and leaving the shape. Heights 1,
    // 2, 4 and 5 fill 1 to 2 and 4 to 5 and leave the gap open.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      float bottom = crossings[k].y;
      const Crossing& topCrossing = crossings[k + 1];
      float edgeTop = topCrossing.y + (topCrossing.dressed && profile.edge ? profile.edgeOverhang / profile.pixelsPerUnit : 0.0F);
      // Picks the rows whose centres lie between the two heights. With cells 0.05 high, a bottom
      // 0.12 above the rectangle's base gives ceil(2.4 - 0.5) = 2, whose centre is at 0.125.
      int py0 = std::max(0, engine::math::ClampToInt(std::ceil((bottom - _worldRect.y) / cellH - 0.5F)));
      int py1 = std::min(_height - 1, engine::math::ClampToInt(std::floor((edgeTop - _worldRect.y) / cellH - 0.5F)));
      for (int py = py0; py <= py1; ++py) {
        float y = CellCenter(px, py).y;
        bool inside = y < topCrossing.y;
        Color32 colour{0, 0, 0, 0};
        float depth = (edgeTop - y) * profile.pixelsPerUnit;  // texels below the strip's top
        if (topCrossing.dressed && profile.edge && depth < static_cast<float>(profile.edge->Height())) {
          int ex = Wrap(engine::math::ClampToInt(std::floor((x - _worldRect.x) / cellW * texelsPerCellX)), profile.edge->Width());
          int ey = std::clamp(engine::math::ClampToInt(depth), 0, profile.edge->Height() - 1);
          colour = profile.edge->At(ex, ey);
        }
        // Clear strip texels inside the outline show the fill; above the outline they stay clear
        // and Blend drops them.
        if (colour.a == 0 && inside) {
          if (profile.fill) {
            // The pattern is anchored to the grid, not the shape, so it runs on unbroken across
            // neighbouring shapes with the same profile.
            int fx = Wrap(engine::math::ClampToInt(std::floor(px * texelsPerCellX)), profile.fill->Width());
            int fy = Wrap(engine::math::ClampToInt(std::floor(py * texelsPerCellY)), profile.fill->Height());
            colour = profile.fill->AtBottomUp(fx, fy);
          } else {
            colour = Color32::FromColor(profile.fillColor);
          }
        }
        Blend(picture, px, py, colour);
      }
    }
  }
}

}  // namespace game
