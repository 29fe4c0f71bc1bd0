// A hint played by the real game, headless and in lockstep: three failed tries of level 3 offer
// the hint; the ghost's replay of the solution must leave the level exactly as a fresh start of it
// and complete nothing; then the player's own solution completes it, with "hint used" and the
// stars earned as usual.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/tutorials_seen.h"

namespace {

namespace fs = std::filesystem;

constexpr int Level = 3;
// Three runs stopped, then the hint; by this frame the ghost has played the solution and the
// level has been restarted for the player (the test checks it has).
constexpr int HintFrame = 200;
constexpr int PlayerFrame = 580;

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

nlohmann::json FailThriceAndTakeTheHint() {
  nlohmann::json actions = nlohmann::json::array();
  for (int run = 0; run < 3; ++run) {
    actions.push_back({{"frame", 40 + 50 * run}, {"button", "Start"}});
    actions.push_back({{"frame", 70 + 50 * run}, {"button", "Stop"}});
  }
  actions.push_back({{"frame", HintFrame}, {"button", "Hint"}});
  return actions;
}

struct GameRun {
  nlohmann::json report;
  nlohmann::json settings;
};

GameRun RunGame(const std::string& name, const nlohmann::json& actions, int frames,
                const nlohmann::json& stored = nlohmann::json::object()) {
  fs::path dir = fs::temp_directory_path() / ("sandcat_hint_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "settings");
  nlohmann::json values = TutorialsSeenValues();
  values.update(stored);
  std::ofstream(dir / "settings" / "settings.json") << nlohmann::json{{"version", 1}, {"values", values}}.dump(2);
  fs::path replay = dir / "replay.json";
  std::ofstream(replay) << nlohmann::json{{"actions", actions}}.dump(1);
  fs::path report = dir / "report.json";
  std::string command = std::string(SANDCAT_BINARY) + " --headless --lockstep --settings " +
                        (dir / "settings").string() + " --level " + std::to_string(Level) + " --replay " +
                        replay.string() + " --frames " + std::to_string(frames) + " --report " + report.string() +
                        " > " + (dir / "out.txt").string() + " 2>&1";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  GameRun run{ReadJson(report), ReadJson(dir / "settings" / "settings.json")};
  fs::remove_all(dir);
  return run;
}

TEST(HintScenarioTest, TheGhostsReplayLeavesTheLevelAsAFreshStart) {
  // The level as it first stands, before the start-up second has ended.
  GameRun fresh = RunGame("fresh", nlohmann::json::array(), 20);
  GameRun hinted = RunGame("hinted", FailThriceAndTakeTheHint(), PlayerFrame);
  const nlohmann::json& r = hinted.report;
  ASSERT_TRUE(r["errors"].empty()) << r["errors"].dump();
  ASSERT_EQ(r["hint"]["phase"], "idle") << "the hint is still playing at frame " << PlayerFrame;
  EXPECT_EQ(r["hint"]["usedThisPlay"], true);
  EXPECT_EQ(r["hint"]["count"], 1);
  EXPECT_EQ(r["hint"]["offered"], false) << "the count starts again after a hint";
  EXPECT_EQ(r["completed"], false) << "the ghost completes nothing";
  for (const char* field : {"grains", "toolUses", "undoCount", "bodies", "progress", "starsEarned", "missions"})
    EXPECT_EQ(r[field], fresh.report[field]) << field;
  EXPECT_LT(r["missionTimer"].get<float>(), 1.0F) << "the player's play has only just begun";
  EXPECT_EQ(hinted.settings["values"]["hints_3"]["value"], 1) << "the hint count is stored";
}

TEST(HintScenarioTest, TheHintIsOfferedAfterTheThirdFailedTryOnly) {
  nlohmann::json actions = FailThriceAndTakeTheHint();
  actions.erase(actions.end() - 1);
  nlohmann::json twice = actions;
  twice.erase(twice.end() - 2, twice.end());
  GameRun two = RunGame("two", twice, HintFrame);
  EXPECT_EQ(two.report["hint"]["failedTries"], 2);
  EXPECT_EQ(two.report["hint"]["offered"], false);
  GameRun three = RunGame("three", actions, HintFrame);
  EXPECT_EQ(three.report["hint"]["failedTries"], 3);
  EXPECT_EQ(three.report["hint"]["offered"], true);
}

TEST(HintScenarioTest, APlayerWhoNeverWantsHintsIsNeverOfferedOne) {
  nlohmann::json actions = FailThriceAndTakeTheHint();
  nlohmann::json never = {{"NeverOfferHints", {{"type", "int"}, {"value", 1}}}};
  GameRun run = RunGame("never", actions, HintFrame + 60, never);
  EXPECT_EQ(run.report["hint"]["failedTries"], 3) << "the tries still count";
  EXPECT_EQ(run.report["hint"]["offered"], false);
  EXPECT_EQ(run.report["hint"]["phase"], "idle") << "a press where the button would be plays nothing";
  EXPECT_EQ(run.report["hint"]["count"], 0);
}

TEST(HintScenarioTest, ARunThatOutlastsTheTimeLimitIsAFailedTryOnce) {
  // Level 3 asks for 30 s; a run started and left going is a failure from then on, and its stop
  // adds none.
  nlohmann::json actions = {{{"frame", 40}, {"button", "Start"}}};
  GameRun running = RunGame("timeout", actions, 40 + 31 * 30);
  EXPECT_EQ(running.report["hint"]["failedTries"], 1);
  actions.push_back({{"frame", 40 + 32 * 30}, {"button", "Stop"}});
  GameRun stopped = RunGame("timeout_stop", actions, 40 + 33 * 30);
  EXPECT_EQ(stopped.report["hint"]["failedTries"], 1);
  // A run started once the time is already out cannot time out; only its stop counts.
  actions.push_back({{"frame", 40 + 34 * 30}, {"button", "Start"}});
  GameRun late = RunGame("late_start", actions, 40 + 36 * 30);
  EXPECT_EQ(late.report["hint"]["failedTries"], 1);
}

TEST(HintScenarioTest, TheOptionsOpenedMidHintEndItAndThePlayerGetsAFreshLevel) {
  nlohmann::json actions = FailThriceAndTakeTheHint();
  // The ghost has placed its mine by then; escape opens the options over it.
  actions.push_back({{"frame", HintFrame + 90}, {"key", "escape"}});
  actions.push_back({{"frame", HintFrame + 120}, {"options", "Close"}});
  GameRun run = RunGame("interrupted", actions, HintFrame + 220);
  const nlohmann::json& r = run.report;
  EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
  EXPECT_EQ(r["hint"]["phase"], "idle");
  EXPECT_EQ(r["hint"]["usedThisPlay"], true);
  EXPECT_EQ(r["toolUses"]["Mine"], 1) << "the ghost's mine is gone with the restart";
  EXPECT_EQ(r["undoCount"], 0);
  EXPECT_EQ(r["overlay"], nullptr);
}

TEST(HintScenarioTest, ThePlayerSolvesItAfterTheHintAndEarnsTheStars) {
  nlohmann::json actions = FailThriceAndTakeTheHint();
  nlohmann::json solution =
      ReadJson(fs::path(SANDCAT_CONTENT_DIR) / "levels" / ("level_0" + std::to_string(Level) + ".solution.json"));
  // The solution counts its frames from the level's load; the player's load comes just before.
  for (nlohmann::json action : solution["actions"]) {
    action["frame"] = action["frame"].get<int>() + PlayerFrame - 20;
    actions.push_back(action);
  }
  GameRun run = RunGame("solved", actions, PlayerFrame + 420);
  const nlohmann::json& r = run.report;
  EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
  EXPECT_EQ(r["completed"], true);
  EXPECT_EQ(r["popup"], "LevelCompleted");
  EXPECT_EQ(r["hint"]["usedThisPlay"], true);
  EXPECT_EQ(r["starsEarned"], 3) << "a hint costs nothing";
}

}  // namespace

namespace {

TEST(HintScenarioTest, TheGhostFindsTheToolsAndTheStartButtonWhereTheLeftHandedLayoutPutsThem) {
  nlohmann::json left = {{"LeftHanded", {{"type", "int"}, {"value", 1}}}};
  // Well into the ghost's play: its mine laid and its run started, both from the mirrored bar.
  GameRun run = RunGame("left_handed", FailThriceAndTakeTheHint(), HintFrame + 130, left);
  const nlohmann::json& r = run.report;
  EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
  EXPECT_EQ(r["accessibility"]["leftHanded"], true);
  EXPECT_EQ(r["hint"]["phase"], "demonstrating");
  EXPECT_EQ(r["toolUses"]["Mine"], 0) << "the ghost picked the mine from the mirrored bar";
  EXPECT_EQ(r["undoCount"], 2) << "the mine and the start";
}

}  // namespace
