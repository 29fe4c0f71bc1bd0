/*
 * Runs the game as a child process and turns the files it leaves behind into a RunOutcome. Play
 * prepares a fresh folder with settings and script, builds a shell command, waits for it to end,
 * and reads the report and, for a completed level, the analytics log. Both must be read before the
 * folder is deleted at the end. As each call has its own folder, several threads can play at once.
 */
#include "game_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

#include "game/tools/tool_type.h"
#include "game/tutorials/tutorial_data.h"

namespace level_check {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A missing or malformed file gives a discarded value and no exception, so callers test
// is_object().
Json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return Json::parse(in, nullptr, false);
}

// The time the analytics event of the completion reports, or -1.
int TimeTaken(const fs::path& analytics) {
  // The log holds one JSON object per line. Lines that do not parse are skipped, and a missing
  // file simply has no lines, which ends in -1.
  std::ifstream in(analytics);
  std::string line;
  while (std::getline(in, line)) {
    Json event = Json::parse(line, nullptr, false);
    if (!event.is_object() || event.value("event", "") != "LevelComplete") continue;
    for (const Json& p : event["parameters"])
      if (p.value("name", "") == "TimeTaken" && p["value"].is_number_integer()) return p["value"].get<int>();
  }
  return -1;
}

// The process id keeps programs sharing `work` apart, and the atomic counter does the same for
// threads within one. Anything left under the same name by an earlier process is removed first.
fs::path FreshFolder(const fs::path& work) {
  static std::atomic<long> next{0};
  fs::path dir = work / ("run_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A player who has seen every tool's tutorial: a clip opening at the level's start would hold the
// solution's first actions back.
void WriteTutorialsSeen(const fs::path& settings) {
  fs::create_directories(settings);
  Json values = Json::object();
  for (game::ToolType type : game::AllToolTypes)
    values[game::TutorialData::Key(type)] = {{"type", "int"}, {"value", 1}};
  std::ofstream(settings / "settings.json") << Json{{"version", 1}, {"values", values}}.dump();
}

}  // namespace

RunOutcome Play(const GameRun& run, const fs::path& work) {
  fs::path dir = FreshFolder(work);
  WriteTutorialsSeen(dir / "settings");
  fs::path script = dir / "script.json";
  // The temporary stream closes at the end of the statement, so the script is completely written
  // before the game starts.
  std::ofstream(script) << run.script.dump();
  fs::path report = dir / "report.json";
  std::string command = std::string(SANDCAT_BINARY) + " --headless --lockstep --settings '" + (dir / "settings").string() +
                        "' --level " + std::to_string(run.level) + " --replay '" + script.string() + "' --report '" +
                        report.string() + "'";
  if (run.frames) command += " --frames " + std::to_string(*run.frames);
  if (!run.size.empty()) command += " --size " + run.size;
  for (const auto& [frame, path] : run.shots) command += " --screenshot '" + std::to_string(frame) + ":" + path.string() + "'";
  // The order matters: standard output is sent to the file first, and errors then follow it there.
  command += " > '" + (dir / "out.txt").string() + "' 2>&1";

  RunOutcome outcome;
  int status = std::system(command.c_str());
  Json r = ReadJson(report);
  // Stricter than the fields below, which are filled from any readable report, even when the game
  // exited with an error code.
  outcome.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.is_object();
  if (r.is_object()) {
    outcome.loaded = r.contains("levelId") && r["levelId"] == run.level && !(r.contains("level") && r["level"].is_null());
    outcome.completed = r.value("completed", false);
    // A report without missions yields null here, so both flags keep their default of false.
    if (r["missions"].is_object()) {
      outcome.time = r["missions"].value("time", false);
      outcome.challenge = r["missions"].value("challenge", false);
    }
    for (const Json& e : r["errors"])
      if (e.is_string()) outcome.errors.push_back(e.get<std::string>());
  }
  if (outcome.completed) outcome.timeTaken = TimeTaken(dir / "settings" / "analytics.jsonl");
  fs::remove_all(dir);
  return outcome;
}

}  // namespace level_check
