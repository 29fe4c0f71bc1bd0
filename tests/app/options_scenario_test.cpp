// The options, the rating prompt and the debug panel driven through the real program: what the
// player chose survives a restart, escape in the options quits from the map, and the debug
// panel's actions run from scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/image.h"
#include "tests/app/tutorials_seen.h"

namespace {

namespace fs = std::filesystem;

// Each test has its own folder, and the settings in it outlive a single Play call. A second Play
// in the same test therefore acts as a restart of the game, while deleting the settings folder and
// calling SeedSeenStories again acts as a new player.
struct OptionsScenarioTest : ::testing::Test {
  // The test's name keeps the tests of one process apart, and the process id keeps parallel
  // processes apart. Google Test builds the fixture while its test is the current one, so the test
  // info is there to read.
  fs::path dir = fs::temp_directory_path() /
                 ("sandcat_options_scenario_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(::getpid()));

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    SeedSeenStories();
  }
  // A player who has seen every story and tutorial: these runs are about the overlays.
  void SeedSeenStories() const {
    // SetUp has made only the parent folder, and some tests delete the settings folder before they
    // call this again, so it is created here each time.
    fs::create_directories(dir / "settings");
    nlohmann::json values = TutorialsSeenValues();
    for (const char* key : {"IntroScreenDisplayed", "Outro1ScreenDisplayedKey", "Outro2ScreenDisplayedKey"})
      values[key] = {{"type", "int"}, {"value", 1}};
    // The file is written whole, so nothing an earlier run stored in it is merged in. The unnamed
    // stream closes with the statement, before a game can read the file.
    std::ofstream(dir / "settings" / "settings.json") << nlohmann::json{{"version", 1}, {"values", values}}.dump();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Plays the script in a headless lockstep run over the test's settings; the report, parsed.
  nlohmann::json Play(const std::string& arguments, const std::string& actions) {
    // The actions are JSON objects separated by commas, without the enclosing brackets, which are
    // added here. That lets a test append to a shared beginning, as long as it brings its own
    // comma.
    std::ofstream(dir / "script.json") << R"({"actions": [)" << actions << "]}";
    std::string command = std::string(SANDCAT_BINARY) + " --headless --lockstep --settings " +
                          (dir / "settings").string() + " " + arguments + " --replay " +
                          (dir / "script.json").string() + " --report " + (dir / "report.json").string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    // Fatal checks need a function that returns void, so a bad exit is only recorded here, with
    // the game's output as the message, and the report is still read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "out.txt");
    // Read gives an empty text for a file it cannot open, and this parse throws on text that is
    // not JSON, which ends the test as failed.
    return nlohmann::json::parse(Read(dir / "report.json"));
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(OptionsScenarioTest, TheLanguageAndTheVolumesChosenOnTheMapAreThereAfterARestart) {
  // The options are opened at frame 30 and used only from frame 45, since a press on a control of
  // options that are not open is an error that stops the run. They are closed at 70, so the
  // report, made after frame 85, shows no overlay.
  nlohmann::json first = Play("--screen map",
                              R"({"frame": 30, "button": "Options"},
                                 {"frame": 45, "options": "NextLanguage"},
                                 {"frame": 50, "slider": {"name": "Music", "value": 0.3}},
                                 {"frame": 55, "slider": {"name": "Sound", "value": 0.6}},
                                 {"frame": 70, "options": "Close"},
                                 {"frame": 85, "wait": {"frames": 1}})");
  EXPECT_EQ(first["overlay"], nullptr);
  EXPECT_EQ(first["language"], "de");
  EXPECT_NEAR(first["volumes"]["music"].get<double>(), 0.3, 0.01);
  EXPECT_TRUE(first["errors"].empty()) << first["errors"].dump();

  // Nothing is chosen in this run, so the values it reports can only come from the settings folder
  // the first run left behind.
  nlohmann::json second = Play("--screen map", R"({"frame": 20, "wait": {"frames": 1}})");
  EXPECT_EQ(second["language"], "de");
  EXPECT_NEAR(second["volumes"]["music"].get<double>(), 0.3, 0.01);
  EXPECT_NEAR(second["volumes"]["sound"].get<double>(), 0.6, 0.01);
}

TEST_F(OptionsScenarioTest, EscapeInTheOptionsOnTheMapQuitsTheGame) {
  nlohmann::json r = Play("--screen map --frames 300",
                          R"({"frame": 30, "button": "Options"}, {"frame": 50, "key": "escape"})");
  EXPECT_EQ(r["screen"], "map") << "not to the title first";
  // The escape comes at frame 50 and the run may last 300, so ending before frame 60 shows that
  // the key ended it and not the frame limit.
  EXPECT_LT(r["frames"].get<int>(), 60) << "the game quit";
  EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

TEST_F(OptionsScenarioTest, TheOptionsInALevelHoldItsTimerWhileOpen) {
  nlohmann::json r = Play("--level 0", R"({"frame": 40, "button": "Home"}, {"frame": 190, "wait": {"frames": 1}})");
  EXPECT_EQ(r["screen"], "game");
  EXPECT_EQ(r["overlay"], "options");
  // The options are open from frame 40 to 190, the 150 frames the message calls five seconds. A
  // timer that ran on behind them would be far past 1.0.
  EXPECT_LT(r["missionTimer"].get<double>(), 1.0) << "five seconds open, the timer stood still";
}

TEST_F(OptionsScenarioTest, TheDebugPanelCompletesTheRunningLevelWithItsMissionsMet) {
  nlohmann::json r = Play("--level 0", R"({"frame": 45, "debug": "CompleteLevel"}, {"frame": 60, "wait": {"frames": 1}})");
  EXPECT_EQ(r["completed"], true);
  // The whole object is compared, so a missing mission or an additional one fails as well as a
  // false one.
  EXPECT_EQ(r["missions"], (nlohmann::json{{"levelCompleted", true}, {"time", true}, {"challenge", true}}));
  EXPECT_EQ(r["starsEarned"], 3);
}

TEST_F(OptionsScenarioTest, AnUnknownDebugActionStopsTheRunWithAnError) {
  nlohmann::json r = Play("--screen map --frames 200", R"({"frame": 20, "debug": "MakeCoffee"})");
  // Fatal, because the next line reads the first error and there must be one. The frame check
  // below it then shows that the run stopped soon after frame 20, well short of its limit of 200.
  ASSERT_FALSE(r["errors"].empty());
  EXPECT_NE(r["errors"][0].get<std::string>().find("MakeCoffee"), std::string::npos) << r["errors"].dump();
  EXPECT_LT(r["frames"].get<int>(), 30);
}

TEST_F(OptionsScenarioTest, APressOnAControlOfShutOptionsStopsTheRunNamingIt) {
  // The options are never opened in this script, so "Close" has no control to find.
  nlohmann::json r = Play("--screen map --frames 200", R"({"frame": 20, "options": "Close"})");
  ASSERT_EQ(r["errors"].size(), 1U) << r["errors"].dump();
  EXPECT_NE(r["errors"][0].get<std::string>().find(R"(no open options with a control named "Close")"), std::string::npos)
      << r["errors"].dump();
}

TEST_F(OptionsScenarioTest, TheRatingPromptGreetsTheMapOnceEnoughLevelsAreDoneAndLaterPutsItOff) {
  // Every level after the first completed, then the title, then the map.
  const std::string toTheMap = R"({"frame": 5, "debug": "FinalCutsceneTest"}, {"frame": 40, "tap": "title"})";
  nlohmann::json shown = Play("--screen map", toTheMap + R"(, {"frame": 90, "wait": {"frames": 1}})");
  EXPECT_EQ(shown["screen"], "map");
  EXPECT_EQ(shown["overlay"], "rateGame");
  // The first run may have stored its progress; the second has to reach the prompt from the same
  // starting point, so the settings are laid afresh.
  fs::remove_all(dir / "settings");
  SeedSeenStories();
  nlohmann::json later = Play("--screen map", toTheMap + R"(, {"frame": 90, "rate": "Later"},
                                                             {"frame": 110, "wait": {"frames": 1}})");
  EXPECT_EQ(later["overlay"], nullptr);
  // The settings are kept this time: the answer "Later" has to hold after a restart too.
  nlohmann::json next = Play("--screen map", R"({"frame": 40, "wait": {"frames": 1}})");
  EXPECT_EQ(next["overlay"], nullptr) << "not before ten more levels are done";
  EXPECT_TRUE(next["errors"].empty()) << next["errors"].dump();
}

TEST_F(OptionsScenarioTest, WithDebugTheScreenshotsShowThePanelAndTheFrameRateInTheirCorner) {
  std::string plain = (dir / "plain.png").string();
  std::string debug = (dir / "debug.png").string();
  // The two runs differ only in --debug and in the name of the picture, and lockstep gives both
  // the same frame 19, so a differing pixel comes from the debug display.
  Play("--screen map --frames 20 --screenshot 19:" + plain, R"({"frame": 0, "wait": {"frames": 1}})");
  Play("--screen map --frames 20 --debug --screenshot 19:" + debug, R"({"frame": 0, "wait": {"frames": 1}})");
  engine::Image a = engine::Image::LoadPng(plain);
  engine::Image b = engine::Image::LoadPng(debug);
  // The sizes must match before any pixel is compared, because the rectangles are measured on the
  // first picture and read from both.
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  // Counts the differing pixels from (x0, y0) up to but not including (x1, y1); y grows downwards,
  // so h - 46 is near the bottom edge.
  auto changed = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return count;
  };
  int h = a.Height();
  // This rectangle is 230 by 220, or 50600 pixels, of which more than 20000 must differ; the
  // label's is 130 by 36, or 4680, of which more than 1000 must. The exact drawing is left free.
  EXPECT_GT(changed(0, h - 280, 230, h - 60), 20000) << "the panel, above the label";
  EXPECT_GT(changed(10, h - 46, 140, h - 10), 1000) << "the frame-rate label in the corner";
  // The upper right quarter must match pixel for pixel, so anything that moves there differently
  // between the two runs would fail this.
  EXPECT_EQ(changed(a.Width() / 2, 0, a.Width(), h / 2), 0) << "the rest of the map as it was";
}

TEST_F(OptionsScenarioTest, UnlockAllLevelsOpensEveryLevelOnTheMap) {
  nlohmann::json r = Play("--screen map", R"({"frame": 20, "debug": "UnlockAllLevels"}, {"frame": 60, "wait": {"frames": 1}})");
  EXPECT_EQ(r["screen"], "map");
  for (const auto& state : r["progress"]) EXPECT_EQ(state, "Unlocked");
}

}  // namespace

namespace {

TEST_F(OptionsScenarioTest, ReducedMotionSwitchedFromAScriptIsReportedAndStaysOnAfterARestart) {
  // The switch is pressed only once below, so it has to be off to begin with for that press to
  // turn it on.
  nlohmann::json fresh = Play("--screen map", R"({"frame": 20, "wait": {"frames": 1}})");
  EXPECT_EQ(fresh["accessibility"]["reducedMotion"], false) << "off by default";
  nlohmann::json first = Play("--screen map",
                              R"({"frame": 30, "button": "Options"},
                                 {"frame": 45, "options": "ReducedMotion"},
                                 {"frame": 50, "options": "Close"},
                                 {"frame": 60, "wait": {"frames": 1}})");
  EXPECT_EQ(first["accessibility"]["reducedMotion"], true);
  EXPECT_TRUE(first["errors"].empty()) << first["errors"].dump();
  nlohmann::json second = Play("--screen map", R"({"frame": 20, "wait": {"frames": 1}})");
  EXPECT_EQ(second["accessibility"]["reducedMotion"], true);
}

}  // namespace

namespace {

// Level 0 with its bomb laid, the options opened from the level, perhaps the left-handed switch,
// then a tap where the start button sits for a left thumb: the bottom-left corner.
std::string PlayLevelZeroFromTheLeft(bool switchToLeftHanded) {
  std::string actions = R"({"frame": 40, "select": "Bomb"}, {"frame": 45, "tap": [5.0, 2.0]},
                           {"frame": 50, "button": "Home"},)";
  // The switch falls between the opening at frame 50 and the closing at 70, the only time its
  // control can be pressed. Each piece ends in a comma because the closing action always follows.
  if (switchToLeftHanded) actions += R"({"frame": 65, "options": "LeftHanded"},)";
  // The start button is 84 px, 12 px from the corner (scripts count y up from the bottom).
  actions += R"({"frame": 70, "options": "Close"},
                {"frame": 80, "down": [54, 54]}, {"frame": 81, "up": [54, 54]},
                {"frame": 82, "wait": {"seconds": 7}})";
  return actions;
}

TEST_F(OptionsScenarioTest, LeftHandedSwitchedInALevelPutsStartUnderTheLeftThumbAndKeepsTheLevel) {
  // The same script without the switch is the control: it shows that the tap starts nothing by
  // itself, so completion in the second run is due to the left-handed layout.
  nlohmann::json right = Play("--level 0", PlayLevelZeroFromTheLeft(false));
  EXPECT_EQ(right["accessibility"]["leftHanded"], false) << "off by default";
  EXPECT_EQ(right["completed"], false) << "right-handed, the bottom-left corner starts nothing";

  // The second run starts from fresh settings, so nothing the first one stored can help it
  // complete the level.
  fs::remove_all(dir / "settings");
  SeedSeenStories();
  nlohmann::json left = Play("--level 0", PlayLevelZeroFromTheLeft(true));
  EXPECT_EQ(left["accessibility"]["leftHanded"], true);
  EXPECT_EQ(left["completed"], true) << "the bomb laid before the switch was still there when it started";
  EXPECT_EQ(left["missions"]["challenge"], true);
  EXPECT_TRUE(left["errors"].empty()) << left["errors"].dump();

  nlohmann::json after = Play("--screen map", R"({"frame": 20, "wait": {"frames": 1}})");
  EXPECT_EQ(after["accessibility"]["leftHanded"], true) << "stored";
}

TEST_F(OptionsScenarioTest, TheTextSizeSteppedFromAScriptIsReportedAndStaysAfterARestart) {
  // Shows the starting size, so that the 150 below is known to come from the two presses.
  nlohmann::json fresh = Play("--screen map", R"({"frame": 20, "wait": {"frames": 1}})");
  EXPECT_EQ(fresh["accessibility"]["textSize"], 100) << "the designed size by default";
  nlohmann::json first = Play("--screen map",
                              R"({"frame": 30, "button": "Options"},
                                 {"frame": 45, "options": "TextSize"},
                                 {"frame": 50, "options": "TextSize"},
                                 {"frame": 55, "options": "Close"},
                                 {"frame": 65, "wait": {"frames": 1}})");
  EXPECT_EQ(first["accessibility"]["textSize"], 150);
  EXPECT_TRUE(first["errors"].empty()) << first["errors"].dump();
  nlohmann::json second = Play("--screen map", R"({"frame": 20, "wait": {"frames": 1}})");
  EXPECT_EQ(second["accessibility"]["textSize"], 150);
}

}  // namespace
