// The CPU copy of the sand texture, one pixel per cell, and the two display buffers made from it.
// Rows are stored from the top (row 0 holds cell row H - 1), as a streaming texture expects, so
// an upload of any buffer shows the grid the right way up.
//
//  - Pixels(): the texture itself; empty cells hold the key colour (1, 0, 0, 1).
//  - SandPixels(): what the sand display shows; key-coloured pixels are transparent (0, 0, 0, 0).
//  - WaterPixels(): the water display; water cells only, transparent elsewhere.
// Decided on the float colour, so a grain whose colour rounds to pure red still shows.
//
// The texture keeps which rows each display buffer has changed in since the last upload, and how
// many water pixels are visible, so that the displays upload only changed rows and skip the water
// layer while there is no water.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/image.h"

namespace game {

class QuadQueue;

// Rows from the top, inclusive; empty when first > last.
struct TextureRows {
  int first = 0;
  int last = -1;
  bool Empty() const { return first > last; }
  int Count() const { return Empty() ? 0 : last - first + 1; }
  void Add(int row) {
    first = std::min(first, row);
    last = std::max(last, row);
  }
};

class SandTexture {
 public:
  // Allocates width x height pixels and clears them to the key colour.
  void Create(int width, int height);
  void Clear();
  void SetPixel(int x, int y, engine::Color color, bool water);
  // The same with the colour already in bytes; empty marks the key colour.
  void SetPixel(int x, int y, engine::Color32 pixel, bool empty, bool water);
  // Paints every queued quad, in order (QuadData::Render for each, in one loop).
  void Paint(const QuadQueue& quads);

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<engine::Color32>& Pixels() const { return _pixels; }
  const std::vector<engine::Color32>& SandPixels() const { return _sandPixels; }
  const std::vector<engine::Color32>& WaterPixels() const { return _waterPixels; }
  // Pixel of cell (x, y) in each buffer.
  engine::Color32 PixelAt(int x, int y) const { return _pixels[Index(x, y)]; }
  engine::Color32 SandPixelAt(int x, int y) const { return _sandPixels[Index(x, y)]; }
  engine::Color32 WaterPixelAt(int x, int y) const { return _waterPixels[Index(x, y)]; }

  // Rows (from the top, inclusive) written since the last MarkUploaded; none when unchanged.
  bool Changed() const { return !_dirtyRows.Empty(); }
  int FirstDirtyRow() const { return _dirtyRows.first; }
  int LastDirtyRow() const { return _dirtyRows.last; }
  const TextureRows& DirtyRows() const { return _dirtyRows; }
  // Rows whose water pixels changed value since the last MarkUploaded.
  const TextureRows& WaterDirtyRows() const { return _waterDirtyRows; }
  void MarkUploaded();

  // Whether any pixel of the water display is visible (not fully transparent).
  bool HasWater() const { return _visibleWater > 0; }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
  }

  int _width = 0;
  int _height = 0;
  std::vector<engine::Color32> _pixels;
  std::vector<engine::Color32> _sandPixels;
  std::vector<engine::Color32> _waterPixels;
  // Empty after an upload is marked: first is then the height, as painting has always kept it.
  TextureRows _dirtyRows;
  TextureRows _waterDirtyRows;
  size_t _visibleWater = 0;
};

}  // namespace game
