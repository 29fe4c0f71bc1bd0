// One run of the real game on a level with an action script, headless and in lockstep, and what
// its report and its analytics say about the level afterwards.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace level_check {

struct GameRun {
  int level = 0;
  nlohmann::json script;
  // Stop after this many frames; without it the run lasts as long as the script.
  std::optional<long long> frames;
  // Screenshots to take: frame and file.
  std::vector<std::pair<long long, std::filesystem::path>> shots;
  // The window's size, in pixels; the game's default without it.
  std::string size;
};

struct RunOutcome {
  // The game ran and wrote its report.
  bool ran = false;
  // The level was opened (a broken level file leaves "level" null).
  bool loaded = false;
  bool completed = false;
  bool time = false;
  bool challenge = false;
  // The mission timer at completion, whole seconds; -1 when the level was not completed.
  int timeTaken = -1;
  std::vector<std::string> errors;
};

// Runs the game in a folder of its own under `work`, removed afterwards.
RunOutcome Play(const GameRun& run, const std::filesystem::path& work);

}  // namespace level_check
