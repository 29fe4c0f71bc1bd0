// Image's files: the one place that reads and writes picture files. Reading goes through
// stb_image rather than SDL_image because pictures are decoded on worker threads too (the tutorial
// clips' frames), and SDL's surfaces share pixel formats across threads behind its own spinlocks.
#include <SDL.h>
#include <SDL_image.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/image.h"

namespace engine {

Image Image::LoadPng(const std::string& path) {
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

Vector2Int Image::PngSize(const std::string& path) {
  // Signature (8 bytes), then the IHDR chunk: length, type, width and height big-endian.
  static constexpr std::array<unsigned char, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot load image (the file cannot be opened)");
  std::array<unsigned char, 24> head{};
  file.read(reinterpret_cast<char*>(head.data()), head.size());
  auto word = [&head](size_t at) {
    return static_cast<int>((uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
                            uint32_t{head[at + 3]});
  };
  bool png = file.gcount() == static_cast<std::streamsize>(head.size()) &&
             std::equal(Signature.begin(), Signature.end(), head.begin()) && head[12] == 'I' && head[13] == 'H' &&
             head[14] == 'D' && head[15] == 'R';
  Vector2Int size{png ? word(16) : 0, png ? word(20) : 0};
  if (size.x <= 0 || size.y <= 0) throw std::runtime_error(path + ": cannot load image (not a PNG file)");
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
