// Helpers for the progress, experience and missions tests: a levels list built in code, a fresh
// settings folder per test, the lines of a file, and the log lines written meanwhile.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/level/progress/level_entries.h"
#include "tests/game/log_lines.h"

namespace game::progress_testing {

class TestLevels : public LevelEntries {
 public:
  // Levels 0 .. count - 1 of World1.
  explicit TestLevels(int count) {
    for (int i = 0; i < count; ++i) entries.push_back(LevelEntry{WorldType::World1, i});
  }

  int Count() const override { return static_cast<int>(entries.size()); }
  std::optional<LevelEntry> Entry(int index) const override { return entries[static_cast<size_t>(index)]; }

  std::vector<std::optional<LevelEntry>> entries;
};

// A folder of its own per test and process (ctest runs cases side by side), removed afterwards.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix)
      : path(std::filesystem::temp_directory_path() /
             (prefix + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
              std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return (path / name).string(); }

  std::filesystem::path path;
};

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

using game::testing::LogLines;

}  // namespace game::progress_testing
