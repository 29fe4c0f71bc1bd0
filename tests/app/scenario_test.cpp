// Runs the real executable headless and reads what it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/tutorials_seen.h"

namespace {

namespace fs = std::filesystem;

// One entry of a report's "bodies" array, as Bodies reads it. The positions are world units with y
// growing upward: the cat below the pool's surface has a y under zero.
struct engine_position {
  std::string name;
  float x;
  float y;
};

// Each test drives the real program as a child process and judges it by its exit code, its report,
// its pictures and its log, all kept in one folder. That folder outlives the separate runs inside
// a test, so stored progress carries over from one Run to the next unless the test deletes
// dir/settings in between.
struct ScenarioTest : ::testing::Test {
  fs::path dir;

  void SetUp() override {
    // The test's name and the process id together keep test processes that run side by side out of
    // each other's files.
    dir = fs::temp_directory_path() /
          ("sandcat_scenario_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    // Process ids are reused, so a folder left by a process that ended before TearDown could bear
    // the same name. Starting empty keeps its old settings and reports out of this test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Every tutorial counts as seen unless a test asks for a player who has seen none.
  bool tutorialsSeen = true;

  // Returns the exit code of the program, or -1 when the command did not exit normally. The
  // arguments and paths go into a shell command unquoted, so they must hold no spaces or shell
  // characters.
  int Run(const std::string& arguments) {
    // Settings are written just when none exist, so a file seeded by the test or stored by an
    // earlier run stays as it is. A test that deletes dir/settings gets a fresh file here, with
    // the tutorials seen, unless it has set tutorialsSeen to false.
    if (tutorialsSeen && !fs::exists(dir / "settings" / "settings.json")) WriteTutorialsSeen(dir / "settings");
    // The redirection truncates out.txt on every run, so a test that needs the log of a run must
    // read it before the next one. Standard error follows standard output into the same file.
    std::string command = std::string(SANDCAT_BINARY) + " --headless --settings " + (dir / "settings").string() + " " +
                          arguments + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A player who has seen the intro already: the title leads to the map, not to the story.
  // The intro seen, and the tutorials too unless the test asks for a player who has seen none.
  void SeedReturningPlayer() const {
    // The file written here keeps Run from writing its own, which would lack the intro's entry and
    // so lead the title to the story.
    fs::create_directories(dir / "settings");
    nlohmann::json values = tutorialsSeen ? TutorialsSeenValues() : nlohmann::json::object();
    values["IntroScreenDisplayed"] = {{"type", "int"}, {"value", 1}};
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a following Run starts the program that reads the file. The scripts below are written in the
    // same way.
    std::ofstream(dir / "settings" / "settings.json") << nlohmann::json{{"version", 1}, {"values", values}}.dump();
  }

  // Built by appending: GCC 12 warns falsely about "literal" + std::string chains.
  std::string File(const std::string& stem, int number, const std::string& extension) const {
    // For example File("sandbox", 0, ".json") gives the path of sandbox0.json in the test's
    // folder.
    std::string name = stem;
    name += std::to_string(number);
    name += extension;
    return (dir / name).string();
  }

  // Reads the whole file as raw bytes, which lets pictures be compared exactly. A missing file
  // comes back as an empty string: json::parse then throws, but a comparison of two missing files
  // would hold.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// Plays the same 60 frames twice in separate processes and compares the pictures byte for byte, so
// anything that depends on real time or on unseeded chance shows up as a difference.
TEST_F(ScenarioTest, LockstepRunsGiveIdenticalScreenshotsAndAReport) {
  for (const char* name : {"a", "b"}) {
    std::string shot = (dir / (std::string(name) + ".png")).string();
    std::string report = (dir / (std::string(name) + ".json")).string();
    // Frames are counted from 0, so 59 is the last of 60. The two pictures of a run differ in name
    // by the ".last" ending.
    ASSERT_EQ(Run("--lockstep --frames 60 --screenshot 30:" + shot + " --screenshot 59:" + shot + ".last --report " +
                  report),
              0)
        << Read(dir / "out.txt");
  }
  std::string a = Read(dir / "a.png.last");
  // Two missing pictures would compare as equal empty strings, so the size is checked first, and
  // the assertion stops the test before the substr below could throw on an empty one.
  ASSERT_GT(a.size(), 1000U);
  // A PNG file starts with one non-ASCII byte, and the letters follow at offsets 1 to 3.
  EXPECT_EQ(a.substr(1, 3), "PNG");
  EXPECT_EQ(a, Read(dir / "b.png.last"));
  EXPECT_EQ(Read(dir / "a.png"), Read(dir / "b.png"));
  EXPECT_NE(Read(dir / "a.png"), a) << "the title fades in, so frames 30 and 59 differ";

  auto report = nlohmann::json::parse(Read(dir / "a.json"));
  EXPECT_EQ(report["frames"], 60);
  EXPECT_EQ(report["screen"], "title");
  EXPECT_TRUE(report["errors"].empty()) << report.dump();
}

TEST_F(ScenarioTest, ReplayedTapsReachTheTitleAndEscapeQuits) {
  // A tap in the top-left corner, which the title leaves to overlay buttons, then one in the middle.
  std::ofstream(dir / "script.json") << R"({"actions": [
    {"frame": 2, "down": [30, 570]}, {"frame": 3, "up": true},
    {"frame": 5, "down": [640, 300]}, {"frame": 7, "up": true},
    {"frame": 40, "key": "escape"}, {"frame": 80, "key": "escape"}]})";
  // Without the intro marked as seen, the tap on the title would open the story instead of the map
  // expected below.
  SeedReturningPlayer();
  // Starts the same script from frame 0 again with another frame limit, so a state in the middle
  // of the script can be examined through the report written at the end. The calls share
  // dir/settings and overwrite r.json and out.txt.
  auto reportAt = [&](int frames) {
    EXPECT_EQ(Run("--lockstep --frames " + std::to_string(frames) + " --replay " + (dir / "script.json").string() +
                  " --report " + (dir / "r.json").string()),
              0);
    return nlohmann::json::parse(Read(dir / "r.json"));
  };
  EXPECT_EQ(reportAt(4)["screen"], "title") << "the corner tap starts nothing";
  // The log is copied now because the next reportAt replaces out.txt.
  std::string log = Read(dir / "out.txt");
  EXPECT_EQ(log.find("Title screen tapped"), std::string::npos) << log;
  EXPECT_EQ(reportAt(30)["screen"], "map") << "the middle tap leads to the map";
  EXPECT_NE(Read(dir / "out.txt").find("Title screen tapped: starting the game"), std::string::npos);
  EXPECT_EQ(reportAt(70)["screen"], "title") << "escape on the map goes to the title";
  nlohmann::json last = reportAt(200);
  // The second escape comes in frame 80. Frames 0 to 80 make 81, so the run ended there and not at
  // its limit of 200.
  EXPECT_EQ(last["frames"], 81) << "escape on the title quits at once";
  EXPECT_TRUE(last["errors"].empty()) << last.dump();
  // Each change of screen is timed apart, the opening one too; the longest of all is theirs.
  const nlohmann::json& timings = last["timings"];
  std::vector<std::string> reached;
  double longest = 0.0;
  for (const nlohmann::json& change : timings["screenChanges"]) {
    reached.push_back(change["to"].get<std::string>());
    EXPECT_GT(change["longestFrameMs"].get<double>(), 0.0) << timings.dump();
    longest = std::max(longest, change["longestFrameMs"].get<double>());
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"title", "map", "title"})) << timings.dump();
  // The summary figure must be the largest of the listed changes, so it is compared with the
  // maximum gathered in the loop.
  EXPECT_DOUBLE_EQ(timings["longestScreenChangeFrameMs"].get<double>(), longest);
}

TEST_F(ScenarioTest, SandboxReplayGivesTheSameGrainsEveryRun) {
  // Water poured, an explosion under the floating island, lava and acid poured.
  std::ofstream(dir / "sandbox.json") << R"({"actions": [
    {"frame": 2, "key": "4"}, {"frame": 4, "down": [700, 560]}, {"frame": 30, "move": [760, 560]},
    {"frame": 40, "up": true}, {"frame": 42, "down": [330, 335]}, {"frame": 43, "up": true},
    {"frame": 44, "key": "x"}, {"frame": 46, "key": "6"}, {"frame": 48, "down": [1000, 400]},
    {"frame": 60, "up": true}]})";
  nlohmann::json reports[2];
  // The two runs use the same script but write separate files: sandbox0.json and s0.png, then
  // sandbox1.json and s1.png.
  for (int run = 0; run < 2; ++run) {
    std::string report = File("sandbox", run, ".json");
    ASSERT_EQ(Run("--lockstep --sandbox --frames 90 --replay " + (dir / "sandbox.json").string() + " --screenshot 89:" +
                  File("s", run, ".png") + " --report " + report),
              0)
        << Read(dir / "out.txt");
    reports[run] = nlohmann::json::parse(Read(report));
    // The timings are measured durations and differ from run to run even when the simulation is
    // the same, so they are taken out before the reports are compared as a whole.
    reports[run].erase("timings");
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(Read(dir / "s0.png"), Read(dir / "s1.png"));
  EXPECT_EQ(reports[0]["screen"], "sandbox");
  EXPECT_TRUE(reports[0]["errors"].empty()) << reports[0].dump();

  // The same 90 frames without a script serve as the baseline, so a difference in the grain counts
  // below comes from the replayed actions and not from the scene settling by itself.
  ASSERT_EQ(Run("--lockstep --sandbox --frames 90 --report " + (dir / "idle.json").string()), 0);
  auto idle = nlohmann::json::parse(Read(dir / "idle.json"))["grains"];
  const auto& grains = reports[0]["grains"];
  EXPECT_NE(grains["Water"], idle["Water"]) << "poured water";
  EXPECT_LT(grains["Pinned"].get<int>(), idle["Pinned"].get<int>()) << "the explosion and the acid took terrain";
}

// Where each body of the sandbox scene is after `frames` frames of the script.
std::vector<engine_position> Bodies(const nlohmann::json& report) {
  std::vector<engine_position> bodies;
  // The order of the report is kept, and the tests pick bodies by index: 0 is the first crate and
  // 2 the cat.
  for (const auto& b : report["bodies"])
    bodies.push_back({b["name"], b["position"][0].get<float>(), b["position"][1].get<float>()});
  return bodies;
}

TEST_F(ScenarioTest, SandboxBodiesRestSinkFloatAndStandOnPouredSand) {
  // Sand poured over the middle crate for two seconds.
  std::ofstream(dir / "bury.json") << R"({"actions": [
    {"frame": 100, "down": [596, 300]}, {"frame": 160, "up": true}]})";
  // Runs the scene from its start for the given number of frames, with the pouring script or with
  // none, and returns where the bodies ended up.
  auto at = [&](int frames, bool bury) {
    // Doubling the frame count leaves the lowest bit for the flag, so both variants of one length
    // get their own file: 400 frames give bodies800.json without sand and bodies801.json with it.
    std::string report = File("bodies", frames * 2 + (bury ? 1 : 0), ".json");
    EXPECT_EQ(Run("--lockstep --sandbox --frames " + std::to_string(frames) +
                  (bury ? " --replay " + (dir / "bury.json").string() : std::string()) + " --report " + report),
              0);
    return Bodies(nlohmann::json::parse(Read(report)));
  };
  auto early = at(90, false);
  auto later = at(150, false);
  auto late = at(400, false);
  // The indexed reads below need three bodies, so a different count stops the test here.
  ASSERT_EQ(early.size(), 3U);
  EXPECT_EQ(early[0].name, "Crate");
  EXPECT_EQ(early[2].name, "Cat");
  // Rest is tested as stillness: between 150 and 220 frames the crate may move by no more than
  // 0.02.
  EXPECT_NEAR(later[0].y, at(220, false)[0].y, 0.02) << "the first crate comes to rest on the ground";
  EXPECT_LT(early[0].y, 1.0F) << "it fell from where it was dropped";
  EXPECT_LT(at(40, false)[2].y, 0.0F) << "the cat dropped into the pool";
  EXPECT_GT(late[2].y, early[2].y + 0.1F) << "and floats up again";
  // The pour lasts from frame 100 to 160, so the state at 90 frames is from before it and can
  // serve as the reference. After 400 frames the crate may be at most 0.05 lower and less than 1
  // higher than it was then.
  auto poured = at(400, true);
  EXPECT_GT(poured[0].y, early[0].y - 0.05F) << "sand poured onto the crate never lets it sink through";
  EXPECT_LT(poured[0].y, early[0].y + 1.0F);
}

TEST_F(ScenarioTest, SandboxCrateBuriedWhileFrozenStaysBuriedOnceReleased) {
  // Frozen at frame 35, ten seconds of sand poured over the crate, released at frame 380.
  std::string pour = R"({"frame": 40, "down": [680, 330]})";
  // A move every 5 frames from 45 to 335 sweeps the finger across the crate. The x runs from 640
  // to 710 in steps of 10 and starts over every 40 frames: frame 45 gives 640 + 5 * 2 = 650, frame
  // 75 gives 710 and frame 80 gives 640 again.
  for (int f = 45; f < 340; f += 5) pour += R"(, {"frame": )" + std::to_string(f) + R"(, "move": [)" +
                                            std::to_string(640 + (f % 40) * 2) + ", 330]}";
  pour += R"(, {"frame": 340, "up": true})";
  const std::string freeze = R"({"frame": 35, "key": "f"})";
  const std::string release = R"({"frame": 380, "key": "f"})";
  std::ofstream(dir / "frozen.json") << R"({"actions": [)" + freeze + ", " + release + "]}";
  // The parts are joined in the order of their frames: freeze at 35, pour from 40 to 340, release
  // at 380.
  std::ofstream(dir / "buried.json") << R"({"actions": [)" + freeze + ", " + pour + ", " + release + "]}";
  // Returns the first crate's place at the end of a run. The grain count is checked as well, so
  // that a script whose pour missed would fail instead of passing with a crate that nothing had
  // covered.
  auto crate = [&](const std::string& script, int frames, int pouredAtLeast) {
    std::string report = (dir / (script + ".report.json")).string();
    EXPECT_EQ(Run("--lockstep --sandbox --frames " + std::to_string(frames) + " --replay " +
                  (dir / (script + ".json")).string() + " --report " + report),
              0);
    nlohmann::json parsed = nlohmann::json::parse(Read(report));
    EXPECT_GT(parsed["grains"]["Normal"].get<int>(), pouredAtLeast);
    return Bodies(parsed)[0];
  };
  // This run stops two frames after the freeze and long before the release at 380, so it gives the
  // place where the crate was held.
  engine_position still = crate("frozen", 37, 0);
  // The 560 frames leave 180 after the release, six seconds at 30 frames a second, in which a
  // crate that was pushed out or sank would have moved away.
  engine_position buried = crate("buried", 560, 1200);
  EXPECT_NEAR(buried.x, still.x, 0.06F) << "held where the sand covered it: " << buried.x << ", " << buried.y << " against " << still.x << ", " << still.y;
  EXPECT_NEAR(buried.y, still.y, 0.06F);
}

TEST_F(ScenarioTest, LevelOpensWithItsToolsAndTheReportTellsItsState) {
  std::string report = (dir / "level.json").string();
  ASSERT_EQ(Run("--lockstep --level 0 --frames 60 --report " + report), 0);
  nlohmann::json r = nlohmann::json::parse(Read(report));
  EXPECT_EQ(r["screen"], "game");
  EXPECT_EQ(r["levelId"], 0);
  EXPECT_EQ(r["completed"], false);
  EXPECT_EQ(r["toolUses"]["Bomb"], 1);
  EXPECT_EQ(r["undoCount"], 0);
  EXPECT_EQ(r["starsEarned"], 0);
  // The flow shows the level on its second frame; the timer starts a second later.
  EXPECT_NEAR(r["missionTimer"].get<double>(), 28.0 / 30.0, 0.02);
  EXPECT_GT(r["grains"]["Pinned"].get<int>(), 1000) << "the terrain became grains";
  EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
  // A level that does not exist still ends with exit code 0. The failure is told by the report,
  // through a null level and an entry in its errors.
  ASSERT_EQ(Run("--lockstep --level 400 --frames 5 --report " + report), 0);
  r = nlohmann::json::parse(Read(report));
  // Indexing a json object with an absent key adds the key with a null value, so without this
  // check a report lacking "level" would pass the null test below.
  ASSERT_TRUE(r.contains("level"));
  EXPECT_TRUE(r["level"].is_null());
  // An empty list must stop the test here, because the next line reads the first error as a string
  // and would throw.
  ASSERT_FALSE(r["errors"].empty());
  EXPECT_NE(r["errors"][0].get<std::string>().find("There is no level 400"), std::string::npos);
}

TEST_F(ScenarioTest, DemoWritesItsScreenshotsAndNamesThem) {
  // This must be set before Run, which reads the flag when it decides whether to write the
  // settings.
  tutorialsSeen = false;  // the demo plays a first-time player
  ASSERT_EQ(Run("--demo --out " + (dir / "demo").string()), 0) << Read(dir / "out.txt");
  std::string printed = Read(dir / "out.txt");
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(dir / "demo")) {
    // Checks from the folder to the log: a picture that was written but not named in the output
    // fails.
    EXPECT_NE(printed.find(entry.path().string()), std::string::npos) << entry.path();
    EXPECT_EQ(Read(entry.path()).substr(1, 3), "PNG");
    ++pictures;
  }
  // The loop above would pass on an empty folder, so the number of pictures is checked too.
  EXPECT_GE(pictures, 6) << "the title and the sandbox stage";
}

TEST_F(ScenarioTest, BrokenReplayIsRefusedNamingTheFile) {
  std::ofstream(dir / "bad.json") << R"({"actions": [{"frame": -3, "down": [1, 2]}]})";
  // Here a nonzero result is enough. The frame of -3 is the broken part, and the message has to
  // name the file so that a player of scripts can find it.
  EXPECT_NE(Run("--lockstep --frames 5 --replay " + (dir / "bad.json").string()), 0);
  EXPECT_NE(Read(dir / "out.txt").find("bad.json"), std::string::npos);
}

// A level run tears down in one safe order whatever its script's fault (under the sanitizers a
// wrong order shows as a use after free).
TEST_F(ScenarioTest, BadHighLevelActionsInALevelRunAreRefusedCleanly) {
  struct Case {
    const char* action;
    const char* message;
  };
  // The first five actions are wrong in themselves: an unknown tool, a point with one coordinate,
  // a missing or zero frame count, an unknown type. The last is well formed but impossible at that
  // moment, since no finger has been put down.
  for (const Case& c : {Case{R"({"frame": 5, "select": "Hammer"})", "\"select\" must name a tool"},
                        Case{R"({"frame": 5, "tap": [1]})", "\"tap\" must be a world point"},
                        Case{R"({"frame": 5, "pour": {"at": [1, 1]}})", "needs \"frames\""},
                        Case{R"({"frame": 5, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}})", "\"frames\" must be"},
                        Case{R"({"frame": 5, "bogus": 1})", "unknown action type \"bogus\""},
                        Case{R"({"frame": 5, "move": [1, 1]})", "finger 0 is not down"}}) {
    std::ofstream(dir / "bad.json") << R"({"actions": [)" << c.action << "]}";
    // The exact code matters: 1 is an orderly refusal, while a crash would give another value and
    // an unknown option gives 2.
    EXPECT_EQ(Run("--lockstep --level 0 --frames 10 --replay " + (dir / "bad.json").string()), 1) << c.action;
    std::string out = Read(dir / "out.txt");
    // Actions are numbered from 0, so the single action of the script is action 0.
    EXPECT_NE(out.find("bad.json: action 0"), std::string::npos) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

TEST_F(ScenarioTest, UnknownOptionIsRefused) {
  EXPECT_EQ(Run("--no-such-thing"), 2);
  EXPECT_NE(Read(dir / "out.txt").find("unknown option"), std::string::npos);
}

}  // namespace

namespace {

// A level's recorded solution as actions moved to start at `offset`, its trailing waits dropped.
nlohmann::json ShiftedSolution(int level, long long offset) {
  // The name is built with one fixed zero, so the level must be a single digit: 1 gives
  // level_01.solution.json.
  std::ifstream in(fs::path(SANDCAT_CONTENT_DIR) / "levels" / ("level_0" + std::to_string(level) + ".solution.json"));
  nlohmann::json solution = nlohmann::json::parse(in);
  nlohmann::json shifted = nlohmann::json::array();
  // Each action is taken as a copy, so its frame can be changed before it is added to the result.
  for (nlohmann::json action : solution["actions"]) {
    // An action with a wait is skipped wherever it stands. The others keep their spacing, because
    // their frames are absolute and each is moved by the same offset: with 108, an action at frame
    // 30 lands at 138.
    if (action.contains("wait")) continue;
    action["frame"] = action["frame"].get<long long>() + offset;
    shifted.push_back(action);
  }
  return shifted;
}

}  // namespace

// The whole way a player goes with one finger, from the first screen: the title, the map, level 0
// from its start popup, back to the map, level 1 from its button, back again, home and out.
TEST_F(ScenarioTest, APlayerGoesFromTheTitleThroughTwoLevelsAndBackOut) {
  // A level opened from the popup at frame F shows on frame F + 10; a solution counts from a level
  // that shows on frame 2, so it is moved by F + 8.
  auto actions = nlohmann::json::parse(R"([{"frame": 20, "tap": "title"}, {"frame": 100, "popup": "Start"}])");
  // The popup's start is tapped at frame 100, so F + 8 gives 108.
  for (auto& a : ShiftedSolution(0, 108)) actions.push_back(a);
  // After the continue the map opens the start popup of level 1 by itself. The script closes it at
  // 410 and taps the level's button at 420, so that the button is tested as a way in as well.
  for (auto& a : nlohmann::json::parse(R"([{"frame": 375, "popup": "Continue"}, {"frame": 410, "popup": "Close"},
                                           {"frame": 420, "mapButton": 1}, {"frame": 440, "popup": "Start"}])"))
    actions.push_back(a);
  // The second start is tapped at frame 440, which gives 440 + 8 = 448.
  for (auto& a : ShiftedSolution(1, 448)) actions.push_back(a);
  for (auto& a : nlohmann::json::parse(R"([{"frame": 1010, "popup": "Continue"}, {"frame": 1160, "key": "escape"},
                                           {"frame": 1210, "key": "escape"}])"))
    actions.push_back(a);
  std::ofstream(dir / "path.json") << nlohmann::json{{"actions", actions}}.dump();

  // Plays the path from its beginning up to the given frame. The settings are deleted and seeded
  // again each time, because progress stored by the call before would change which levels are open
  // and where the cat stands.
  auto at = [&](int frames) {
    fs::remove_all(dir / "settings");
    SeedReturningPlayer();
    EXPECT_EQ(Run("--lockstep --frames " + std::to_string(frames) + " --replay " + (dir / "path.json").string() +
                  " --report " + (dir / "r.json").string()),
              0)
        << Read(dir / "out.txt");
    nlohmann::json r = nlohmann::json::parse(Read(dir / "r.json"));
    EXPECT_TRUE(r["errors"].empty()) << frames << ": " << r["errors"].dump();
    return r;
  };
  using Progress = std::vector<std::string>;
  // The first levels' states; the list goes on with locked levels.
  auto firstFive = [](const nlohmann::json& r) {
    Progress all = r["progress"].get<Progress>();
    // The bound keeps the copy inside a list shorter than five. Such a list gives a shorter result
    // and fails the comparison.
    return Progress(all.begin(), all.begin() + std::min<size_t>(all.size(), 5));
  };
  // The frame limits sit between the actions of the script: 10 is before the title's tap at 20, 95
  // before the start at 100, 370 before the continue at 375, 405 before the close at 410 and 435
  // before the start at 440. Moving an action means moving the checks around it.
  nlohmann::json r = at(10);
  EXPECT_EQ(r["screen"], "title");
  EXPECT_EQ(firstFive(r), (Progress{"Unlocked", "Locked", "Locked", "Locked", "Locked"}));

  r = at(95);
  EXPECT_EQ(r["screen"], "map");
  EXPECT_EQ(r["mapButton"], 0) << "the cat walked to the newest unlocked level";
  EXPECT_EQ(r["popupOpen"], true) << "and its start popup opened";

  r = at(200);
  EXPECT_EQ(r["screen"], "game");
  EXPECT_EQ(r["levelId"], 0);
  EXPECT_EQ(r["popupOpen"], false);

  r = at(370);
  EXPECT_EQ(r["screen"], "game") << "a finished level waits on its popup";
  EXPECT_EQ(r["popup"], "LevelCompleted");

  r = at(405);
  EXPECT_EQ(r["screen"], "map") << "the popup's continue leads back to the map";
  EXPECT_EQ(r["starsEarned"], 3);
  EXPECT_EQ(firstFive(r), (Progress{"Completed", "Unlocked", "Unlocked", "Unlocked", "Locked"}));
  EXPECT_EQ(r["mapButton"], 1) << "the cat walked on to level 1";

  r = at(435);
  EXPECT_EQ(r["screen"], "map");
  EXPECT_EQ(r["mapButton"], 1);
  EXPECT_EQ(r["popupOpen"], true) << "the tap on level 1's button opened its popup again";

  r = at(700);
  EXPECT_EQ(r["screen"], "game");
  EXPECT_EQ(r["levelId"], 1);

  r = at(1155);
  EXPECT_EQ(r["screen"], "map");
  // Two levels with three stars each.
  EXPECT_EQ(r["starsEarned"], 6);
  EXPECT_EQ(r["progress"][1], "Completed");
  EXPECT_EQ(r["mapButton"], 2);

  r = at(1200);
  EXPECT_EQ(r["screen"], "title") << "escape on the map goes home";

  r = at(2000);
  // Frames 0 to 1210 make 1211, so the escape at 1210 ended the run well before its limit of 2000.
  EXPECT_EQ(r["frames"], 1211) << "escape on the title quits";
}

TEST_F(ScenarioTest, TheTasksPopupHoldsTheMissionTimerUntilItIsClosed) {
  std::ofstream(dir / "tasks.json") << R"({"actions": [
    {"frame": 60, "button": "Tasks"}, {"frame": 120, "popup": "Close"}, {"frame": 170, "wait": {"frames": 1}}]})";
  auto timerAt = [&](int frames) {
    // Without this, a run would start from what the one before it stored. Run then writes a new
    // file with the tutorials seen, so that no clip holds the timer in place of the tasks popup.
    fs::remove_all(dir / "settings");
    std::string report = (dir / "tasks_report.json").string();
    EXPECT_EQ(Run("--lockstep --level 2 --frames " + std::to_string(frames) + " --replay " +
                  (dir / "tasks.json").string() + " --report " + report),
              0)
        << Read(dir / "out.txt");
    nlohmann::json r = nlohmann::json::parse(Read(report));
    EXPECT_EQ(r["screen"], "game");
    EXPECT_TRUE(r["errors"].empty()) << frames << ": " << r["errors"].dump();
    return r["missionTimer"].get<double>();
  };
  double opened = timerAt(70);
  EXPECT_GT(opened, 0.5) << "the level had started";
  // The values are compared exactly, since a held timer must not gain even a fraction of a frame
  // between 70 and 118 frames.
  EXPECT_EQ(timerAt(118), opened) << "the timer stands still while the popup is open";
  // Closed as the finger lifts on frame 121; the buttons' fade of a quarter of a second ends in
  // frame 128, and the timer runs from the frame after.
  EXPECT_EQ(timerAt(129), opened) << "and while the buttons fade back";
  EXPECT_GT(timerAt(130), opened);
  // From 129 to 160 frames the timer gains 31 steps, about 1.033 s. The tolerance of half a frame
  // fails on a single step too many or too few.
  EXPECT_NEAR(timerAt(160) - opened, (160.0 - 129.0) / 30.0, 0.5 / 30.0);
}

// Level 0 played with its solution: the popup opens with every box neutral and no star, then a
// star and a tick arrive every half second; its restart plays the level again from 00:00. A
// second play of the finished level shows what was earned before at once.
TEST_F(ScenarioTest, TheCompletedPopupFillsInStarByStarAndRestartPlaysTheLevelAgain) {
  std::ifstream in(fs::path(SANDCAT_CONTENT_DIR) / "levels" / "level_00.solution.json");
  nlohmann::json solution = nlohmann::json::parse(in);
  nlohmann::json actions = nlohmann::json::array();
  // The recorded frames are used unshifted, because --level opens the level directly, as the
  // recording expects. The waits are left out, so the restart below is the script's last action.
  for (const auto& a : solution["actions"])
    if (!a.contains("wait")) actions.push_back(a);
  actions.push_back({{"frame", 300}, {"popup", "Restart"}});
  std::ofstream(dir / "restart.json") << nlohmann::json{{"actions", actions}}.dump();
  // A fresh run deletes the settings and so plays the level for the first time. With fresh set to
  // false the stored progress stays and the popup shows what was earned before.
  auto at = [&](int frames, bool fresh = true) {
    if (fresh) fs::remove_all(dir / "settings");
    std::string report = (dir / "popup_report.json").string();
    EXPECT_EQ(Run("--lockstep --level 0 --frames " + std::to_string(frames) + " --replay " +
                  (dir / "restart.json").string() + " --report " + report),
              0)
        << Read(dir / "out.txt");
    nlohmann::json r = nlohmann::json::parse(Read(report));
    EXPECT_TRUE(r["errors"].empty()) << frames << ": " << r["errors"].dump();
    return r;
  };
  // Returns the three boxes in the order in which they are filled in: completion, time, challenge.
  auto boxes = [](const nlohmann::json& r) {
    const nlohmann::json& b = r["completedPopup"]["checkBoxes"];
    return std::vector<std::string>{b["levelCompleted"], b["time"], b["challenge"]};
  };
  using Boxes = std::vector<std::string>;
  nlohmann::json r = at(222);
  ASSERT_EQ(r["popup"], "LevelCompleted");
  EXPECT_EQ(r["completedPopup"]["stars"], 0);
  EXPECT_EQ(boxes(r), (Boxes{"neutral", "neutral", "neutral"}));
  EXPECT_EQ(r["completedPopup"]["time"], "00:00:04");
  // The checks at 19, 34 and 49 frames after the first are 15 apart, half a second at 30 frames a
  // second, so each finds one more star. The last, at 271, is still before the restart at 300.
  r = at(222 + 19);
  EXPECT_EQ(r["completedPopup"]["stars"], 1);
  EXPECT_EQ(boxes(r), (Boxes{"positive", "neutral", "neutral"}));
  r = at(222 + 34);
  EXPECT_EQ(r["completedPopup"]["stars"], 2);
  EXPECT_EQ(boxes(r), (Boxes{"positive", "positive", "neutral"}));
  r = at(222 + 49);
  EXPECT_EQ(r["completedPopup"]["stars"], 3);
  EXPECT_EQ(boxes(r), (Boxes{"positive", "positive", "positive"}));

  // This is 20 frames after the restart, within the second that passes before the timer starts, so
  // the timer must read exactly zero.
  r = at(320);
  EXPECT_EQ(r["screen"], "game");
  EXPECT_EQ(r["levelId"], 0);
  EXPECT_TRUE(r["popup"].is_null()) << "the restart closed the popup";
  EXPECT_EQ(r["missionTimer"], 0.0) << "and the level starts again";
  EXPECT_FALSE(r["completed"]);

  // The settings of that run kept level 0 done with all three missions.
  fs::remove_all(dir / "settings");
  // This run is made for the settings it leaves behind and its report is not used. It stops before
  // the popup has filled in, yet the next run expects all three stars, so they must be stored when
  // the level ends and not as they appear.
  at(240, false);
  // The same frame count showed no star in the first play above, so the difference comes from the
  // stored progress alone.
  r = at(222, false);
  EXPECT_EQ(r["completedPopup"]["stars"], 3) << "stars earned before show at once";
  EXPECT_EQ(boxes(r), (Boxes{"positive", "positive", "positive"}));
}

TEST_F(ScenarioTest, HomeAndEscapeInALevelOpenTheOptionsWhoseQuitLeadsBackToTheMap) {
  struct Case {
    const char* open;
    const char* leave;
  };
  // Each pair holds two pieces of json that are pasted after a frame number, one that opens the
  // options and one that leaves through them. The second pair shows that escape does both.
  for (const Case& c : {Case{R"("button": "Home")", R"("options": "Quit")"},
                        Case{R"("key": "escape")", R"("key": "escape")"}}) {
    std::ofstream(dir / "leave.json") << R"({"actions": [{"frame": 40, )" << c.open << R"(}, {"frame": 50, )"
                                      << c.leave << "}]}";
    std::string report = (dir / "leave_report.json").string();
    fs::remove_all(dir / "settings");
    // Seeding has to follow the deletion above, and it marks the intro as seen for a player who
    // leaves for the map.
    SeedReturningPlayer();
    ASSERT_EQ(Run("--lockstep --level 0 --frames 90 --replay " + (dir / "leave.json").string() + " --report " + report),
              0);
    nlohmann::json r = nlohmann::json::parse(Read(report));
    EXPECT_EQ(r["screen"], "map") << c.open;
    EXPECT_EQ(r["overlay"], nullptr) << c.open << ": the options closed on the way out";
    EXPECT_EQ(r["mapButton"], 0) << c.open << ": the cat walked to the newest unlocked level";
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
  }
}

namespace {

// A headless run without --settings, with the player's folders moved into the test's own.
TEST_F(ScenarioTest, AHeadlessRunWithoutSettingsLeavesThePlayersProgressAlone) {
  // This folder stands in for the player's home. Its "data" subfolder is deliberately not created,
  // so that its existence at the end can show a write.
  fs::path home = dir / "home";
  fs::create_directories(home);
  // A fresh player first closes the bomb's tutorial, then plays the solution.
  auto actions = nlohmann::json::parse(R"([{"frame": 60, "popup": "Close"}])");
  for (auto& a : ShiftedSolution(0, 40)) actions.push_back(a);
  // No --frames limit is passed to this run. The wait covers 7 seconds from frame 100, 210 frames
  // at 30 a second, which gives the solved level time to end and count its stars.
  actions.push_back(nlohmann::json::parse(R"({"frame": 100, "wait": {"seconds": 7}})"));
  std::string solution = (dir / "solution.json").string();
  std::ofstream(solution) << nlohmann::json{{"actions", actions}}.dump();
  std::string report = (dir / "r.json").string();
  // The command is built by hand because Run would add --settings. The two variables stand in
  // front of the program's name, so the shell sets them for this child alone and the test's own
  // environment stays unchanged.
  std::string command = "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "data").string() + " " +
                        std::string(SANDCAT_BINARY) + " --headless --lockstep --level 0 --replay " + solution +
                        " --report " + report + " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Read(dir / "out.txt");
  nlohmann::json r = nlohmann::json::parse(Read(report));
  EXPECT_EQ(r["completed"], true) << "the run itself kept its progress while it ran";
  EXPECT_EQ(r["starsEarned"], 3);
  EXPECT_FALSE(fs::exists(home / "data")) << "nothing was written to the player's folder";
}

}  // namespace

// A first-time player in level 0: the bomb's clip opens a second in and refuses an early close;
// once closed, the hand leads from the bomb's item to the bomb's cell.
TEST_F(ScenarioTest, AFreshPlayerSeesTheBombsClipThenTheHandLeadsTheWay) {
  // Run then writes no settings at all, so the program starts without a record of any tutorial.
  tutorialsSeen = false;
  std::ofstream(dir / "first.json") << R"({"actions": [
    {"frame": 40, "popup": "Close"}, {"frame": 60, "popup": "Close"}, {"frame": 80, "select": "Bomb"},
    {"frame": 90, "wait": {"frames": 1}}]})";
  auto at = [&](int frames) {
    fs::remove_all(dir / "settings");
    std::string report = (dir / "first_report.json").string();
    EXPECT_EQ(Run("--lockstep --level 0 --frames " + std::to_string(frames) + " --replay " +
                  (dir / "first.json").string() + " --report " + report),
              0)
        << Read(dir / "out.txt");
    nlohmann::json r = nlohmann::json::parse(Read(report));
    EXPECT_TRUE(r["errors"].empty()) << frames << ": " << r["errors"].dump();
    return r;
  };
  nlohmann::json r = at(30);
  EXPECT_TRUE(r["tutorial"].is_null()) << "nothing opens in the first second";
  // 55 frames lie between the close at 40, which is refused, and the one at 60, which is accepted.
  r = at(55);
  EXPECT_EQ(r["tutorial"], "Bomb") << "the early close was refused";
  EXPECT_EQ(r["tutorialHand"]["shown"], false);
  EXPECT_DOUBLE_EQ(r["missionTimer"].get<double>(), 0.0) << "the level waits for the clip";
  // This is after the accepted close at 60 and before the bomb is selected at 80, so the hand
  // still points at the item.
  r = at(75);
  EXPECT_TRUE(r["tutorial"].is_null());
  EXPECT_EQ(r["tutorialHand"]["shown"], true);
  EXPECT_EQ(r["tutorialHand"]["target"], "BombItem");
  r = at(88);
  EXPECT_EQ(r["tutorialHand"]["target"], "BombCell");
  EXPECT_GT(r["missionTimer"].get<double>(), 0.0);
}

namespace {

nlohmann::json ShippedLevels() {
  // The indexing gives a reference into a temporary document, and returning by value copies the
  // list out before that document is gone. The file is read again on each call.
  return nlohmann::json::parse(std::ifstream(fs::path(SANDCAT_CONTENT_DIR) / "levels" / "levels.json"))["Levels"];
}

// The levels of the shipped list before `end` (all by default) completed with their time missions,
// and their challenges unless `starMissing`, which leaves level 3's out; the intro seen.
void SeedEveryLevelCompleted(const fs::path& settings, bool starMissing, size_t end = SIZE_MAX) {
  nlohmann::json values = TutorialsSeenValues();
  values["IntroScreenDisplayed"] = {{"type", "int"}, {"value", 1}};
  // The default end is the largest size_t, so the minimum falls back to the length of the list.
  for (size_t i = 0; i < std::min(end, ShippedLevels().size()); ++i) {
    // A level has three entries, named after its index: for level 3 they are 0_3, 0_3_time and
    // 0_3_challenge.
    std::string id = "0_" + std::to_string(i);
    values[id] = {{"type", "int"}, {"value", 2}};
    values[id + "_time"] = {{"type", "int"}, {"value", 1}};
    // The missing star exists just when level 3 is among the levels written. With an end of 3 or
    // less, starMissing changes nothing.
    values[id + "_challenge"] = {{"type", "int"}, {"value", starMissing && i == 3 ? 0 : 1}};
  }
  fs::create_directories(settings);
  std::ofstream(settings / "settings.json") << nlohmann::json{{"version", 1}, {"values", values}}.dump();
}

TEST_F(ScenarioTest, AFirstStartPlaysTheIntroAndThenTheFirstLevel) {
  struct Case {
    const char* name;
    const char* taps;  // after the title's at frame 20
    int frames;
  };
  // The intro lasts about 21 s (630 frames) from frame 28; a tap 2 s in skips the rest.
  for (const Case& c : {Case{"watched to its end", "", 700}, Case{"skipped", R"(, {"frame": 90, "down": [640, 300]}, {"frame": 91, "up": true})", 130}}) {
    std::ofstream(dir / "first.json") << R"({"actions": [{"frame": 20, "tap": "title"})" << c.taps << "]}";
    auto at = [&](int frames) {
      // Each run is a first start: the last one stored the intro as seen.
      fs::remove_all(dir / "settings");
      EXPECT_EQ(Run("--lockstep --frames " + std::to_string(frames) + " --replay " + (dir / "first.json").string() +
                    " --report " + (dir / "r.json").string()),
                0);
      return nlohmann::json::parse(Read(dir / "r.json"));
    };
    // At 80 frames the skipping tap has not come yet, so both cases must still be in the story.
    nlohmann::json r = at(80);
    EXPECT_EQ(r["screen"], "story") << c.name;
    r = at(c.frames);
    EXPECT_EQ(r["screen"], "game") << c.name << ": the intro leads straight into the first level";
    EXPECT_EQ(r["levelId"], 0) << c.name;
    EXPECT_TRUE(r["errors"].empty()) << c.name << ": " << r["errors"].dump();
  }
}

TEST_F(ScenarioTest, FinishingTheLastLevelWithAStarMissingPlaysTheFirstOutroThenTheMap) {
  // The last entry of the list, however many levels it holds, solved by its recorded solution.
  nlohmann::json levels = ShippedLevels();
  // The list must hold at least one entry, as the subtraction is unsigned.
  size_t last = levels.size() - 1;
  std::string file = levels[last]["LevelReference"].get<std::string>();
  // The extension is exchanged for the solution's, so a reference to level_07.json leads to
  // level_07.solution.json.
  std::ifstream in((fs::path(SANDCAT_CONTENT_DIR) / "levels" / file).replace_extension(".solution.json"));
  nlohmann::json solution = nlohmann::json::parse(in);
  // The solution's closing wait covers the level's end; the completed popup's continue comes after.
  long long end = 0;
  // Finds the frame at which the script is over, counting a wait up to its end. An action at frame
  // 100 that waits 2.5 seconds ends at 100 + 75 = 175, at 30 frames a second.
  for (const auto& a : solution["actions"]) {
    long long frame = a["frame"].get<long long>();
    if (a.contains("wait"))
      frame += static_cast<long long>(a["wait"].value("seconds", 0.0) * 30.0) + a["wait"].value("frames", 0LL);
    end = std::max(end, frame);
  }
  solution["actions"].push_back({{"frame", end + 30}, {"popup", "Continue"}});
  std::ofstream(dir / "last.json") << solution.dump();
  // Stopping before the last level leaves that one open, so finishing it in this run is what
  // brings the outro. Level 3's missing star makes it the first outro.
  SeedEveryLevelCompleted(dir / "settings", true, last);
  // Long enough for the solution, the level's end and the whole outro.
  ASSERT_EQ(Run("--lockstep --level " + std::to_string(last) + " --replay " + (dir / "last.json").string() +
                " --frames " + std::to_string(end + 30 + 1000) + " --report " + (dir / "r.json").string()),
            0);
  nlohmann::json r = nlohmann::json::parse(Read(dir / "r.json"));
  EXPECT_EQ(r["screen"], "map") << "the outro ended and the map opened";
  EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
  // The seeded settings do not hold this key, so finding it shows that the program stored the
  // outro as shown.
  EXPECT_NE(Read(dir / "settings" / "settings.json").find("Outro1ScreenDisplayedKey"), std::string::npos);
}

TEST_F(ScenarioTest, TheFirstOutroComesOnceAfterTheLastLevel) {
  // Seeded once for both runs: the first stores that the outro was shown, and the second has to
  // find that record. Deleting the settings in between would bring the story up again.
  SeedEveryLevelCompleted(dir / "settings", true);
  std::string run = "--lockstep --screen map --frames 60 --report " + (dir / "r.json").string();
  ASSERT_EQ(Run(run), 0);
  nlohmann::json r = nlohmann::json::parse(Read(dir / "r.json"));
  EXPECT_EQ(r["screen"], "story") << "the last level is done and a star is missing";
  EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
  ASSERT_EQ(Run(run), 0);
  EXPECT_EQ(nlohmann::json::parse(Read(dir / "r.json"))["screen"], "map") << "shown once";
}

TEST_F(ScenarioTest, TheMapsStoryButtonReplaysAStoryAndReturnsToTheMap) {
  SeedEveryLevelCompleted(dir / "settings", false);
  fs::path settings = dir / "settings" / "settings.json";
  // Both outros are marked as shown, since opening the map with every level completed would
  // otherwise start one and the taps would land in the story instead of on the map.
  auto values = nlohmann::json::parse(Read(settings));
  for (const char* key : {"Outro1ScreenDisplayedKey", "Outro2ScreenDisplayedKey"})
    values["values"][key] = {{"type", "int"}, {"value", 1}};
  std::ofstream(settings) << values.dump();
  // The story button in the map's top-right corner, then the second outro's card, then a skip.
  std::ofstream(dir / "browse.json") << R"({"actions": [
    {"frame": 20, "down": [1138, 540]}, {"frame": 21, "up": true},
    {"frame": 40, "down": [944, 302]}, {"frame": 41, "up": true},
    {"frame": 110, "down": [640, 300]}, {"frame": 111, "up": true}]})";
  // The settings are kept between calls, as the replayed story is chosen by hand and does not
  // depend on what an earlier run stored.
  auto at = [&](int frames) {
    EXPECT_EQ(Run("--lockstep --screen map --frames " + std::to_string(frames) + " --replay " +
                  (dir / "browse.json").string() + " --report " + (dir / "r.json").string()),
              0);
    return nlohmann::json::parse(Read(dir / "r.json"));
  };
  // At 38 frames the story button has been tapped but the card has not, and the screen still
  // counts as the map.
  EXPECT_EQ(at(38)["screen"], "map");
  EXPECT_EQ(at(100)["screen"], "story");
  // The log is that of the run just made, which ended after the card's tap at 40 and before the
  // skip at 110.
  EXPECT_NE(Read(dir / "out.txt").find("Story 2 chosen in the story browser"), std::string::npos);
  nlohmann::json r = at(160);
  EXPECT_EQ(r["screen"], "map");
  EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

}  // namespace
