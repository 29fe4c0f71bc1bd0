// SDL surfaces into the engine's pictures, for the platform sources that get one from SDL
// (decoded files, rendered text). Only platform sources include this header (it brings SDL).
#pragma once

#include <SDL.h>

#include "engine/platform/image.h"

namespace engine {

// The surface's pixels as RGBA8, rows from the top; an empty image when SDL cannot convert it.
// The surface stays the caller's.
Image ImageFromSurface(SDL_Surface* surface);

}  // namespace engine
