// The part of a rectangle swept by a clock hand from its centre: the shape of a radial-360 fill.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

enum class RadialOrigin { Bottom, Right, Top, Left };

// Triangles (three points each) covering `amount` (0..1) of a full turn, starting at the origin's
// edge and turning clockwise or counter-clockwise. Empty for 0; the whole rectangle for 1.
std::vector<Vector2> RadialFillTriangles(const Rect& rect, float amount, RadialOrigin origin, bool clockwise);

}  // namespace engine::ui
