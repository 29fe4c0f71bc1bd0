// One picture of every level for review: its start and its solved end side by side, numbered,
// four levels to a row.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/image.h"

namespace level_check {

class ContactSheet {
 public:
  static constexpr int PairsPerRow = 4;
  // Each shot is shrunk to this size.
  static constexpr int ShotWidth = 320;
  static constexpr int ShotHeight = 180;

  // A missing shot (the level did not load, or was never solved) stays a dark grey square.
  void Add(int level, const engine::Image& start, const engine::Image& end);
  bool Save(const std::string& path) const;

 private:
  struct Entry {
    int level;
    engine::Image start;
    engine::Image end;
  };
  std::vector<Entry> _entries;
};

}  // namespace level_check
