/*
 * Keeps three equal-sized pixel arrays in step: a write to a cell updates the full texture, the
 * sand display and the water display at the same index. Create has to size the arrays before
 * pixels are written; then SetPixel serves single cells and Paint a whole queue by the same rules.
 * Both widen the dirty row ranges and adjust the visible water count, and the ranges keep growing
 * until MarkUploaded empties them.
 */
#include "game/sand_view/sand_texture.h"

#include <algorithm>

#include "game/sand/cell.h"
#include "game/sand/quad_data.h"

namespace game {
namespace {

constexpr engine::Color32 Invisible{0, 0, 0, 0};

// Gives a number instead of a bool so that the water count can be adjusted by plain addition and
// subtraction.
size_t Visible(engine::Color32 pixel) { return pixel.a != 0 ? 1 : 0; }

}  // namespace

void SandTexture::Create(int width, int height) {
  _width = width;
  _height = height;
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  _pixels.assign(count, {});
  _sandPixels.assign(count, {});
  _waterPixels.assign(count, {});
  Clear();
}

void SandTexture::Clear() {
  std::fill(_pixels.begin(), _pixels.end(), engine::Color32::FromColor(Cell::Transparent));
  std::fill(_sandPixels.begin(), _sandPixels.end(), Invisible);
  std::fill(_waterPixels.begin(), _waterPixels.end(), Invisible);
  // Both ranges take in the whole height because the fills bypass the per-pixel tracking. A height
  // of 0 gives {0, -1}, which counts as empty.
  _dirtyRows = {0, _height - 1};
  _waterDirtyRows = {0, _height - 1};
  _visibleWater = 0;
}

void SandTexture::SetPixel(int x, int y, engine::Color color, bool water) {
  SetPixel(x, y, engine::Color32::FromColor(color), color == Cell::Transparent, water);
}

void SandTexture::SetPixel(int x, int y, engine::Color32 pixel, bool empty, bool water) {
  size_t index = Index(x, y);
  _pixels[index] = pixel;
  _sandPixels[index] = empty ? Invisible : pixel;
  engine::Color32 waterPixel = water ? pixel : Invisible;
  int row = _height - 1 - y;
  if (_waterPixels[index] != waterPixel) {
    // Recolouring visible water gives +1 - 1 and leaves the count alone; sand replacing it gives 0
    // - 1.
    _visibleWater += Visible(waterPixel);
    _visibleWater -= Visible(_waterPixels[index]);
    _waterPixels[index] = waterPixel;
    _waterDirtyRows.Add(row);
  }
  _dirtyRows.Add(row);
}

void SandTexture::Paint(const QuadQueue& quads) {
  if (quads.Empty()) return;
  // Raw pointers and local bounds: the pixel stores are byte stores, which may alias anything,
  // so members would be reloaded after each of them.
  engine::Color32* pixels = _pixels.data();
  engine::Color32* sandPixels = _sandPixels.data();
  engine::Color32* waterPixels = _waterPixels.data();
  const size_t width = static_cast<size_t>(_width);
  const int top = _height - 1;
  TextureRows rows = _dirtyRows;
  int waterFirst = _waterDirtyRows.first;
  int waterLast = _waterDirtyRows.last;
  size_t visibleWater = _visibleWater;
  for (const QuadData& quad : quads) {
    int row = top - quad.CellY();
    size_t index = static_cast<size_t>(row) * width + static_cast<size_t>(quad.CellX());
    engine::Color32 pixel = quad.Color();
    pixels[index] = pixel;
    sandPixels[index] = quad.Empty() ? Invisible : pixel;
    // Without branches: which quads change a water pixel follows no pattern.
    engine::Color32 waterPixel = quad.Water() ? pixel : Invisible;
    engine::Color32 before = waterPixels[index];
    waterPixels[index] = waterPixel;
    visibleWater = visibleWater + Visible(waterPixel) - Visible(before);
    bool changed = before != waterPixel;
    // An unchanged pixel compares the bound with itself, so the range stays put.
    waterFirst = std::min(waterFirst, changed ? row : waterFirst);
    waterLast = std::max(waterLast, changed ? row : waterLast);
    rows.Add(row);
  }
  _dirtyRows = rows;
  _waterDirtyRows = {waterFirst, waterLast};
  _visibleWater = visibleWater;
}

void SandTexture::MarkUploaded() {
  // These ends suit min and max: with a height of 200 the range is {200, -1}, and Add(5) turns it
  // into {5, 5}.
  _dirtyRows = {_height, -1};
  _waterDirtyRows = {_height, -1};
}

}  // namespace game
