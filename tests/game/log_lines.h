// Collects log lines as "info: ..." and "error: ..." while it lives, keeping standard error quiet.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game::testing {

class LogLines {
 public:
  LogLines() {
    engine::Log::SetQuiet(true);
    _id = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
      lines.push_back((level == engine::LogLevel::Error ? "error: " : "info: ") + line);
    });
  }
  ~LogLines() {
    engine::Log::RemoveListener(_id);
    engine::Log::SetQuiet(false);
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::string> lines;

 private:
  int _id = 0;
};

}  // namespace game::testing
