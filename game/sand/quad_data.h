// One cell's quad in the sand texture, with the colour it is to be painted in; and the queue of
// quads waiting for the next paint. A quad carries its colour as it was when it was queued, so the
// render pass writes one small record per changed cell and nothing else.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/platform/image.h"

namespace game {

class QuadData {
 public:
  // Size of one quad in normalised texture coordinates (1 / W, 1 / H), set by SandRenderer.
  inline static float Width = 0.0F;
  inline static float Height = 0.0F;
  static constexpr engine::Color32 KeyPixel{255, 0, 0, 255};

  QuadData() = default;
  // Cell (x, y) in the key colour.
  QuadData(int x, int y) : QuadData(x, y, KeyPixel, true, false) {}
  // The colour is kept as the texture's bytes, so painting only copies them; empty marks the key
  // colour, water a pixel of the water display.
  QuadData(int x, int y, engine::Color32 pixel, bool empty, bool water)
      : QuadData(Place(x, y) | (empty ? EmptyFlag : 0U) | (water ? WaterFlag : 0U), pixel) {}
  // The packed place of cell (x, y), to which the render pass adds the flags below.
  static uint32_t Place(int x, int y) {
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << CoordinateBits;
  }
  // Above the two 15-bit coordinates.
  static constexpr uint32_t EmptyFlag = 1U << 30;
  static constexpr uint32_t WaterFlag = 1U << 31;
  // From a packed place and its flags.
  QuadData(uint32_t place, engine::Color32 pixel) : _place(place), _color(pixel) {}
  static QuadData FromColor(int x, int y, engine::Color color, bool water) {
    return {x, y, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)},
            color == engine::Color{1.0F, 0.0F, 0.0F, 1.0F}, water};
  }
  engine::Color32 Color() const { return _color; }
  // Painted in the key colour: an empty cell.
  bool Empty() const { return (_place & EmptyFlag) != 0; }
  bool Water() const { return (_place & WaterFlag) != 0; }
  int CellX() const { return static_cast<int>(_place & CoordinateMask); }
  int CellY() const { return static_cast<int>(_place >> CoordinateBits & CoordinateMask); }
  // Lower-left corner in normalised texture coordinates.
  float X() const { return static_cast<float>(CellX()) * Width; }
  float Y() const { return static_cast<float>(CellY()) * Height; }
  // The four corners: (x, y), (x, y + Height), (x + Width, y + Height), (x + Width, y).
  std::array<engine::Vector2, 4> Corners() const;

 private:
  // Cell coordinates stay below 32768 (SandWorldPro limits the grid), so a quad packs into 8 bytes.
  static constexpr int CoordinateBits = 15;
  static constexpr uint32_t CoordinateMask = (1U << CoordinateBits) - 1;

  // As engine::Color32::FromColor, without its branches.
  static uint8_t Byte(float v) { return static_cast<uint8_t>(std::min(std::max(v, 0.0F), 1.0F) * 255.0F + 0.5F); }

  uint32_t _place = 0;
  engine::Color32 _color = KeyPixel;
};

// The quads queued for painting, in order; a cell may be queued more than once, and its latest
// quad is painted last. The render pass writes into reserved room through a plain pointer.
class QuadQueue {
 public:
  QuadQueue() = default;
  QuadQueue(const QuadQueue&) = delete;
  QuadQueue& operator=(const QuadQueue&) = delete;
  ~QuadQueue();

  // Makes room for count more quads and returns where the next one goes; Commit ends the writing.
  QuadData* Reserve(size_t count) {
    if (_size + count > _capacity) Grow(_size + count);
    return _items + _size;
  }
  void Commit(QuadData* end) { _size = static_cast<size_t>(end - _items); }
  void PushBack(QuadData quad) {
    *Reserve(1) = quad;
    ++_size;
  }
  void Clear() { _size = 0; }

  size_t Size() const { return _size; }
  bool Empty() const { return _size == 0; }
  const QuadData* begin() const { return _items; }
  const QuadData* end() const { return _items + _size; }

 private:
  void Grow(size_t needed);

  // In large pages once it is big (a busy tick of a large grid queues megabytes).
  QuadData* _items = nullptr;
  size_t _size = 0;
  size_t _capacity = 0;
};

}  // namespace game
