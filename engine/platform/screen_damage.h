// Where a frame's picture can differ from the last one's, as a few screen rectangles. A pixel
// outside all of them meets the same drawing calls in both frames, so it keeps its value. The
// software renderer cuts every call at a clip rectangle to exactly the pixels it would draw
// whole, except scaled, unturned copies, which it resamples from a rounded source rectangle:
// the areas grow until they hold each such copy they touch whole.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/platform/draw_command.h"

namespace engine {

// The screen pixels a call may touch (from the top-left), within the screen.
SDL_Rect CommandBounds(const DrawCommand& command, const SDL_Rect& screen);

// The areas of `screen` where `current` may give other pixels than `previous`, grown so that
// no call from `drawnFrom` on is cut inexactly by them. At most a few areas; none when the
// pictures are the same.
std::vector<SDL_Rect> ChangedAreas(const std::vector<DrawCommand>& current, const std::vector<DrawCommand>& previous,
                                   size_t drawnFrom, const SDL_Rect& screen);

}  // namespace engine
