#include "engine/platform/sdl_surface.h"

#include <cstring>

namespace engine {

namespace {

Image CopyRows(SDL_Surface* rgba) {
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  return image;
}

}  // namespace

Image ImageFromSurface(SDL_Surface* surface) {
  // ABGR8888 on a little-endian machine is bytes R, G, B, A: the layout of Color32. Decoded
  // pictures with alpha mostly come that way, and need no conversion, only their rows.
  if (surface->format->format == SDL_PIXELFORMAT_ABGR8888) return CopyRows(surface);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (rgba == nullptr) return {};
  Image image = CopyRows(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
