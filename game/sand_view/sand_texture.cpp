#include "game/sand_view/sand_texture.h"

#include <algorithm>

#include "game/sand/cell.h"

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

void SandTexture::MarkUploaded() {
  _firstDirtyRow = _height;
  _lastDirtyRow = -1;
}

}  // namespace game
