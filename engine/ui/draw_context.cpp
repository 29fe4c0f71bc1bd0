/*
 * Turns rectangles and triangles given in an element's units into draw calls in screen pixels,
 * using the current matrix. Upright elements go to the renderer as rectangles, turned ones as
 * pairs of triangles. The matrix must be set before drawing; the alpha and colour override held by
 * the context are not applied here, so callers pass a tint that already includes them.
 */
#include "engine/ui/draw_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

void DrawContext::DrawTexture(const Texture& texture, const Rect& source, const Rect& local, Color tint) const {
  // Only sizes of exactly zero are dropped: a negative width or height goes on and comes out
  // mirrored.
  if (!texture.Valid() || tint.a <= 0.0F || local.width == 0.0F || local.height == 0.0F) return;
  // With both cross terms zero, x and y map independently, so two opposite corners describe the
  // whole result.
  if (_matrix.b == 0.0F && _matrix.c == 0.0F) {
    DrawUpright(texture, source, local, tint);
    return;
  }
  // Turned: as two textured triangles, so pieces of one picture (a sliced panel) share their
  // edges exactly instead of each being turned on its own.
  auto w = static_cast<float>(texture.Width());
  auto h = static_cast<float>(texture.Height());
  // Texture pixels become fractions of the texture: a source at y 20, 30 high, in a texture 100
  // high gives v0 = 0.2 and v1 = 0.5, and the element's bottom corners take 0.5.
  float u0 = source.x / w;
  float u1 = (source.x + source.width) / w;
  float v0 = source.y / h;
  float v1 = (source.y + source.height) / h;
  float x0 = local.x;
  float x1 = local.x + local.width;
  float y0 = local.y;
  float y1 = local.y + local.height;
  // Texture rows run downwards, so the element's top edge takes the source's first row.
  const Vector2 corners[6] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
  const Vector2 uvs[6] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v1}, {u1, v0}, {u0, v0}};
  DrawTriangles(&texture, corners, uvs, tint, 6);
}

void DrawContext::DrawUpright(const Texture& texture, const Rect& source, const Rect& local, Color tint) const {
  // Edges snap to whole pixels, so pieces that share an edge meet without a seam.
  Vector2 low = _matrix.Apply({local.x, local.y});
  Vector2 high = _matrix.Apply({local.x + local.width, local.y + local.height});
  DrawOptions options;
  options.tint = tint;
  // A negative scale maps the low corner past the high one. The min and max below put the edges
  // back in order, so the mirroring has to be kept as a flip.
  options.flipX = low.x > high.x;
  options.flipY = low.y > high.y;
  // Rounds the edges, not the width: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at
  // 20.6 starts at 21 too.
  float left = std::round(std::min(low.x, high.x));
  float right = std::round(std::max(low.x, high.x));
  float bottom = std::round(std::min(low.y, high.y));
  float top = std::round(std::max(low.y, high.y));
  // A piece whose edges round to the same pixel, such as 10.1 to 10.4, is not drawn.
  if (right > left && top > bottom)
    _graphics.Draw(texture, source, {left, bottom, right - left, top - bottom}, options);
}

void DrawContext::DrawTexture(const Texture& texture, const Rect& local, Color tint) const {
  DrawTexture(texture, Rect{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}, local,
              tint);
}

void DrawContext::FillRect(const Rect& local, Color color) const {
  if (color.a <= 0.0F) return;
  if (_matrix.b == 0.0F && _matrix.c == 0.0F) {
    Vector2 low = _matrix.Apply({local.x, local.y});
    Vector2 high = _matrix.Apply({local.x + local.width, local.y + local.height});
    // Minimum and absolute difference keep the size positive under a mirrored scale. Unlike
    // textures, fills are not rounded here.
    _graphics.FillRect(
        {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)}, color);
    return;
  }
  Vector2 corners[6] = {{local.x, local.y},
                        {local.x + local.width, local.y},
                        {local.x + local.width, local.y + local.height},
                        {local.x, local.y},
                        {local.x + local.width, local.y + local.height},
                        {local.x, local.y + local.height}};
  DrawTriangles(nullptr, corners, nullptr, color, 6);
}

void DrawContext::DrawTriangles(const Texture* texture, const Vector2* local, const Vector2* uvs, Color tint,
                                int count) const {
  // The arrays must hold count points, and as many uvs when a texture is given.
  if (count <= 0 || tint.a <= 0.0F) return;
  std::vector<Vector2> screen(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) screen[i] = _matrix.Apply(local[i]);
  if (texture != nullptr && uvs != nullptr) {
    _graphics.DrawTexturedTriangles(*texture, screen.data(), uvs, tint, count);
    return;
  }
  // The untextured call takes a colour for each point, so the tint is repeated.
  std::vector<Color> colours(static_cast<size_t>(count), tint);
  _graphics.DrawTriangles(screen.data(), colours.data(), count);
}

}  // namespace engine::ui
