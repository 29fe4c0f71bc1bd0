/*
 * Converts float colours to bytes and allocates filled pictures.
 */
#include "engine/platform/image.h"

namespace engine {

Color32 Color32::FromColor(Color c) {
  // Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  auto byte = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0F + 0.5F); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Image::Image(int width, int height, Color32 fill)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, fill) {}

}  // namespace engine
