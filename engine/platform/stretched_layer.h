// A picture stretched over the screen (the sand, the water), kept stretched in bands of rows so
// that a frame where a few of its rows changed restretches and redraws only their bands. The
// software renderer stretches with whole-pixel steps, and the bands copy its own steps, so the
// screen gets exactly the pixels one stretched copy of the picture gives. Other renderers stretch
// on the GPU, where one copy of the picture is cheap, and draw it so.
#pragma once

#include <vector>

#include "engine/platform/graphics.h"

namespace engine {

class StretchedLayer {
 public:
  // Rows firstRow .. firstRow + rowCount - 1 (from the top) of the picture changed.
  void Changed(int firstRow, int rowCount);
  // Draws the picture, whose pixels `texture` and `pixels` both hold, over `screen`.
  void Draw(Graphics& graphics, const Texture& texture, const Color32* pixels, Rect screen, const DrawOptions& options);

 private:
  struct Band {
    int firstRow = 0;  // screen rows from the layer's top
    int rowCount = 0;
    Texture texture;
  };
  struct Geometry {
    int sourceWidth = 0;
    int sourceHeight = 0;
    int x = 0, y = 0, width = 0, height = 0;  // as the renderer rounds them, from the top-left
    int widthFactor = 1;
    bool operator==(const Geometry& other) const;
  };

  bool Build(Graphics& graphics, const Texture& texture, Rect screen, const DrawOptions& options);
  void Restretch(Graphics& graphics, Band& band, const Color32* pixels);

  Geometry _geometry;
  std::vector<int> _sourceColumn;  // per screen column of the layer
  std::vector<int> _sourceRow;     // per screen row of the layer
  std::vector<Band> _bands;
  std::vector<Color32> _scratch;
  int _changedFirst = 0;
  int _changedEnd = 0;  // past the last changed row; empty when not above _changedFirst
  bool _allChanged = true;
};

}  // namespace engine
