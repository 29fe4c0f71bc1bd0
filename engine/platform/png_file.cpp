// Image's files: the one place that reads and writes picture files. Reading goes through
// stb_image rather than SDL_image because pictures are decoded on worker threads too (the tutorial
// clips' frames), and SDL's surfaces share pixel formats across threads behind its own spinlocks.
#include <SDL.h>
#include <SDL_image.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/image.h"
#include "engine/platform/picture_cache.h"

namespace engine {

namespace {

Image DecodePng(const std::string& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Four channels asked for: bytes R, G, B, A, the layout of Color32, whatever the file holds.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) throw std::runtime_error(path + ": cannot load image (" + stbi_failure_reason() + ")");
  Image image(width, height);
  std::memcpy(&image.At(0, 0), pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace

Image Image::LoadPng(const std::string& path) {
  // A file that cannot even be looked at is not cached: decoding it says what is wrong.
  std::optional<PictureCache::Stamp> stamp = PictureCache::StampOf(path);
  if (!stamp) return DecodePng(path);
  PictureCache& cache = PictureCache::Shared();
  if (std::optional<Image> cached = cache.Find(path, *stamp)) return std::move(*cached);
  Image image = DecodePng(path);
  cache.Store(path, *stamp, image);
  return image;
}

Vector2Int Image::PngSize(const std::string& path) {
  // Only the header is read: the size of a picture whose pixels are decoded later.
  Vector2Int size;
  int channels = 0;
  if (stbi_info(path.c_str(), &size.x, &size.y, &channels) == 0 || size.x <= 0 || size.y <= 0)
    throw std::runtime_error(path + ": cannot load image (" + stbi_failure_reason() + ")");
  return size;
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
