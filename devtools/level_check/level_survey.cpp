/*
 * Judges a level by playing it many times over and collecting the results in one LevelFindings.
 * Survey reads the level's data and opens it once; if that works, it plays the stored solution
 * with its variants, takes the pictures and tries random play. The order counts: the pictures
 * depend on whether the solution completed, and random play on the tools read at the start.
 * Batches of runs share a few threads and count successes in atomics, which are copied into the
 * findings once the threads have joined.
 */
#include "level_survey.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "game/scripting/solution_variants.h"
#include "game_run.h"

namespace level_check {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path LevelsFolder = fs::path(SANDCAT_CONTENT_DIR) / "levels";
// Shots are taken small: the sheet shrinks them further.
const char* ShotSize = "640x360";
// Also the lower end of the search in CompletionFrame, which takes the level as not yet completed
// at this frame.
constexpr long long StartShotFrame = 38;

Json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return Json::parse(in, nullptr, false);
}

// Runs task(0) .. task(count - 1) on up to `jobs` threads.
void ParallelFor(int count, int jobs, const std::function<void(int)>& task) {
  // Threads draw the next index from this shared counter, so each task runs exactly once and a
  // quick thread simply takes more. At least one thread starts, even for a count or job limit of
  // zero. The task must bear being called from several threads, and an exception leaving it would
  // end the program.
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int j = 0; j < std::max(1, std::min(jobs, count)); ++j)
    threads.emplace_back([&] {
      for (int i = next++; i < count; i = next++) task(i);
    });
  for (std::thread& t : threads) t.join();
}

GameRun RunOf(int id, const Json& script, std::optional<long long> frames = std::nullopt) {
  GameRun run;
  run.level = id;
  run.script = script;
  run.frames = frames;
  return run;
}

// Only missions claimed as true are demanded: with {"time": true} a run must complete within the
// time, while its challenge result is ignored.
bool MeetsClaims(const RunOutcome& run, const Json& claims) {
  if (!run.completed) return false;
  if (claims.value("time", false) && !run.time) return false;
  if (claims.value("challenge", false) && !run.challenge) return false;
  return true;
}

// The frame the script's last action or wait ends in.
long long ScriptEnd(const Json& script) {
  // Takes the latest end over all actions, whatever their order. A wait adds its frames or,
  // without those, its seconds at 30 frames each: frame 100 with a wait of 2.5 seconds ends at
  // 175.
  long long end = 0;
  for (const Json& a : script["actions"]) {
    long long frame = a.value("frame", 0LL);
    if (a.contains("wait")) {
      const Json& w = a["wait"];
      frame += w.contains("frames") ? w["frames"].get<long long>() : static_cast<long long>(w.value("seconds", 0.0) * 30.0);
    }
    end = std::max(end, frame);
  }
  return end;
}

// A picture that cannot be loaded becomes an empty image, which the contact sheet shows as a plain
// square.
engine::Image LoadShot(const fs::path& path) {
  try {
    return engine::Image::LoadPng(path.string());
  } catch (const std::exception&) {
    return {};
  }
}

void ReadLevelFile(LevelFindings& f, const Json& entry) {
  // A level may teach one tool or several (the eraser comes with the first sand).
  const Json teaches = entry.value("Teaches", Json());
  if (teaches.is_string()) f.teaches = teaches.get<std::string>();
  for (const Json& t : teaches.is_array() ? teaches : Json::array())
    if (t.is_string()) f.teaches += (f.teaches.empty() ? "" : ", ") + t.get<std::string>();
  const Json& missions = entry["Missions"];
  f.timeLimit = missions.value("TimeRequired", 0);
  f.challenge = missions.value("ChallengeType", "");
  // Appends the limits to the name, so a limit of 3 uses for Water reads "ToolsUsage Water<=3".
  if (f.challenge == "ToolsUsage")
    for (const Json& t : missions["ChallengeToolsUsage"])
      f.challenge += " " + t.value("ToolType", "?") + "<=" + std::to_string(t.value("Uses", 0));
  // When the level file is unreadable, the name and tools stay empty, but the mission data from
  // the entry is already stored.
  Json level = ReadJson(LevelsFolder / entry.value("LevelReference", ""));
  if (!level.is_object()) return;
  f.name = level.value("name", "");
  for (const Json& t : level["tools"]) f.tools.push_back({t.value("ToolType", "?"), t.value("Uses", 0)});
}

void CheckSolution(LevelFindings& f, const Json& solution, const SurveyOptions& options) {
  f.claims = solution["missions"];
  RunOutcome run = Play(RunOf(f.id, solution), options.work);
  f.solutionCompletes = run.completed;
  f.solutionMeetsClaims = MeetsClaims(run, f.claims);
  f.solutionSeconds = run.timeTaken;
  f.variants = game::SolutionVariants::Count;
  std::atomic<int> passed{0};
  ParallelFor(f.variants, options.jobs, [&](int v) {
    // The seed is made from the level's id and a number counted from 1, and a variant must meet
    // the same claims as the solution itself.
    Json variant = game::SolutionVariants::Make(solution, game::SolutionVariants::Seed(f.id, v + 1));
    if (MeetsClaims(Play(RunOf(f.id, variant), options.work), f.claims)) ++passed;
  });
  f.variantsPassed = passed;
}

// The first frame at which the solution has completed the level, found by halving.
long long CompletionFrame(int id, const Json& solution, const SurveyOptions& options) {
  long long low = StartShotFrame;
  long long high = ScriptEnd(solution);
  // Each step plays the level from the beginning and stops at `mid`, so a gap of 1024 frames costs
  // ten runs. Halving relies on a completed level staying completed in longer runs. `high` starts
  // at the script's end without being played, so the caller first makes sure that the solution
  // completes.
  while (high - low > 1) {
    long long mid = (low + high) / 2;
    if (Play(RunOf(id, solution, mid), options.work).completed) high = mid;
    else low = mid;
  }
  return high;
}

void TakeShots(LevelFindings& f, const Json& solution, const SurveyOptions& options) {
  // A solution that fails is pictured at its script's end instead, showing how far it got.
  long long end = f.solutionCompletes ? CompletionFrame(f.id, solution, options) : ScriptEnd(solution);
  // The pictures lie in `work` itself, as Play deletes its own run folder before returning; the id
  // keeps levels apart.
  fs::path start = options.work / ("start_" + std::to_string(f.id) + ".png");
  fs::path last = options.work / ("end_" + std::to_string(f.id) + ".png");
  // One frame more than `end`, so that the run still includes the frame of the last picture.
  GameRun run = RunOf(f.id, solution, end + 1);
  run.shots = {{StartShotFrame, start}, {end, last}};
  run.size = ShotSize;
  Play(run, options.work);
  f.startShot = LoadShot(start);
  f.endShot = LoadShot(last);
  fs::remove(start);
  fs::remove(last);
}

void CheckRandomPlay(LevelFindings& f, const SurveyOptions& options) {
  f.startAloneCompletes = Play(RunOf(f.id, StartAlone()), options.work).completed;
  std::atomic<int> wins{0};
  f.randomPlays = options.randomPlays;
  // Each play has a fixed seed, so a result can be repeated: level 12, play 7 uses 1200007. Seeds
  // of different levels stay distinct up to 100,000 plays per level.
  ParallelFor(options.randomPlays, options.jobs, [&](int i) {
    if (Play(RunOf(f.id, RandomPlay(f.tools, static_cast<uint64_t>(f.id) * 100000U + static_cast<uint64_t>(i))), options.work).completed)
      ++wins;
  });
  f.randomWins = wins;
}

}  // namespace

// Every condition must hold, so a single failed variant or a win by merely starting the simulation
// is enough to reject the level.
bool LevelFindings::Sound() const {
  return loads && solutionMeetsClaims && variantsPassed == variants && !startAloneCompletes && !TooEasy() &&
         FairTimeLimit();
}

LevelFindings Survey(int id, const Json& entry, const SurveyOptions& options) {
  LevelFindings f;
  f.id = id;
  ReadLevelFile(f, entry);
  // A script with a single one-frame wait at frame 40 just opens the level and lets it run
  // briefly. Any error in the report counts as a failure to load.
  RunOutcome opened = Play(RunOf(id, Json{{"actions", Json::array({{{"frame", 40}, {"wait", {{"frames", 1}}}}})}}), options.work);
  f.loads = opened.loaded && opened.errors.empty();
  if (!opened.errors.empty()) f.loadError = opened.errors.front();
  if (!f.loads) return f;
  std::string file = entry.value("LevelReference", "");
  // Drops the five characters of ".json", so "a.json" leads to "a.solution.json" beside it.
  // Without a readable solution the checks that need one are skipped, but random play still runs.
  Json solution = ReadJson(LevelsFolder / (file.substr(0, file.size() - 5) + ".solution.json"));
  if (solution.is_object()) {
    CheckSolution(f, solution, options);
    if (options.shots) TakeShots(f, solution, options);
  }
  CheckRandomPlay(f, options);
  return f;
}

}  // namespace level_check
