// sandcat_level_check [--plays N] [--jobs N] [--level N]... [--sheet FILE] [--no-sheet]
//
// Plays every level of content/levels/levels.json through the real game and prints, per level:
// whether its file loads; whether its solution and the solution's variants complete it with the
// missions the solution claims; that Start without a tool never completes it; the share of random
// plays that complete it (more than one in five is too easy, except for a level that teaches a
// tool); and the solution's time against the time limit. It writes a contact sheet of each
// level's start and solved end (level_check_sheet.png unless told). Exits 1 when a level fails a
// check.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "contact_sheet.h"
#include "level_survey.h"

namespace {

namespace fs = std::filesystem;
using level_check::LevelFindings;

struct Options {
  level_check::SurveyOptions survey;
  std::vector<int> levels;
  std::string sheet = "level_check_sheet.png";
};

int NumberAfter(int& i, int argc, char** argv) {
  if (i + 1 >= argc) throw std::runtime_error(std::string(argv[i]) + " needs a number");
  std::string text = argv[++i];
  size_t used = 0;
  int value = std::stoi(text, &used);
  if (used != text.size() || value < 0) throw std::runtime_error(std::string(argv[i - 1]) + " needs a number, not " + text);
  return value;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--plays") o.survey.randomPlays = NumberAfter(i, argc, argv);
    else if (arg == "--jobs") o.survey.jobs = std::max(1, NumberAfter(i, argc, argv));
    else if (arg == "--level") o.levels.push_back(NumberAfter(i, argc, argv));
    else if (arg == "--sheet" && i + 1 < argc) o.sheet = argv[++i];
    else if (arg == "--no-sheet") o.sheet.clear();
    else throw std::runtime_error("unknown argument " + arg);
  }
  o.survey.shots = !o.sheet.empty();
  return o;
}

std::string Tools(const LevelFindings& f) {
  std::string text;
  for (const auto& t : f.tools) text += (text.empty() ? "" : ", ") + t.type + " " + std::to_string(t.uses);
  return text;
}

const char* Mark(bool ok) { return ok ? "yes" : "NO"; }

void PrintHeader() {
  std::printf("| level | name | tools | challenge | loads | solution | variants | Start alone | random wins | time / limit | verdict |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
}

void PrintRow(const LevelFindings& f) {
  std::string random = std::to_string(f.randomWins) + "/" + std::to_string(f.randomPlays) + " (" +
                       std::to_string(static_cast<int>(f.RandomShare() * 100.0 + 0.5)) + "%)";
  if (!f.teaches.empty()) random += ", teaches " + f.teaches;
  std::string solution = !f.loads ? "-" : f.solutionMeetsClaims ? "yes" : f.solutionCompletes ? "MISSIONS" : "NO";
  std::string verdict = f.Sound() ? "ok" : "";
  if (!f.loads) verdict += "DOES NOT LOAD: " + f.loadError + " ";
  if (f.loads && f.variantsPassed < f.variants) verdict += "VARIANTS FAIL ";
  if (f.startAloneCompletes) verdict += "START ALONE WINS ";
  if (f.TooEasy()) verdict += "TOO EASY ";
  if (f.loads && !f.FairTimeLimit()) verdict += "TIME LIMIT ";
  std::printf("| %d | %s | %s | %s | %s | %s | %d/%d | %s | %s | %d s / %d s | %s |\n", f.id, f.name.c_str(), Tools(f).c_str(),
              f.challenge.c_str(), Mark(f.loads), solution.c_str(), f.variantsPassed, f.variants,
              f.startAloneCompletes ? "COMPLETES" : "never completes", random.c_str(), f.solutionSeconds, f.timeLimit,
              verdict.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "sandcat_level_check: " << e.what() << "\n";
    return 2;
  }
  fs::path listPath = fs::path(SANDCAT_CONTENT_DIR) / "levels" / "levels.json";
  std::ifstream in(listPath);
  nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  if (!list.is_object() || !list["Levels"].is_array()) {
    std::cerr << listPath.string() << ": not a level list with \"Levels\"\n";
    return 2;
  }
  int count = static_cast<int>(list["Levels"].size());
  if (options.levels.empty())
    for (int id = 0; id < count; ++id) options.levels.push_back(id);
  options.survey.work = fs::temp_directory_path() / ("sandcat_level_check_" + std::to_string(::getpid()));
  fs::create_directories(options.survey.work);

  PrintHeader();
  level_check::ContactSheet sheet;
  bool sound = true;
  for (int id : options.levels) {
    if (id >= count) {
      std::cerr << listPath.string() << " has no level " << id << "\n";
      sound = false;
      continue;
    }
    LevelFindings f = level_check::Survey(id, list["Levels"][id], options.survey);
    PrintRow(f);
    sound = sound && f.Sound();
    sheet.Add(id, f.startShot, f.endShot);
  }
  fs::remove_all(options.survey.work);
  if (!options.sheet.empty()) {
    if (!sheet.Save(options.sheet)) return 2;
    std::printf("\ncontact sheet: %s\n", options.sheet.c_str());
  }
  return sound ? 0 : 1;
}
