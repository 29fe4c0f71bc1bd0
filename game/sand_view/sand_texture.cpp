#include "game/sand_view/sand_texture.h"

#include <algorithm>

#include "game/sand/cell.h"
#include "game/sand/quad_data.h"

namespace game {
namespace {

constexpr engine::Color32 Invisible{0, 0, 0, 0};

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
  _firstDirtyRow = 0;
  _lastDirtyRow = _height - 1;
}

void SandTexture::SetPixel(int x, int y, engine::Color color, bool water) {
  SetPixel(x, y, engine::Color32::FromColor(color), color == Cell::Transparent, water);
}

void SandTexture::SetPixel(int x, int y, engine::Color32 pixel, bool empty, bool water) {
  size_t index = Index(x, y);
  _pixels[index] = pixel;
  _sandPixels[index] = empty ? Invisible : pixel;
  _waterPixels[index] = water ? pixel : Invisible;
  int row = _height - 1 - y;
  _firstDirtyRow = std::min(_firstDirtyRow, row);
  _lastDirtyRow = std::max(_lastDirtyRow, row);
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
  int firstRow = _firstDirtyRow;
  int lastRow = _lastDirtyRow;
  for (const QuadData& quad : quads) {
    int row = top - quad.CellY();
    size_t index = static_cast<size_t>(row) * width + static_cast<size_t>(quad.CellX());
    engine::Color32 pixel = quad.Color();
    pixels[index] = pixel;
    sandPixels[index] = quad.Empty() ? Invisible : pixel;
    waterPixels[index] = quad.Water() ? pixel : Invisible;
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
  }
  _firstDirtyRow = firstRow;
  _lastDirtyRow = lastRow;
}

void SandTexture::MarkUploaded() {
  _firstDirtyRow = _height;
  _lastDirtyRow = -1;
}

}  // namespace game
