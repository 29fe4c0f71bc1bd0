// Start-up: the platform, the scene and its services, the first screen, and the frame loop.
#pragma once

#include <chrono>

#include "app/command_line.h"

namespace app {

class SandcatApp {
 public:
  // started: when the process began, for the start-up time in the report.
  explicit SandcatApp(std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now())
      : _started(started) {}
  // Returns the process exit code.
  int Run(const CommandLine& line);

 private:
  std::chrono::steady_clock::time_point _started;
};

}  // namespace app
