// Free play through the real executable: reached from the title and the map with taps alone, a
// scene saved in a slot and loaded again after a restart, and a broken slot file that costs
// nothing but a clear message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/tutorials_seen.h"

namespace {

namespace fs = std::filesystem;

struct SandboxScenarioTest : ::testing::Test {
  fs::path dir;

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("sandcat_free_play_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    // A returning player: the tutorials and the intro seen, so the map opens as the map.
    fs::create_directories(dir / "settings");
    nlohmann::json values = TutorialsSeenValues();
    values["IntroScreenDisplayed"] = {{"type", "int"}, {"value", 1}};
    std::ofstream(dir / "settings" / "settings.json") << nlohmann::json{{"version", 1}, {"values", values}}.dump();
  }
  void TearDown() override { fs::remove_all(dir); }

  // One run of the game on the same settings folder, as a restart would; the report it wrote.
  nlohmann::json Run(const std::string& name, const std::string& actions, const std::string& extra = "") {
    fs::path script = dir / (name + ".json");
    fs::path report = dir / (name + ".report.json");
    std::ofstream(script) << R"({"actions": [)" << actions << "]}";
    std::string command = std::string(SANDCAT_BINARY) + " --headless --lockstep --settings " +
                          (dir / "settings").string() + " --replay " + script.string() + " --report " +
                          report.string() + " " + extra + " > " + (dir / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
  }

  fs::path Slot(int n) const { return dir / "settings" / ("sandbox_slot_" + std::to_string(n) + ".json"); }
};

// The grains of each kind a slot file holds.
std::map<std::string, int> KindsIn(const fs::path& slot) {
  std::ifstream in(slot);
  nlohmann::json scene = nlohmann::json::parse(in);
  std::map<std::string, int> kinds;
  for (const auto& grain : scene["grains"]) ++kinds[grain[2].get<std::string>()];
  return kinds;
}

constexpr const char* BuildAndSave = R"(
  {"frame": 30, "button": "Sandbox"},
  {"frame": 60, "sandbox": "Static"}, {"frame": 64, "pour": {"at": [-1, 2], "frames": 20}},
  {"frame": 86, "sandbox": "Sand"}, {"frame": 88, "pour": {"at": [1, 2], "frames": 1}},
  {"frame": 90, "sandbox": "Cat"}, {"frame": 94, "tap": [2, 3]},
  {"frame": 100, "sandbox": "Slot 3"}, {"frame": 104, "sandbox": "Save"},
  {"frame": 110, "wait": {"frames": 2}})";

TEST_F(SandboxScenarioTest, ASceneSavedFromTheTitleLoadsAfterARestart) {
  nlohmann::json first = Run("build", BuildAndSave);
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["screen"], "sandbox");
  EXPECT_EQ(first["sandbox"]["message"], "Saved in slot 3");
  EXPECT_EQ(first["sandbox"]["slotsSaved"], nlohmann::json::parse("[false, false, true]"));
  EXPECT_EQ(first["sandbox"]["bodies"], 4) << "two crates and a cat laid, and the cat placed";
  EXPECT_TRUE(first["errors"].empty()) << first["errors"];
  ASSERT_TRUE(fs::exists(Slot(3)));
  std::map<std::string, int> saved = KindsIn(Slot(3));
  EXPECT_GT(saved["Static"], 50);

  // Pinned, static and loose sand neither come nor go (no acid, no lava), so the census right
  // after the load is the saved scene's.
  nlohmann::json second = Run("load", R"(
    {"frame": 30, "button": "Sandbox"}, {"frame": 60, "sandbox": "Slot 3"}, {"frame": 64, "sandbox": "Load"})",
                              "--frames 66");
  ASSERT_TRUE(second.is_object());
  EXPECT_EQ(second["sandbox"]["message"], "Loaded slot 3");
  EXPECT_EQ(second["sandbox"]["bodies"], 4);
  for (const char* kind : {"Pinned", "Normal", "Static", "Acid", "Water", "Lava"})
    EXPECT_EQ(second["grains"][kind], saved[kind]) << kind;
  EXPECT_TRUE(second["errors"].empty()) << second["errors"];
}

TEST_F(SandboxScenarioTest, ABrokenSlotIsNamedAndTheSceneOnScreenStays) {
  fs::create_directories(dir / "settings");
  std::ofstream(Slot(1)) << R"({"name": "mine", "grains": [[1, 1, "Sand"]]})";
  nlohmann::json idle = Run("idle", R"({"frame": 30, "button": "Sandbox"}, {"frame": 64, "wait": {"frames": 4}})");
  nlohmann::json broken = Run("broken", R"(
    {"frame": 30, "button": "Sandbox"}, {"frame": 60, "sandbox": "Slot 1"}, {"frame": 62, "sandbox": "Load"},
    {"frame": 64, "wait": {"frames": 4}})");
  ASSERT_TRUE(broken.is_object());
  std::string message = broken["sandbox"]["message"];
  EXPECT_EQ(message.rfind("Could not load: sandbox_slot_1.json: grain 0: must be", 0), 0U) << message;
  ASSERT_EQ(broken["errors"].size(), 1U);
  EXPECT_NE(broken["errors"][0].get<std::string>().find(Slot(1).string() + ": grain 0"), std::string::npos)
      << broken["errors"];
  EXPECT_EQ(broken["grains"], idle["grains"]) << "the scene on screen is untouched";
  std::ifstream in(Slot(1));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"name": "mine", "grains": [[1, 1, "Sand"]]})");
}

TEST_F(SandboxScenarioTest, UndoTakesBackAStrokeAPlacementAndAClear) {
  const std::string open = R"({"frame": 30, "button": "Sandbox"})";
  nlohmann::json idle = Run("idle", open + R"(, {"frame": 140, "wait": {"frames": 1}})");
  nlohmann::json undone = Run("undone", open + R"(,
    {"frame": 60, "sandbox": "Lava"}, {"frame": 62, "pour": {"at": [0, 2], "frames": 15}},
    {"frame": 80, "sandbox": "Crate"}, {"frame": 82, "tap": [2, 3]},
    {"frame": 90, "sandbox": "Clear"},
    {"frame": 100, "sandbox": "Undo"}, {"frame": 104, "sandbox": "Undo"}, {"frame": 108, "sandbox": "Undo"},
    {"frame": 112, "sandbox": "Undo"}, {"frame": 140, "wait": {"frames": 1}})");
  ASSERT_TRUE(undone.is_object());
  for (const char* kind : {"Pinned", "Normal", "Static", "Acid", "Water", "Lava"})
    EXPECT_EQ(undone["grains"][kind], idle["grains"][kind]) << kind << ": the map that was cleared is back, no lava";
  EXPECT_GT(undone["grains"]["Water"], 1000);
  EXPECT_EQ(undone["sandbox"]["bodies"], 3) << "the placed crate is gone again, the scene's bodies are back";
  EXPECT_EQ(undone["sandbox"]["undoCount"], 0);
  EXPECT_EQ(undone["sandbox"]["message"], "Nothing to undo") << "the fourth undo had nothing left";
}

TEST_F(SandboxScenarioTest, BackLeadsWhereTheSandboxWasOpenedFrom) {
  struct Case {
    const char* extra;
    const char* screen;
  };
  for (const Case& c : {Case{"", "title"}, Case{"--screen map", "map"}}) {
    nlohmann::json report = Run(std::string("back_") + c.screen, R"(
      {"frame": 40, "button": "Sandbox"}, {"frame": 70, "sandbox": "Crate"}, {"frame": 72, "tap": [0, 2]},
      {"frame": 80, "sandbox": "Back"}, {"frame": 120, "wait": {"frames": 1}})",
                                c.extra);
    ASSERT_TRUE(report.is_object()) << c.screen;
    EXPECT_EQ(report["screen"], c.screen);
    EXPECT_FALSE(report.contains("sandbox"));
    for (const auto& body : report["bodies"]) EXPECT_NE(body["name"], "Crate") << "the sandbox's bodies go with it";
  }
}

}  // namespace

namespace {

// Water whose surface row is only partly full runs to and fro along it until the sand's rule
// takes it away as evaporated. The scene's pool, a rectangle laid in a basin with sloping walls,
// used to settle that way and lose a few dozen grains in its first seconds, untouched.
TEST_F(SandboxScenarioTest, AnUntouchedSceneKeepsEveryWaterGrainInEveryTheme) {
  for (int themes : {0, 3, 6}) {
    std::string actions = R"({"frame": 30, "button": "Sandbox"})";
    for (int i = 0; i < themes; ++i)
      actions += R"(, {"frame": )" + std::to_string(60 + 4 * i) + R"(, "sandbox": "Theme"})";
    actions += R"(, {"frame": 90, "wait": {"frames": 1}})";
    nlohmann::json laid = Run("laid", actions, "--frames 92");
    nlohmann::json later = Run("later", actions, "--frames 700");
    ASSERT_TRUE(laid.is_object() && later.is_object()) << themes;
    EXPECT_EQ(later["sandbox"]["theme"], laid["sandbox"]["theme"]);
    EXPECT_GT(laid["grains"]["Water"], 1500) << themes;
    EXPECT_EQ(later["grains"]["Water"], laid["grains"]["Water"]) << later["sandbox"]["theme"];
  }
}

// A cat dropped beside the field falls out of the world: it goes, and a slot saved after it
// still loads (a body that far away would be refused by the reader).
TEST_F(SandboxScenarioTest, ABodyThatFellOutOfTheWorldGoesAndTheSlotStillLoads) {
  nlohmann::json fell = Run("fell", R"(
    {"frame": 30, "button": "Sandbox"}, {"frame": 60, "sandbox": "Cat"}, {"frame": 62, "tap": [8.4, 2]},
    {"frame": 200, "sandbox": "Save"}, {"frame": 204, "wait": {"frames": 1}})");
  ASSERT_TRUE(fell.is_object());
  EXPECT_EQ(fell["sandbox"]["bodies"], 3) << "the scene's two crates and its cat";
  for (const auto& body : fell["bodies"]) EXPECT_GT(body["position"][1].get<float>(), -16.0F) << body;
  nlohmann::json loaded = Run("loaded", R"(
    {"frame": 30, "button": "Sandbox"}, {"frame": 60, "sandbox": "Load"}, {"frame": 62, "wait": {"frames": 1}})");
  EXPECT_EQ(loaded["sandbox"]["message"], "Loaded slot 1");
  EXPECT_TRUE(loaded["errors"].empty()) << loaded["errors"];
}

// The placed tools of each kind a report's sandbox names.
std::map<std::string, int> Placed(const nlohmann::json& report) {
  std::map<std::string, int> placed;
  for (const auto& [kind, count] : report["sandbox"]["placed"].items()) placed[kind] = count.get<int>();
  return placed;
}

const std::map<std::string, int> EveryTool{{"Attractor", 1}, {"ExitPortal", 1}, {"Mine", 1}, {"Portal", 1}};

// Every tool placed by a finger alone, then slot 1 saved.
constexpr const char* PlaceEveryTool = R"(
  {"frame": 30, "button": "Sandbox"},
  {"frame": 60, "sandbox": "Mine"}, {"frame": 62, "tap": [-2, 0.5]},
  {"frame": 66, "sandbox": "Portal"}, {"frame": 68, "tap": [1, 3]}, {"frame": 72, "tap": [6, 2]},
  {"frame": 76, "sandbox": "Attractor"}, {"frame": 78, "tap": [-4, 3.5]},
  {"frame": 110, "sandbox": "Save"})";

TEST_F(SandboxScenarioTest, EveryToolIsSavedLoadedUndoneAndCleared) {
  nlohmann::json built = Run("built", std::string(PlaceEveryTool) + R"(, {"frame": 114, "wait": {"frames": 1}})");
  ASSERT_TRUE(built.is_object());
  EXPECT_EQ(Placed(built), EveryTool);
  EXPECT_TRUE(built["errors"].empty()) << built["errors"];
  std::ifstream in(Slot(1));
  nlohmann::json slot = nlohmann::json::parse(in);
  EXPECT_EQ(slot["exitPortal"]["position"], nlohmann::json::parse("[1.0, 3.0]"));
  ASSERT_EQ(slot["placedTools"].size(), 3U);
  // Placed from the air, the mine fell and rests on the ground; it is kept where it lies.
  EXPECT_LT(slot["placedTools"][0]["position"][1].get<float>(), 0.0F);

  nlohmann::json undone =
      Run("undone", std::string(PlaceEveryTool) + R"(, {"frame": 114, "sandbox": "Undo"}, {"frame": 118, "wait": {"frames": 1}})");
  std::map<std::string, int> withoutAttractor = EveryTool;
  withoutAttractor.erase("Attractor");
  EXPECT_EQ(Placed(undone), withoutAttractor) << "the last placement is undone";

  nlohmann::json cleared = Run("cleared", std::string(PlaceEveryTool) + R"(,
    {"frame": 114, "sandbox": "Clear"}, {"frame": 118, "wait": {"frames": 1}})");
  EXPECT_TRUE(Placed(cleared).empty());
  EXPECT_EQ(cleared["sandbox"]["bodies"], 0);

  nlohmann::json loaded = Run("loaded", R"(
    {"frame": 30, "button": "Sandbox"}, {"frame": 60, "sandbox": "Clear"}, {"frame": 64, "sandbox": "Load"},
    {"frame": 66, "wait": {"frames": 1}})");
  EXPECT_EQ(loaded["sandbox"]["message"], "Loaded slot 1");
  EXPECT_EQ(Placed(loaded), EveryTool) << "after a restart, every tool is back";
  EXPECT_TRUE(loaded["errors"].empty()) << loaded["errors"];
}

// A press on a placed tool picks it up again, whatever is chosen in the bar; dragged onto the bar,
// it stays where the finger left the field.
TEST_F(SandboxScenarioTest, APlacedToolIsDraggedAgainButNeverOntoTheBar) {
  Run("dragged", R"(
    {"frame": 30, "button": "Sandbox"},
    {"frame": 60, "sandbox": "Portal"}, {"frame": 62, "tap": [1, 3]},
    {"frame": 66, "sandbox": "Water"}, {"frame": 68, "drag": {"from": [1, 3], "to": [3, 2], "frames": 10}},
    {"frame": 84, "sandbox": "Slot 1"}, {"frame": 86, "sandbox": "Save"},
    {"frame": 90, "drag": {"from": [3, 2], "to": [3, -3.6], "frames": 10}},
    {"frame": 106, "sandbox": "Slot 2"}, {"frame": 108, "sandbox": "Save"},
    {"frame": 112, "wait": {"frames": 1}})");
  auto exitOf = [](const fs::path& slot) {
    std::ifstream in(slot);
    return nlohmann::json::parse(in)["exitPortal"]["position"];
  };
  nlohmann::json moved = exitOf(Slot(1));
  EXPECT_NEAR(moved[0].get<float>(), 3.0F, 0.05F);
  EXPECT_NEAR(moved[1].get<float>(), 2.0F, 0.05F);
  nlohmann::json stopped = exitOf(Slot(2));
  EXPECT_NEAR(stopped[0].get<float>(), 3.0F, 0.05F);
  EXPECT_GT(stopped[1].get<float>(), -2.85F) << "the bar's tiles begin there";
  EXPECT_LT(stopped[1].get<float>(), -2.0F) << "it followed the finger down to the bar";
}

// The cat dropped into an entry portal comes out of the exit across the field; a cat dropped on
// a mine is thrown and the mine is spent.
TEST_F(SandboxScenarioTest, PortalsSendTheCatOnAndMinesThrowIt) {
  nlohmann::json report = Run("acting", R"(
    {"frame": 30, "button": "Sandbox"},
    {"frame": 60, "sandbox": "Portal"}, {"frame": 62, "tap": [0.5, 3]}, {"frame": 66, "tap": [-7.3, 0.4]},
    {"frame": 70, "sandbox": "Mine"}, {"frame": 72, "tap": [2, 0]},
    {"frame": 100, "sandbox": "Cat"}, {"frame": 102, "tap": [-7.3, 1.8]}, {"frame": 104, "tap": [2, 1.5]},
    {"frame": 170, "wait": {"frames": 1}})");
  ASSERT_TRUE(report.is_object());
  EXPECT_TRUE(report["errors"].empty()) << report["errors"];
  std::map<std::string, int> portals{{"ExitPortal", 1}, {"Portal", 1}};
  EXPECT_EQ(Placed(report), portals) << "the mine went off";
  int nearExit = 0;
  for (const auto& body : report["bodies"]) {
    if (body["name"] != "Cat") continue;
    float x = body["position"][0].get<float>();
    EXPECT_GT(x, -6.0F) << "no cat is left where the portal stood";
    // Out of the exit at x 0.5 it drops on the crate below and rolls off it; the scene's own cat
    // lies in the pool (x 4.4) and the thrown one beyond it.
    if (x > -1.0F && x < 4.0F) ++nearExit;
  }
  EXPECT_EQ(nearExit, 1) << report["bodies"];
}

}  // namespace
