/*
 * Keeps copies of decoded pictures by path, each with the stamp its file had. A caller takes the
 * stamp before decoding, asks Find, and on a miss decodes and calls Store. One mutex guards
 * entries, order and byte count, which must change together.
 */
#include "engine/platform/picture_cache.h"

#include <algorithm>

namespace engine {
namespace {

size_t BytesOf(const Image& image) { return image.Pixels().size() * sizeof(Color32); }

}  // namespace

PictureCache& PictureCache::Shared() {
  static PictureCache cache;
  return cache;
}

std::optional<PictureCache::Stamp> PictureCache::StampOf(const std::string& path) {
  std::error_code error;
  Stamp stamp;
  stamp.size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  stamp.written = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return stamp;
}

std::optional<Image> PictureCache::Find(const std::string& path, const Stamp& stamp) {
  std::lock_guard lock(_mutex);
  auto it = _entries.find(path);
  // A stale entry stays until Store replaces it or it is evicted.
  if (it == _entries.end() || !(it->second.stamp == stamp)) return std::nullopt;
  return it->second.image;
}

void PictureCache::Store(const std::string& path, const Stamp& stamp, const Image& image) {
  // 256 x 256 is still kept, 257 x 256 is not; the 64-bit product cannot overflow.
  if (int64_t{image.Width()} * image.Height() > MaxPicturePixels) return;
  std::lock_guard lock(_mutex);
  auto it = _entries.find(path);
  if (it != _entries.end()) {
    // The old size must go before the image is overwritten; the path keeps its place in the order.
    _bytes -= BytesOf(it->second.image);
    it->second = {stamp, image};
  } else {
    _entries.emplace(path, Entry{stamp, image});
    _order.push_back(path);
  }
  _bytes += BytesOf(image);
  EvictTo(MaxBytes);
}

// The caller holds the mutex, which is not recursive. Oldest first stored goes first, however
// recently found.
void PictureCache::EvictTo(size_t bytes) {
  while (_bytes > bytes && !_order.empty()) {
    auto it = _entries.find(_order.front());
    _order.pop_front();
    if (it == _entries.end()) continue;
    _bytes -= BytesOf(it->second.image);
    _entries.erase(it);
  }
}

void PictureCache::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
  _order.clear();
  _bytes = 0;
}

size_t PictureCache::Bytes() const {
  std::lock_guard lock(_mutex);
  return _bytes;
}

}  // namespace engine
