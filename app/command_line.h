// The sandcat command line, as documented in the README.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Bounds of the numbers the command line takes; larger ones are refused, never wrapped.
constexpr long long MaxLevelId = 9999;
constexpr long long MaxScreenSide = 16384;

struct CommandLine {
  bool headless = false;
  bool lockstep = false;
  bool demo = false;
  bool sandbox = false;
  // The debug panel open from the start.
  bool debug = false;
  // The level to open directly; none opens the title screen.
  std::optional<int> level;
  // The flow's first screen when no level is given: "title" or "map".
  std::string screen = "title";
  // The tool whose tutorial scene opens in recorder mode (authoring and recording its clip).
  std::optional<std::string> recordTutorial;
  // Locale codes of the interface gallery; empty when it is not asked for.
  std::vector<std::string> gallery;
  bool help = false;
  long long frames = -1;
  std::map<long long, std::vector<std::string>> screenshots;
  std::optional<std::string> settingsFolder;
  // Another content folder to read levels, strings, themes and the map from.
  std::optional<std::string> contentFolder;
  std::optional<std::string> replayFile;
  std::optional<std::string> reportFile;
  std::string outFolder = "out/demo";
  int width = 1280;
  int height = 592;
};

// Throws std::invalid_argument with a message fit to show the user.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string Usage();

}  // namespace app
