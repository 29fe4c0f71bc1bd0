// Start-up: the platform, the scene and its services, the first screen, and the frame loop.
#pragma once

#include "app/command_line.h"

namespace app {

class SandcatApp {
 public:
  // Returns the process exit code.
  int Run(const CommandLine& line);
};

}  // namespace app
