// Image's files, through SDL_image: the one place that reads and writes picture files.
#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/image.h"
#include "engine/platform/sdl_surface.h"

namespace engine {

Image Image::LoadPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) throw std::runtime_error(path + ": cannot load image (" + IMG_GetError() + ")");
  Image image = ImageFromSurface(loaded);
  SDL_FreeSurface(loaded);
  if (image.Empty()) throw std::runtime_error(path + ": cannot convert image (" + SDL_GetError() + ")");
  return image;
}

bool Image::SavePng(const std::string& path) const {
  // ABGR8888 on a little-endian machine is bytes R, G, B, A: the layout of Color32.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Color32*>(_pixels.data()), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (surface == nullptr) {
    Log::Error("Cannot save {}: {}", path, SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Cannot save {}: {}", path, IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
