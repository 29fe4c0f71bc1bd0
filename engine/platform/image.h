// A readable picture in memory: RGBA8 pixels, row 0 at the top as image files store them. Its
// files are read and written in png_file.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 FromColor(Color c);
  Color ToColor() const { return {r / 255.0F, g / 255.0F, b / 255.0F, a / 255.0F}; }
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color32 fill = {});

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  Color32& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
  const Color32& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
  // Sampling with y upwards (row 0 at the bottom), as world and cell coordinates run.
  const Color32& AtBottomUp(int x, int y) const { return At(x, _height - 1 - y); }
  std::vector<Color32>& Pixels() { return _pixels; }
  const std::vector<Color32>& Pixels() const { return _pixels; }

  // Throws std::runtime_error naming the file and the reason.
  static Image LoadPng(const std::string& path);
  // The picture's size from a PNG file's header alone, without decoding it. Throws
  // std::runtime_error naming the file when it is missing or not a PNG.
  static Vector2Int PngSize(const std::string& path);
  // Returns false and logs an error naming the file on failure.
  bool SavePng(const std::string& path) const;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<Color32> _pixels;
};

}  // namespace engine
