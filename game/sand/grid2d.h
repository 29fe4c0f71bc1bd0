// A fixed-size two-dimensional array indexed [x, y], stored row by row (y outer) so that a row of
// cells is contiguous and the neighbours left and right are next to each other in memory. A big
// grid is kept in large pages.
#pragma once

#include <cstddef>
#include <vector>

#include "game/sand/large_pages.h"

namespace game {

template <typename T>
class Grid2D {
 public:
  Grid2D() = default;
  Grid2D(int width, int height, const T& fill = T{})
      : _width(width), _height(height), _items(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

  T& operator()(int x, int y) { return _items[Index(x, y)]; }
  const T& operator()(int x, int y) const { return _items[Index(x, y)]; }
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(_width) + x; }

  T* Data() { return _items.data(); }
  const T* Data() const { return _items.data(); }
  size_t Size() const { return _items.size(); }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<T, LargePageAllocator<T>> _items;
};

}  // namespace game
