// Entry point: reads the command line and runs the game.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/sandcat_app.h"

int main(int argc, char** argv) {
  // Taken before anything else, so the start-up time in the report includes parsing.
  auto started = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  app::CommandLine line;
  try {
    line = app::ParseCommandLine(args);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "sandcat: %s\n", ex.what());
    // Exit code 2 means a bad command line; 1 means the run itself failed.
    return 2;
  }
  // Checked after parsing, so a bad option beside --help still ends in the error above.
  if (line.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  try {
    return app::SandcatApp(started).Run(line);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "sandcat: %s\n", ex.what());
    return 1;
  }
}
