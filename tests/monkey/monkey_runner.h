// Runs the real game on a random script (app/monkey_script.h) from one of its first screens and
// says whether it survived: the ./test monkey and scripts/monkey share it.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/monkey_script.h"
#include "engine/storage/settings_format.h"
#include "game/level/loading/levels_list.h"

namespace monkey {

namespace fs = std::filesystem;

// The levels of the list, which the level starts and the seeded progress cover.
inline int LevelCount() {
  static const int count = game::LevelsList::LoadFile(game::LevelsList::DefaultPath()).Count();
  return count;
}

struct Start {
  std::string name;
  std::string arguments;
  // A player well into the game, with every level open, rather than a first start.
  bool progress = false;
};

// Where a run begins; taps carry it on to the screens behind (the map's popups, a level's
// missions popup, whatever a screen opens).
inline std::vector<Start> Starts() {
  const int levels = LevelCount();
  std::vector<Start> starts{{"title", ""},
                            {"map", "--screen map"},
                            {"title, well into the game", "", true},
                            {"map, well into the game", "--screen map", true},
                            {"sandbox", "--sandbox"}};
  for (int level = 0; level < levels; ++level)
    starts.push_back({"level " + std::to_string(level), "--level " + std::to_string(level)});
  return starts;
}

// Far longer than any run takes, even under the sanitizers.
constexpr int HangSeconds = 600;

struct Result {
  bool survived = false;
  std::string script;
  std::string command;
  std::string output;
  long long frames = 0;
};

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The run's files go to `folder`, which it makes; a run that survived removes them.
// Every level but the last two completed with all their stars: enough for every level to open.
inline void WriteProgress(const fs::path& settingsFolder, int levels) {
  engine::SettingValues values;
  for (int level = 0; level + 2 < levels; ++level) {
    std::string key = "0_" + std::to_string(level);
    values[key] = 2;
    values[key + "_time"] = 1;
    values[key + "_challenge"] = 1;
  }
  fs::create_directories(settingsFolder);
  std::ofstream(settingsFolder / "settings.json") << engine::FormatSettings(values);
}

inline Result Run(const std::string& game, const Start& start, uint64_t seed, int events, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (start.progress) WriteProgress(folder / "settings", LevelCount());
  Result result;
  result.script = (folder / ("monkey_" + std::to_string(seed) + ".json")).string();
  std::ofstream(result.script) << app::MonkeyScript({seed, events});
  fs::path report = folder / "report.json";
  result.command = game + " --headless --lockstep --settings " + (folder / "settings").string() + " " +
                   start.arguments + " --replay " + result.script + " --report " + report.string();
  // A game that hangs is as much a finding as one that crashes.
  int status = std::system(("timeout -s KILL " + std::to_string(HangSeconds) + " " + result.command + " > " +
                            (folder / "out.txt").string() + " 2>&1")
                               .c_str());
  result.output = ReadAll(folder / "out.txt");
  nlohmann::json written = nlohmann::json::parse(ReadAll(report), nullptr, false);
  result.survived = WIFEXITED(status) && WEXITSTATUS(status) == 0 && written.is_object();
  if (written.is_object() && written.contains("frames")) result.frames = written["frames"].get<long long>();
  if (result.survived) fs::remove_all(folder);
  return result;
}

}  // namespace monkey
