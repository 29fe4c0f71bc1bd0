// Records one tool's tutorial clip from the game itself: its scene runs headless in lockstep, in
// recorder mode, played by its recipe's script with the hand following the finger, and every
// second frame from the recipe's first one is written as <out>/frame_<n>.png at the clip's size.
// The same recipe always gives the same frames. A run that logs an error writes no clip.
//
//   sandcat_tutorial_recorder TOOL OUT_FOLDER [--quiet]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/command_line.h"
#include "app/sandcat_app.h"
#include "app/tutorial_recipe.h"
#include "engine/core/log.h"
#include "game/tutorials/tutorial_data.h"

namespace {

namespace fs = std::filesystem;

app::CommandLine RecordingLine(const app::TutorialRecipe& recipe, const fs::path& frames, const fs::path& work) {
  app::CommandLine line;
  line.headless = true;
  line.lockstep = true;
  line.recordTutorial = game::ToolTypeName(recipe.tool);
  line.replayFile = recipe.path;
  line.width = game::TutorialClips::Width;
  line.height = game::TutorialClips::Height;
  line.frames = recipe.LastRunFrame() + 1;
  line.settingsFolder = (work / "settings").string();
  line.reportFile = (work / "report.json").string();
  for (long long i = 0; i < recipe.clipFrames; ++i)
    line.screenshots[recipe.firstFrame + i * app::TutorialRecipe::RunFramesPerClipFrame].push_back(
        (frames / ("frame_" + std::to_string(i) + ".png")).string());
  return line;
}

std::string LoggedErrors(const fs::path& report) {
  std::ifstream in(report);
  nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  if (!r.is_object() || !r["errors"].is_array()) return "the run wrote no report";
  std::string errors;
  for (const auto& error : r["errors"]) errors += "\n  " + error.get<std::string>();
  return errors;
}

int Record(const std::string& toolName, const fs::path& out, bool quiet) {
  // The run's own lines stay in its log; errors reach the build through the report.
  engine::Log::SetQuiet(quiet);
  game::ToolType tool = app::TutorialRecipe::ToolFromName(toolName);
  app::TutorialRecipe recipe = app::TutorialRecipe::Load(tool, app::TutorialRecipe::PathOf(tool));
  // Frames go to a fresh folder beside the clip and replace it only when the run was clean.
  fs::path work = out.string() + ".recording";
  fs::path frames = work / "frames";
  fs::remove_all(work);
  fs::create_directories(frames);
  int code = app::SandcatApp().Run(RecordingLine(recipe, frames, work));
  std::string errors = LoggedErrors(work / "report.json");
  if (code != 0 || !errors.empty()) {
    std::fprintf(stderr, "sandcat_tutorial_recorder: %s: the run failed%s\n", recipe.path.c_str(), errors.c_str());
    return 1;
  }
  fs::remove_all(out);
  fs::rename(frames, out);
  fs::remove_all(work);
  if (!quiet) std::printf("%s: %lld frames\n", out.c_str(), recipe.clipFrames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: sandcat_tutorial_recorder TOOL OUT_FOLDER [--quiet]\n", stderr);
    return 2;
  }
  try {
    return Record(argv[1], argv[2], argc > 3 && std::string(argv[3]) == "--quiet");
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "sandcat_tutorial_recorder: %s\n", ex.what());
    return 1;
  }
}
