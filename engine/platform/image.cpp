#include "engine/platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {

Color32 Color32::FromColor(Color c) {
  auto byte = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0F + 0.5F); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Image::Image(int width, int height, Color32 fill)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, fill) {}

Image Image::LoadPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) throw std::runtime_error(path + ": cannot load image (" + IMG_GetError() + ")");
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) throw std::runtime_error(path + ": cannot convert image (" + SDL_GetError() + ")");
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.At(0, y), static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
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
