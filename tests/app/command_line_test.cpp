/*
 * Feeds argument lists to ParseCommandLine and checks the fields that come back, or the text of
 * the exception when an option is malformed. The tests share no state, since each call parses its
 * own list into a fresh CommandLine.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  CommandLine line = ParseCommandLine({"--headless", "--lockstep", "--frames", "60", "--screenshot", "59:a.png",
                                       "--screenshot", "59:b.png", "--screenshot", "3:c:d.png", "--settings", "s",
                                       "--replay", "r.json", "--report", "out.json", "--size", "800x400",
                                       "--record-tutorial", "Sand"});
  EXPECT_TRUE(line.headless);
  EXPECT_TRUE(line.lockstep);
  EXPECT_EQ(line.frames, 60);
  // Repeating a frame adds to its list in the order given, so frame 59 holds a.png and then b.png.
  EXPECT_EQ(line.screenshots[59], (std::vector<std::string>{"a.png", "b.png"}));
  // The split is at the first colon: "3:c:d.png" gives frame 3 and keeps the second colon in the
  // path.
  EXPECT_EQ(line.screenshots[3], std::vector<std::string>{"c:d.png"});
  EXPECT_EQ(line.settingsFolder, "s");
  EXPECT_EQ(line.replayFile, "r.json");
  EXPECT_EQ(line.reportFile, "out.json");
  EXPECT_EQ(line.width, 800);
  EXPECT_EQ(line.height, 400);
  EXPECT_EQ(line.recordTutorial, "Sand");
}

TEST(CommandLineTest, RefusesBrokenOptionsWithAReadableMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is a fragment to find, not the full text. The two large numbers sit just past 32
  // bits: 4294967396 is 2^32 + 100 and 4294967296 is 2^32, so a plain narrowing would turn them
  // into the believable values 100 and 0.
  for (const Case& c : std::vector<Case>{{{"--frames"}, "--frames needs a value"},
                                         {{"--frames", "-1"}, "non-negative whole number"},
                                         {{"--frames", "12x"}, "non-negative whole number"},
                                         {{"--screenshot", "a.png"}, "FRAME:PATH"},
                                         {{"--screenshot", "5:"}, "FRAME:PATH"},
                                         {{"--size", "10"}, "WIDTHxHEIGHT"},
                                         {{"--size", "4294967396x600"}, "--size is out of range: 4294967396"},
                                         {{"--level", "4294967296"}, "--level is out of range: 4294967296"},
                                         {{"--screen", "moon"}, "--screen must be title or map"},
                                         {{"--record-tutorial", "Hammer"}, "there is no tool \"Hammer\""},
                                         {{"--bogus"}, "unknown option \"--bogus\""}}) {
    try {
      ParseCommandLine(c.args);
      // Reached when the arguments were accepted. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.message;
    } catch (const std::invalid_argument& ex) {
      EXPECT_NE(std::string(ex.what()).find(c.message), std::string::npos) << ex.what();
    }
  }
}

TEST(CommandLineTest, StartsAtTheTitleUnlessAScreenOrLevelIsGiven) {
  EXPECT_EQ(ParseCommandLine({}).screen, "title");
  // The level is optional, so "not given" stays distinct from any number, 0 included.
  EXPECT_FALSE(ParseCommandLine({}).level.has_value());
  EXPECT_EQ(ParseCommandLine({"--screen", "map"}).screen, "map");
  EXPECT_EQ(ParseCommandLine({"--level", "3"}).level, 3);
}

TEST(CommandLineTest, DemoRunsHeadlessInLockstep) {
  // Neither --headless nor --lockstep is passed here, so both flags must come from --demo itself.
  CommandLine line = ParseCommandLine({"--demo"});
  EXPECT_TRUE(line.headless);
  EXPECT_TRUE(line.lockstep);
}

}  // namespace
}  // namespace app
