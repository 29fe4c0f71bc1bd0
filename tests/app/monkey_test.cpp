// A few thousand random input events over every screen, each start in its own test so that
// ctest runs them side by side. The seeds are fixed, so a failure repeats; scripts/monkey runs
// the same generator for longer with fresh seeds under the sanitizers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/monkey/monkey_runner.h"

namespace {

constexpr int EventsPerStart = 2000;

struct MonkeyTest : ::testing::TestWithParam<const char*> {};

TEST_P(MonkeyTest, RandomInputNeverCrashesTheGame) {
  std::string name = GetParam();
  const std::vector<monkey::Start> starts = monkey::Starts();
  for (size_t index = 0; index < starts.size(); ++index) {
    const monkey::Start& start = starts[index];
    if (start.name != name) continue;
    const uint64_t seed = 20261226 + index;
    monkey::fs::path folder = monkey::fs::temp_directory_path() /
                              ("sandcat_monkey_" + std::to_string(::getpid()) + "_" + std::to_string(seed));
    monkey::Result result = monkey::Run(SANDCAT_BINARY, start, seed, EventsPerStart, folder);
    EXPECT_TRUE(result.survived) << "replay: " << result.command << "\n" << result.output;
    std::printf("%s: %lld frames\n", name.c_str(), result.frames);
    return;
  }
  FAIL() << "no start named " << name;
}

INSTANTIATE_TEST_SUITE_P(Screens, MonkeyTest,
                         ::testing::Values("title", "map", "title, well into the game", "map, well into the game",
                                           "sandbox", "level 0", "level 11", "level 26", "level 36"),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param;
                           for (char& c : name)
                             if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
                           return name;
                         });

}  // namespace
