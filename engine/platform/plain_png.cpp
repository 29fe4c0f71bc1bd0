#include "engine/platform/plain_png.h"

#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t ReadBigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

struct Header {
  int width = 0;
  int height = 0;
  int channels = 0;  // bytes a pixel
};

// Channels of the plain colour types: grey, RGB, grey and alpha, RGBA; 0 for any other.
int ChannelsOf(int colourType) {
  switch (colourType) {
    case 0:
      return 1;
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 0;
  }
}

// The header and every image data chunk joined, or false for anything but a plain PNG.
bool ReadChunks(std::string_view file, Header& header, std::vector<unsigned char>& compressed) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  size_t size = file.size();
  if (size < Signature.size() || std::memcmp(bytes, Signature.data(), Signature.size()) != 0) return false;
  size_t at = Signature.size();
  bool sawHeader = false;
  while (at + 12 <= size) {
    uint32_t length = ReadBigEndian(bytes + at);
    const unsigned char* type = bytes + at + 4;
    const unsigned char* data = bytes + at + 8;
    if (length > size - at - 12) return false;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13) return false;
      uint32_t width = ReadBigEndian(data);
      uint32_t height = ReadBigEndian(data + 4);
      int channels = data[8] == 8 ? ChannelsOf(data[9]) : 0;
      // Compression, filter method and interlacing: only the one plain form of each.
      if (channels == 0 || data[10] != 0 || data[11] != 0 || data[12] != 0) return false;
      if (width == 0 || height == 0 || width > (1U << 15) || height > (1U << 15)) return false;
      header = {static_cast<int>(width), static_cast<int>(height), channels};
      sawHeader = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      if (!sawHeader) return false;
      compressed.insert(compressed.end(), data, data + length);
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      return false;  // a colour key turns colours transparent: stb_image's to apply
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return sawHeader && !compressed.empty();
    }
    at += size_t{length} + 12;
  }
  return false;
}

uint8_t Paeth(int left, int up, int upLeft) {
  int estimate = left + up - upLeft;
  int toLeft = std::abs(estimate - left);
  int toUp = std::abs(estimate - up);
  int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes one row's filter in place; `previous` is the row above, already undone (zeros above the
// first). False for a filter type PNG does not have.
bool Unfilter(int filter, uint8_t* row, const uint8_t* previous, size_t length, size_t stride) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      for (size_t i = stride; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - stride]);
      return true;
    case 2:
      for (size_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + previous[i]);
      return true;
    case 3:
      for (size_t i = 0; i < stride; ++i) row[i] = static_cast<uint8_t>(row[i] + (previous[i] >> 1));
      for (size_t i = stride; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - stride] + previous[i]) >> 1));
      return true;
    case 4:
      for (size_t i = 0; i < stride; ++i) row[i] = static_cast<uint8_t>(row[i] + previous[i]);
      for (size_t i = stride; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - stride], previous[i], previous[i - stride]));
      return true;
    default:
      return false;
  }
}

void ToRgba(const uint8_t* row, int width, int channels, Color32* out) {
  for (int x = 0; x < width; ++x, row += channels) {
    switch (channels) {
      case 1:
        out[x] = {row[0], row[0], row[0], 255};
        break;
      case 2:
        out[x] = {row[0], row[0], row[0], row[1]};
        break;
      case 3:
        out[x] = {row[0], row[1], row[2], 255};
        break;
      default:
        out[x] = {row[0], row[1], row[2], row[3]};
        break;
    }
  }
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* Decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  return decompressor.get();
}

}  // namespace

std::optional<Image> DecodePlainPng(std::string_view file) {
  Header header;
  std::vector<unsigned char> compressed;
  if (!ReadChunks(file, header, compressed)) return std::nullopt;
  size_t rowBytes = static_cast<size_t>(header.width) * header.channels;
  // Kept from one picture to the next: fresh pages for a backdrop's rows cost more than inflating.
  thread_local std::vector<uint8_t> filtered;
  filtered.resize((rowBytes + 1) * header.height);
  libdeflate_decompressor* decompressor = Decompressor();
  if (decompressor == nullptr) return std::nullopt;
  // Exactly the rows the header promises, no byte more or less.
  if (libdeflate_zlib_decompress(decompressor, compressed.data(), compressed.size(), filtered.data(),
                                 filtered.size(), nullptr) != LIBDEFLATE_SUCCESS)
    return std::nullopt;
  Image image(header.width, header.height);
  std::vector<uint8_t> zeros(rowBytes, 0);
  const uint8_t* previous = zeros.data();
  for (int y = 0; y < header.height; ++y) {
    uint8_t* line = filtered.data() + static_cast<size_t>(y) * (rowBytes + 1);
    uint8_t* row = line + 1;
    if (!Unfilter(line[0], row, previous, rowBytes, static_cast<size_t>(header.channels))) return std::nullopt;
    ToRgba(row, header.width, header.channels, &image.At(0, y));
    previous = row;
  }
  return image;
}

}  // namespace engine
