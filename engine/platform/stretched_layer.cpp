#include "engine/platform/stretched_layer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Picture rows per band: a falling heap changes a few, a band costs a texture and a draw.
constexpr int BandSourceRows = 8;

// The software renderer's nearest stretch: 16.16 fixed-point steps from half a step in.
std::vector<int> StretchSteps(int source, int destination) {
  std::vector<int> steps(static_cast<size_t>(destination));
  int increment = (source << 16) / destination;
  int position = increment / 2;
  for (int& step : steps) {
    step = position >> 16;
    position += increment;
  }
  return steps;
}

}  // namespace

bool StretchedLayer::Geometry::operator==(const Geometry& other) const {
  return sourceWidth == other.sourceWidth && sourceHeight == other.sourceHeight && x == other.x && y == other.y &&
         width == other.width && height == other.height && widthFactor == other.widthFactor;
}

void StretchedLayer::Changed(int firstRow, int rowCount) {
  if (rowCount <= 0) return;
  if (_changedEnd <= _changedFirst) {
    _changedFirst = firstRow;
    _changedEnd = firstRow + rowCount;
    return;
  }
  _changedFirst = std::min(_changedFirst, firstRow);
  _changedEnd = std::max(_changedEnd, firstRow + rowCount);
}

bool StretchedLayer::Build(Graphics& graphics, const Texture& texture, Rect screen, const DrawOptions& options) {
  if (!graphics.SoftwareRenderer() || options.rotationDegrees != 0.0F || options.flipX || options.flipY) return false;
  // The destination as Graphics::Draw hands it to SDL, and as the renderer truncates it.
  Vector2Int output = graphics.OutputSize();
  float top = static_cast<float>(output.y) - (screen.y + screen.height);
  Geometry g;
  g.sourceWidth = texture.Width();
  g.sourceHeight = texture.Height();
  g.x = static_cast<int>(screen.x);
  g.y = static_cast<int>(top);
  g.width = static_cast<int>(screen.width);
  g.height = static_cast<int>(screen.height);
  if (g.width <= 0 || g.height <= 0 || g.sourceWidth <= 0 || g.sourceHeight <= 0) return false;
  // An unstretched picture is cropped exactly as it is.
  if (g.width == g.sourceWidth && g.height == g.sourceHeight) return false;
  // Within the screen the renderer stretches and blends in one pass, whose blending differs from
  // that of an unstretched copy; a band twice as wide, halved back, takes that same pass. A
  // picture that leaves the screen is stretched apart first and copied unstretched, as the bands are.
  bool inside = g.x >= 0 && g.y >= 0 && g.x + g.width <= output.x && g.y + g.height <= output.y;
  g.widthFactor = inside ? 2 : 1;
  if (g == _geometry && !_bands.empty()) return true;
  _geometry = g;
  _sourceColumn = StretchSteps(g.sourceWidth, g.width);
  _sourceRow = StretchSteps(g.sourceHeight, g.height);
  _bands.clear();
  int row = 0;
  for (int band = 0; band * BandSourceRows < g.sourceHeight; ++band) {
    int end = row;
    while (end < g.height && _sourceRow[static_cast<size_t>(end)] < (band + 1) * BandSourceRows) ++end;
    Band b;
    b.firstRow = row;
    b.rowCount = end - row;
    if (b.rowCount > 0) b.texture = graphics.CreateStreamingTexture(g.width * g.widthFactor, b.rowCount);
    _bands.push_back(std::move(b));
    row = end;
  }
  _allChanged = true;
  return true;
}

void StretchedLayer::Restretch(Graphics& graphics, Band& band, const Color32* pixels) {
  int factor = _geometry.widthFactor;
  int width = _geometry.width * factor;
  _scratch.resize(static_cast<size_t>(width) * band.rowCount);
  for (int r = 0; r < band.rowCount; ++r) {
    const Color32* source =
        pixels + static_cast<size_t>(_sourceRow[static_cast<size_t>(band.firstRow + r)]) * _geometry.sourceWidth;
    Color32* out = _scratch.data() + static_cast<size_t>(r) * width;
    for (int x = 0; x < _geometry.width; ++x) {
      Color32 p = source[_sourceColumn[static_cast<size_t>(x)]];
      for (int k = 0; k < factor; ++k) out[x * factor + k] = p;
    }
  }
  graphics.UpdateStretchedBand(band.texture, _scratch.data());
}

void StretchedLayer::Draw(Graphics& graphics, const Texture& texture, const Color32* pixels, Rect screen,
                          const DrawOptions& options) {
  if (!texture.Valid()) return;
  if (pixels == nullptr || !Build(graphics, texture, screen, options)) {
    _changedEnd = _changedFirst = 0;
    graphics.Draw(texture, screen, options);
    return;
  }
  float outputHeight = static_cast<float>(graphics.OutputSize().y);
  for (size_t i = 0; i < _bands.size(); ++i) {
    Band& band = _bands[i];
    if (band.rowCount == 0) continue;
    int firstSource = static_cast<int>(i) * BandSourceRows;
    bool changed = _allChanged || (firstSource < _changedEnd && firstSource + BandSourceRows > _changedFirst);
    if (changed) Restretch(graphics, band, pixels);
    float bandTop = static_cast<float>(_geometry.y + band.firstRow);
    float rows = static_cast<float>(band.rowCount);
    Rect source{0.0F, 0.0F, static_cast<float>(band.texture.Width()), rows};
    Rect destination{static_cast<float>(_geometry.x), outputHeight - bandTop - rows,
                     static_cast<float>(_geometry.width), rows};
    graphics.Draw(band.texture, source, destination, options);
  }
  _allChanged = false;
  _changedFirst = 0;
  _changedEnd = 0;
}

}  // namespace engine
