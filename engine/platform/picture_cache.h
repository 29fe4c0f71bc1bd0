// Decoded small pictures by file, so the buttons, panels and cat parts that many screens load at
// start are decoded once. A file that changed on disk (size or time) is decoded again; big
// pictures (backdrops, landscapes) are each used once and are never kept.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/image.h"

namespace engine {

class PictureCache {
 public:
  static constexpr int64_t MaxPicturePixels = 256 * 256;
  static constexpr size_t MaxBytes = size_t{8} << 20;

  // The one cache of the process; pictures are decoded on worker threads too.
  static PictureCache& Shared();

  // What a file is on disk now, or nothing when it cannot be looked at (it is then not cached).
  struct Stamp {
    uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> StampOf(const std::string& path);

  std::optional<Image> Find(const std::string& path, const Stamp& stamp);
  void Store(const std::string& path, const Stamp& stamp, const Image& image);
  void Clear();
  size_t Bytes() const;

 private:
  struct Entry {
    Stamp stamp;
    Image image;
  };
  void EvictTo(size_t bytes);

  mutable std::mutex _mutex;
  std::map<std::string, Entry> _entries;
  std::deque<std::string> _order;  // oldest first
  size_t _bytes = 0;
};

}  // namespace engine
