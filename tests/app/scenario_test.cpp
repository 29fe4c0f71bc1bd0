// Runs the real executable headless and reads what it wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct ScenarioTest : ::testing::Test {
  fs::path dir;

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("sandcat_scenario_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& arguments) {
    std::string command = std::string(SANDCAT_BINARY) + " --headless --settings " + (dir / "settings").string() + " " +
                          arguments + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(ScenarioTest, LockstepRunsGiveIdenticalScreenshotsAndAReport) {
  for (const char* name : {"a", "b"}) {
    std::string shot = (dir / (std::string(name) + ".png")).string();
    std::string report = (dir / (std::string(name) + ".json")).string();
    ASSERT_EQ(Run("--lockstep --frames 60 --screenshot 30:" + shot + " --screenshot 59:" + shot + ".last --report " +
                  report),
              0)
        << Read(dir / "out.txt");
  }
  std::string a = Read(dir / "a.png.last");
  ASSERT_GT(a.size(), 1000U);
  EXPECT_EQ(a.substr(1, 3), "PNG");
  EXPECT_EQ(a, Read(dir / "b.png.last"));
  EXPECT_EQ(Read(dir / "a.png"), Read(dir / "b.png"));
  EXPECT_NE(Read(dir / "a.png"), a) << "the title fades in, so frames 30 and 59 differ";

  auto report = nlohmann::json::parse(Read(dir / "a.json"));
  EXPECT_EQ(report["frames"], 60);
  EXPECT_EQ(report["screen"], "title");
  EXPECT_TRUE(report["errors"].empty()) << report.dump();
}

TEST_F(ScenarioTest, ReplayedFingerEventsAreLoggedAndEscapeQuits) {
  std::ofstream(dir / "script.json") << R"({"actions": [
    {"frame": 5, "down": [640, 300]}, {"frame": 7, "up": true},
    {"frame": 20, "key": "escape"}]})";
  ASSERT_EQ(Run("--lockstep --frames 100 --replay " + (dir / "script.json").string() + " --report " +
                (dir / "r.json").string()),
            0);
  std::string log = Read(dir / "out.txt");
  EXPECT_NE(log.find("Finger 0 down at (640, 300)"), std::string::npos) << log;
  EXPECT_NE(log.find("Finger 0 tap at (640, 300)"), std::string::npos) << log;
  auto report = nlohmann::json::parse(Read(dir / "r.json"));
  EXPECT_EQ(report["frames"], 21) << "escape on the title quits at once";
}

TEST_F(ScenarioTest, BrokenReplayIsRefusedNamingTheFile) {
  std::ofstream(dir / "bad.json") << R"({"actions": [{"frame": -3, "down": [1, 2]}]})";
  EXPECT_NE(Run("--lockstep --frames 5 --replay " + (dir / "bad.json").string()), 0);
  EXPECT_NE(Read(dir / "out.txt").find("bad.json"), std::string::npos);
}

TEST_F(ScenarioTest, UnknownOptionIsRefused) {
  EXPECT_EQ(Run("--no-such-thing"), 2);
  EXPECT_NE(Read(dir / "out.txt").find("unknown option"), std::string::npos);
}

}  // namespace
