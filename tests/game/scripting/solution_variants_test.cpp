/*
 * Checks the variants that are made from one solution by moving its points and frames a little.
 * The first tests compare each variant with its source over 200 seeds and find actions by their
 * index, so they depend on the order of the list in Solution. The later ones check that a seed
 * gives a repeatable result, that the variants still parse and play, and that input without a list
 * of actions is left alone.
 */
#include "game/scripting/solution_variants.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/action_script_player.h"
#include "engine/render/camera.h"
#include "game/scripting/level_script_actions.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Actions packed as tightly as a solution may pack them, so moving them can make them collide.
const Json Solution = Json::parse(R"({
  "level": 7, "missions": {"time": true},
  "actions": [
    {"frame": 0, "select": "Sand"},
    {"frame": 2, "pour": {"at": [1.0, 2.0], "frames": 3}},
    {"frame": 6, "tap": [-3.0, 0.5]},
    {"frame": 8, "drag": {"from": [0, 0], "to": [2, 1], "frames": 4}},
    {"frame": 9, "key": "escape"},
    {"frame": 14, "button": "Start"},
    {"frame": 14, "wait": {"seconds": 4}}
  ]})");

// Points are [x, y] arrays. Reading them as double also takes whole numbers such as [0, 0].
double Distance(const Json& a, const Json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>());
}

TEST(SolutionVariantsTest, PointsMoveByAtMostTheDistanceAndEverythingElseStays) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Json v = SolutionVariants::Make(Solution, seed);
    ASSERT_EQ(v["actions"].size(), Solution["actions"].size());
    EXPECT_EQ(v["level"], 7);
    EXPECT_EQ(v["missions"], Solution["missions"]);
    const Json& a = Solution["actions"];
    const Json& b = v["actions"];
    // The limit holds for the straight distance, not for each axis: a shift of 0.1 on both axes is
    // about 0.141 and fails. The 1e-6 leaves room for rounding.
    EXPECT_LE(Distance(a[1]["pour"]["at"], b[1]["pour"]["at"]), 0.1 + 1e-6);
    EXPECT_LE(Distance(a[2]["tap"], b[2]["tap"]), 0.1 + 1e-6);
    EXPECT_LE(Distance(a[3]["drag"]["from"], b[3]["drag"]["from"]), 0.1 + 1e-6);
    EXPECT_LE(Distance(a[3]["drag"]["to"], b[3]["drag"]["to"]), 0.1 + 1e-6);
    EXPECT_EQ(b[1]["pour"]["frames"], 3);
    EXPECT_EQ(b[0]["select"], "Sand");
    EXPECT_EQ(b[6]["wait"], a[6]["wait"]);
  }
}

TEST(SolutionVariantsTest, FramesMoveBothWaysWithinTheirRangeAndNeverBackwards) {
  bool earlier = false;
  bool later = false;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Json v = SolutionVariants::Make(Solution, seed);
    long long last = 0;
    for (size_t i = 0; i < v["actions"].size(); ++i) {
      long long was = Solution["actions"][i]["frame"].get<long long>();
      long long now = v["actions"][i]["frame"].get<long long>();
      // Equal frames are allowed, as the source itself has two actions at frame 14.
      EXPECT_GE(now, last);
      EXPECT_GE(now, 0);
      // Only a finger still down from the action before may push one later than its range.
      if (i == 5 || i == 6) {
        // Both of these start at frame 14, so they may land on 11 to 17.
        EXPECT_LE(std::llabs(now - was), 3) << "seed " << seed << " action " << i;
      }
      earlier = earlier || now < was;
      later = later || now > was;
      last = now;
    }
  }
  // Collected over all seeds and actions, since a single variant need not move frames in both
  // directions.
  EXPECT_TRUE(earlier);
  EXPECT_TRUE(later);
}

TEST(SolutionVariantsTest, TheSameSeedGivesTheSameVariantAndOthersDiffer) {
  EXPECT_EQ(SolutionVariants::Make(Solution, 42), SolutionVariants::Make(Solution, 42));
  EXPECT_NE(SolutionVariants::Make(Solution, 42), SolutionVariants::Make(Solution, 43));
  // The order of the two numbers must count: a seed made from their sum would be 4 both times.
  EXPECT_NE(SolutionVariants::Seed(3, 1), SolutionVariants::Seed(1, 3));
}

// A finger cannot go down again before it is up: a variant must still be a valid script.
TEST(SolutionVariantsTest, EveryVariantPlaysWithoutAFingerGoingDownTwice) {
  engine::Scene scene;
  engine::Container container;
  auto& camera = scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
  camera.SetOrthographicSize(4.0F);
  camera.SetPixelSize({1280, 592});
  container.BindInstance(camera, "MainCamera");
  engine::ActionExpanders expanders;
  LevelScriptActions::Register(expanders, container, scene);
  Json onlyWorld = Solution;
  // The toolbox and the buttons are not in this scene; the world actions show the overlaps.
  onlyWorld["actions"].erase(5);
  // Index 5 has to go before index 0. The other way round the list would shift by one, and erasing
  // 5 would take the wait and leave the button.
  onlyWorld["actions"].erase(0);
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    std::string text = SolutionVariants::Make(onlyWorld, seed).dump();
    // Parsing is inside the check too, so a variant refused by the parser fails here as well as
    // one that throws while it plays.
    EXPECT_NO_THROW({
      engine::ActionScriptPlayer player(engine::ActionScript::Parse(text, "variant.json"), expanders);
      std::vector<engine::PointerEvent> pointers;
      std::vector<engine::KeyEvent> keys;
      for (long long f = 0; f <= 40; ++f) player.EventsForFrame(f, pointers, keys);
    }) << text;
  }
}

TEST(SolutionVariantsTest, AFileWithoutActionsComesBackUnchanged) {
  // Here "actions" exists but is a string; the second check has no object at the top at all.
  Json odd = Json::parse(R"({"note": "none", "actions": "many"})");
  EXPECT_EQ(SolutionVariants::Make(odd, 1), odd);
  EXPECT_EQ(SolutionVariants::Make(Json::array(), 1), Json::array());
}

}  // namespace
}  // namespace game
