// Every level of the list is replayed with its recorded solution, in lockstep, by the real game:
// the level must complete, with every mission its solution claims. So must a few variants of each
// solution, its actions moved by a few frames and its points by a little, as a person repeats it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/tutorials_seen.h"
#include "game/scripting/solution_variants.h"

namespace {

namespace fs = std::filesystem;

const fs::path LevelsFolder = fs::path(SANDCAT_CONTENT_DIR) / "levels";

// With exceptions off, a missing or malformed file gives a discarded value, which is neither an
// object nor an array; LevelIds relies on that to return an empty list.
nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// A level's id is its index in the "Levels" array, and null entries are skipped without closing
// the gap: [a, null, b] gives 0 and 2.
std::vector<int> LevelIds() {
  std::vector<int> ids;
  nlohmann::json list = ReadJson(LevelsFolder / "levels.json");
  // The object check comes first because indexing a discarded value by key throws. An object
  // without "Levels" gains a null there, which is no array, so it ends here too.
  if (!list.is_object() || !list["Levels"].is_array()) return ids;
  for (size_t i = 0; i < list["Levels"].size(); ++i)
    if (!list["Levels"][i].is_null()) ids.push_back(static_cast<int>(i));
  return ids;
}

// Ids below ten get a leading zero: 7 gives level_07.solution.json, 12 gives
// level_12.solution.json.
std::string SolutionName(int id) {
  std::string name = id < 10 ? "level_0" : "level_";
  name += std::to_string(id);
  name += ".solution.json";
  return name;
}

// Plays the script on the level and checks the report against the missions the solution claims.
void ExpectCompleted(int id, const nlohmann::json& script, const std::string& runName) {
  nlohmann::json claims = script["missions"];
  ASSERT_TRUE(claims.is_object()) << SolutionName(id) << " must say which missions it meets in \"missions\"";
  // The run name tells the tests apart and the process id tells parallel test processes apart, so
  // their settings, replays and reports do not mix.
  fs::path dir = fs::temp_directory_path() / ("sandcat_" + runName + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteTutorialsSeen(dir / "settings");
  fs::path replay = dir / "replay.json";
  // The unnamed stream is closed at the end of this statement, so the replay is written out before
  // the game starts.
  std::ofstream(replay) << script.dump(1);
  fs::path report = dir / "report.json";
  std::string command = std::string(SANDCAT_BINARY) + " --headless --lockstep --settings " +
                        (dir / "settings").string() + " --level " + std::to_string(id) + " --replay " +
                        replay.string() + " --report " + report.string() + " > " + (dir / "out.txt").string() +
                        " 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  nlohmann::json r = ReadJson(report);
  EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
  EXPECT_EQ(r["levelId"], id);
  EXPECT_EQ(r["completed"], true) << "target at " << r["targetPosition"].dump() << " after " << r["frames"]
                                  << " frames";
  // Completion is required above whatever the claims say; here a mission missing from the claims
  // counts as false and is not checked, even if the run met it.
  for (const char* mission : {"levelCompleted", "time", "challenge"}) {
    if (claims.value(mission, false)) {
      EXPECT_EQ(r["missions"][mission], true) << "the solution claims " << mission;
    }
  }
  // After a failure the folder stays, with the replay, the report and the game's output that the
  // printed command refers to.
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

nlohmann::json ReadSolution(int id) {
  fs::path solution = LevelsFolder / SolutionName(id);
  EXPECT_TRUE(fs::exists(solution)) << "every level has a recorded solution: " << solution;
  return ReadJson(solution);
}

struct LevelSolutionTest : ::testing::TestWithParam<int> {};

TEST_P(LevelSolutionTest, CompletesTheLevelWithTheMissionsItClaims) {
  int id = GetParam();
  ExpectCompleted(id, ReadSolution(id), "solution_" + std::to_string(id));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolutionTest, ::testing::ValuesIn(LevelIds()),
                         [](const ::testing::TestParamInfo<int>& testInfo) {
                           return "Level" + std::to_string(testInfo.param);
                         });

// One entry per variant, so the runs spread over the test jobs.
struct SolutionVariantTest : ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SolutionVariantTest, CompletesTheLevelWithTheMissionsItClaims) {
  auto [id, variant] = GetParam();
  // The id and the variant number are the only inputs to the seed, and both are in the test's
  // name.
  nlohmann::json script = game::SolutionVariants::Make(ReadSolution(id), game::SolutionVariants::Seed(id, variant));
  ExpectCompleted(id, script, "variant_" + std::to_string(id) + "_" + std::to_string(variant));
  if (HasFailure()) ADD_FAILURE() << "the variant played: " << script["actions"].dump();
}

// Range leaves out its end, hence the + 1: the variants run from 1 to Count, and id 3 with variant
// 2 is named Level3Variant2.
INSTANTIATE_TEST_SUITE_P(Levels, SolutionVariantTest,
                         ::testing::Combine(::testing::ValuesIn(LevelIds()),
                                            ::testing::Range(1, game::SolutionVariants::Count + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& testInfo) {
                           return "Level" + std::to_string(std::get<0>(testInfo.param)) + "Variant" +
                                  std::to_string(std::get<1>(testInfo.param));
                         });

}  // namespace
