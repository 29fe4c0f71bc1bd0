// The per-cell state that the scan and the render pass read a whole row of at once, kept in planes
// of its own beside the cells (index y * W + x): a byte for the held kind, a byte for the dirty
// flag, and the held grain's colour as the texture stores it. A row of 64 cells is then one cache
// line of kinds, instead of 64 cells' worth of lines.
//
// Every plane ends in a few spare entries, so that a row's bytes can be read eight at a time past
// its last cell.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/sand/large_pages.h"

namespace game {

struct CellPlanes {
  // The flag and kind bytes are char8_t: a store through a character type may alias any object,
  // and would make the compiler reload every pointer of the rules after each flag write.
  using Byte = char8_t;
  static constexpr size_t Spare = 8;

  CellPlanes() = default;
  CellPlanes(size_t cells, Byte emptyKind, uint32_t emptyPixel)
      : kinds(cells + Spare, emptyKind), dirty(cells + Spare, Byte{1}), pixels(cells + Spare, emptyPixel) {}

  std::vector<Byte, LargePageAllocator<Byte>> kinds;
  std::vector<Byte, LargePageAllocator<Byte>> dirty;
  std::vector<uint32_t, LargePageAllocator<uint32_t>> pixels;
};

namespace planes {

// Bit i is set when bytes[i] differs from value, for i < count (at most 64); reads whole words, up
// to seven bytes past count.
inline uint64_t DifferentBits(const char8_t* bytes, int count, char8_t value) {
  constexpr uint64_t Low7 = 0x7f7f7f7f7f7f7f7fULL;
  constexpr uint64_t High = 0x8080808080808080ULL;
  // Gathers the top bit of each byte (byte k, as loaded on a little-endian machine) into bit k.
  constexpr uint64_t Gather = 0x0102040810204080ULL;
  static_assert(std::endian::native == std::endian::little, "the planes are read as little-endian words");
  uint64_t spread = 0x0101010101010101ULL * static_cast<uint8_t>(value);
  uint64_t bits = 0;
  for (int from = 0; from < count; from += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + from, sizeof word);
    word ^= spread;
    uint64_t nonZero = (((word & Low7) + Low7) | word) & High;
    bits |= ((nonZero >> 7) * Gather >> 56) << from;
  }
  return count == 64 ? bits : bits & ((uint64_t{1} << count) - 1);
}

// The lowest count bits in reverse order: bit i becomes bit count - 1 - i.
inline uint64_t ReverseBits(uint64_t bits, int count) {
  bits = (bits >> 1 & 0x5555555555555555ULL) | (bits & 0x5555555555555555ULL) << 1;
  bits = (bits >> 2 & 0x3333333333333333ULL) | (bits & 0x3333333333333333ULL) << 2;
  bits = (bits >> 4 & 0x0f0f0f0f0f0f0f0fULL) | (bits & 0x0f0f0f0f0f0f0f0fULL) << 4;
  bits = __builtin_bswap64(bits);
  return count == 0 ? 0 : bits >> (64 - count);
}

}  // namespace planes
}  // namespace game
