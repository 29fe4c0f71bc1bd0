/*
 * Writes small JSON files or strings with one known fault each and checks that the list and
 * template loaders refuse them with a message that names the source, the entry and the field. The
 * happy paths load the shipped data and a list with a hole in it. Lists and templates are separate
 * steps: loading a list reads only its entries, while the template files they point to are opened
 * by LoadFile on the template or by CheckTemplates on the list. Loaders report faults by throwing
 * std::runtime_error, but CheckTemplates returns its findings as strings, so the tests catch in
 * one case and index in the other.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/level/loading/level_template.h"
#include "game/level/loading/levels_list.h"

namespace game {
namespace {

// Must be called from inside a running test, because current_test_info() is null elsewhere. The
// process id and the test name in the folder keep parallel runs and other tests apart, while files
// written by one test share a folder, so a list can refer to its templates by bare file name.
std::string WriteTemp(const std::string& name, const std::string& text) {
  auto folder = std::filesystem::temp_directory_path() /
                ("sandcat_levels_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(folder);
  std::string path = (folder / name).string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the caller can open the path. Writing the same name again replaces the old text.
  std::ofstream(path) << text;
  return path;
}

TEST(LevelFilesTest, ShippedListAndTemplatesLoad) {
  LevelsList list = LevelsList::LoadFile(LevelsList::DefaultPath());
  // An empty list would skip the loop below and pass without checking a single template.
  ASSERT_GT(list.Count(), 0);
  for (const auto& level : list.Levels()) {
    // The shipped list may have no holes. The assertion also has to come before the dereference on
    // the next line.
    ASSERT_TRUE(level.has_value());
    LevelTemplate t = LevelTemplate::LoadFile(list.TemplatePath(*level));
    EXPECT_FALSE(t.goals.empty());
  }
}

TEST(LevelFilesTest, IdsFollowListPositionsAndHolesKeepTheirPlace) {
  // The null sits at index 1, so the entries around it are 0, 2, 3 and 4. If holes were dropped on
  // reading, e.json would become level 3. The last entry also shows that fractional seconds (12.5)
  // and zero uses are accepted.
  std::string path = WriteTemp("levels.json", R"({"WorldType": "World1", "Levels": [
    {"LevelReference": "a.json", "Missions": {"TimeRequired": 10, "ChallengeType": "StarOnMap"}}, null,
    {"LevelReference": "c.json", "Missions": {"TimeRequired": 10, "ChallengeType": "StarOnMap"}},
    {"LevelReference": "d.json", "Missions": {"TimeRequired": 10, "ChallengeType": "StarOnMap"}},
    {"LevelReference": "e.json", "Missions": {"TimeRequired": 12.5, "ChallengeType": "ToolsUsage",
      "ChallengeToolsUsage": [{"ToolType": "Mine", "Uses": 0}]}}]})");
  LevelsList list = LevelsList::LoadFile(path);
  ASSERT_EQ(list.Count(), 5);
  // A hole is seen in two ways: Find gives a null pointer, Entry gives an empty optional.
  EXPECT_EQ(list.Find(1), nullptr);
  ASSERT_NE(list.Find(4), nullptr);
  EXPECT_EQ(list.Find(4)->LevelId, 4) << "the fifth entry is level 4";
  EXPECT_EQ(list.Find(4)->Missions.ChallengeToolsUsage->ToolsUsage[0].ToolType, ToolType::Mine);
  EXPECT_FALSE(list.Entry(1).has_value());
  EXPECT_EQ(list.Entry(3)->LevelId, 3);
}

TEST(LevelFilesTest, BrokenListsAreRefusedNamingFileEntryAndField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Most texts are a valid list with a single field spoiled, so the expected words can only come
  // from that field. Two numbers are well-formed JSON but too big to store: 1e300 seconds fits a
  // double but not the range, and 4294967296 is 2^32, which would turn into 0 in 32 bits and look
  // like a valid count.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"Levels": []})", "\"WorldType\" is missing"},
      {R"({"WorldType": "World1", "Levels": [{"Missions": {"TimeRequired": 1, "ChallengeType": "StarOnMap"}}]})",
       "level 0: \"LevelReference\" is missing"},
      {R"({"WorldType": "World1", "Levels": [{"LevelReference": "../x.json", "Missions": {"TimeRequired": 1, "ChallengeType": "StarOnMap"}}]})",
       "inside the levels folder"},
      {R"({"WorldType": "World1", "Levels": [{"LevelReference": "a.json", "Missions": {"TimeRequired": -1, "ChallengeType": "StarOnMap"}}]})",
       "\"TimeRequired\""},
      {R"({"WorldType": "World1", "Levels": [{"LevelReference": "a.json", "Missions": {"TimeRequired": 1e300, "ChallengeType": "StarOnMap"}}]})",
       "\"TimeRequired\" must be a number of seconds from 0 to 86400"},
      {R"({"WorldType": "World1", "Levels": [{"LevelReference": "a.json", "Missions": {"TimeRequired": 1, "ChallengeType": "ToolsUsage"}}]})",
       "\"ChallengeToolsUsage\" is missing"},
      {R"({"WorldType": "World1", "Levels": [{"LevelReference": "a.json", "Missions": {"TimeRequired": 1, "ChallengeType": "Speed"}}]})",
       "\"ChallengeType\" must be"},
      {R"({"WorldType": "World1", "Levels": [{"LevelReference": "a.json", "Missions": {"TimeRequired": 1, "ChallengeType": "ToolsUsage",
         "ChallengeToolsUsage": [{"ToolType": "Sand", "Uses": 4294967296}]}}]})",
       "\"Uses\" must be a whole number from 0 to 1000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string path = WriteTemp("levels.json", c.text);
    try {
      LevelsList::LoadFile(path);
      // Reached only when nothing was thrown. It records the failure and lets the remaining cases
      // run. An exception of a type other than std::runtime_error is not caught here and fails the
      // whole test.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& ex) {
      std::string message = ex.what();
      // The full path has to appear in the message, since the loader was given a file and not just
      // text.
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

TEST(LevelFilesTest, BrokenTemplatesAreRefusedNamingTheElementAndField) {
  // A valid goal and cat to complete a template, so that the fault in each case is the only one.
  // Neither has an id, and the goal still finds its cat, so the two defaults match.
  const std::string goalAndCat = R"("goals": [{"position": [0, 0]}], "cats": [{"position": [1, 1]}])";
  struct Case {
    std::string text;
    const char* expected;
  };
  // The bounds are probed from just outside as well as far away: 2147483648 is one more than a
  // signed 32-bit integer holds, and a goal id of 4294967296 would wrap to 0 and silently match a
  // cat of id 0. Expected texts that end in "not ..." also require the message to quote the number
  // as written, not as wrapped.
  const Case cases[] = {
      {R"({"name": "x", "goals": [], "cats": [{"position": [1, 1]}]})", "at least one goal zone"},
      {R"({"name": "x", "goals": [{"position": [0, 0]}]})", "at least one cat"},
      {R"({"name": "x", "tools": [{"ToolType": "Hammer", "Uses": 1}], )" + goalAndCat + "}", "tools 0: \"ToolType\""},
      {R"({"name": "x", "sand": [{"outline": [[0, 0], [1, 0]]}], )" + goalAndCat + "}", "sand 0: \"outline\" must list at least three"},
      {R"({"name": "x", "sand": [{"outline": [[0, 0], [1, 0], [1, 1]], "flags": ["Pinned", "Destructible"]}], )" + goalAndCat + "}",
       "becomes no grains"},
      {R"({"name": "x", "crates": [{"position": [0, "a"]}], )" + goalAndCat + "}", "crates 0: \"position\""},
      {R"({"name": "x", "cats": [{"position": [1, 1], "look": 2}], "goals": [{"position": [0, 0]}]})", "\"look\""},
      {R"({"name": "x", "goal": [], )" + goalAndCat + "}", "unknown field \"goal\""},
      // Numbers that would wrap when stored.
      {R"({"name": "x", "tools": [{"ToolType": "Bomb", "Uses": 99999999999}], )" + goalAndCat + "}",
       "tools 0: \"Uses\" must be a whole number from 0 to 1000000, not 99999999999"},
      {R"({"name": "x", "tools": [{"ToolType": "Bomb", "Uses": 2147483648}], )" + goalAndCat + "}", "\"Uses\" must be"},
      {R"({"name": "x", "tools": [{"ToolType": "Bomb", "Uses": -5}], )" + goalAndCat + "}", "not -5"},
      {R"({"name": "x", "goals": [{"id": 4294967296, "position": [0, 0]}], "cats": [{"position": [1, 1]}]})",
       "goals 0: \"id\" must be a whole number from 0 to 9999, not 4294967296"},
      // Sizes and places the field cannot hold.
      {R"({"name": "x", "crates": [{"position": [0, 0], "size": 1e6}], )" + goalAndCat + "}", "crates 0: \"size\" must be more than 0.05 and at most 8"},
      {R"({"name": "x", "sand": [{"outline": [[-1000, -1000], [1000, -1000], [1000, 1000]], "color": [1, 2, 3]}], )" + goalAndCat + "}",
       "sand 0: point 0: \"outline\" [-1000,-1000] lies outside the play field"},
      {R"({"name": "x", "goals": [{"position": [0, 0]}], "cats": [{"position": [1e30, 1]}]})", "cats 0: \"position\""},
      // A goal zone no cat can ever fill.
      {R"({"name": "x", "goals": [{"id": 1, "position": [0, 0]}], "cats": [{"id": 0, "position": [1, 1]}]})",
       "goal 0 waits for the cat of id 1, and no cat has that id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // Parse works on text alone, so no file is needed. The second argument is the name that
      // messages must carry.
      LevelTemplate::Parse(c.text, "level_99.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& ex) {
      std::string message = ex.what();
      // Searching backwards from position 0 can match only at the very start, so this demands that
      // the message begins with the file name.
      EXPECT_EQ(message.rfind("level_99.json", 0), 0U) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(LevelFilesTest, UnreadableFilesSayWhatIsWrongWithThem) {
  std::string folder = (std::filesystem::temp_directory_path() / ("sandcat_level_folder_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  struct Case {
    // A callable instead of a text, because the cases go through four different entry points:
    // LoadFile and Parse of both the list and the template.
    std::function<void()> load;
    const char* expected;
  };
  // The unfinished text is 24 bytes long, so the parser gives up at byte 25, where the input ends.
  // The byte 0xff never occurs in UTF-8. The numbers 3e999 and 1e999 follow the JSON grammar but
  // exceed a double, so their message speaks of overflow and gives no byte.
  const Case cases[] = {
      {[&] { LevelTemplate::LoadFile(folder); }, "is a folder, not a file"},
      {[&] { LevelsList::LoadFile(folder); }, "is a folder, not a file"},
      {[] { LevelTemplate::Parse(R"({"name": "x", "goals": [)", "level_98.json"); }, "not valid JSON at byte 25: syntax error"},
      {[] { LevelTemplate::Parse("{\"name\": \"\xff\"}", "level_98.json"); }, "not valid JSON at byte"},
      {[] { LevelTemplate::Parse(R"({"name": "x", "crates": [{"size": 3e999}]})", "level_98.json"); },
       "level_98.json: not valid JSON: number overflow parsing '3e999'"},
      {[] { LevelsList::Parse(R"({"WorldType": "World1", "Levels": [1e999]})", "levels.json"); },
       "levels.json: not valid JSON: number overflow"},
  };
  for (const Case& c : cases) {
    try {
      c.load();
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const std::runtime_error& ex) {
      EXPECT_NE(std::string(ex.what()).find(c.expected), std::string::npos) << ex.what();
    }
  }
  // Always reached after the loop, because the checks inside it record failures without leaving
  // the test.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Every broken entry is named at once: those of the list when it is read, and the templates
// that could not be played when the list is checked at start.
TEST(LevelFilesTest, EveryBrokenEntryOfTheListIsNamed) {
  const std::string missions = R"("Missions": {"TimeRequired": 10, "ChallengeType": "StarOnMap"})";
  // Entry 0 is valid, entry 1 leaves the levels folder and entry 2 has a negative time. Reading
  // must not stop at entry 1, or the fault in entry 2 would go unreported.
  std::string brokenList = WriteTemp("levels.json", R"({"WorldType": "World1", "Levels": [
    {"LevelReference": "a.json", )" + missions + R"(}, {"LevelReference": "../b.json", )" + missions + R"(},
    {"LevelReference": "c.json", "Missions": {"TimeRequired": -3, "ChallengeType": "StarOnMap"}}]})");
  try {
    LevelsList::LoadFile(brokenList);
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& ex) {
    std::string message = ex.what();
    EXPECT_NE(message.find(brokenList + ": level 1: \"LevelReference\""), std::string::npos) << message;
    EXPECT_NE(message.find(brokenList + ": level 2: \"Missions\""), std::string::npos) << message;
    // The valid entry must not be blamed along with the others.
    EXPECT_EQ(message.find("level 0"), std::string::npos) << message;
  }

  const std::string goalAndCat = R"("goals": [{"position": [0, 0]}], "cats": [{"position": [1, 1]}])";
  WriteTemp("good.json", R"({"name": "good", )" + goalAndCat + "}");
  std::string truncated = WriteTemp("truncated.json", R"({"name": "cut", "goals": [)");
  std::string unwinnable = WriteTemp("unwinnable.json", R"({"name": "x", "goals": [{"id": 1, "position": [0, 0]}],
    "cats": [{"position": [1, 1]}]})");
  // Overwrites the broken list, which has been read by now, and lands beside the templates written
  // above. The entries are 0 good, 1 truncated, 2 a hole, 3 a file that was never written and 4 a
  // goal waiting for cat id 1 while the cat has the default id.
  std::string list = WriteTemp("levels.json", R"({"WorldType": "World1", "Levels": [
    {"LevelReference": "good.json", )" + missions + R"(}, {"LevelReference": "truncated.json", )" + missions + R"(},
    null, {"LevelReference": "missing.json", )" + missions + R"(}, {"LevelReference": "unwinnable.json", )" + missions +
                                                                                          R"(}]})");
  std::vector<std::string> problems = LevelsList::LoadFile(list).CheckTemplates();
  // Three problems from five entries: the good one and the hole add none. Asserted, since the
  // lines below index up to 2.
  ASSERT_EQ(problems.size(), 3U);
  // Problems come in list order and carry the list position, so the hole at 2 still counts and the
  // missing file is level 3, not 2.
  EXPECT_EQ(problems[0].rfind("level 1 cannot be played: " + truncated + ": not valid JSON at byte", 0), 0U) << problems[0];
  EXPECT_NE(problems[1].find("level 3 cannot be played: "), std::string::npos) << problems[1];
  EXPECT_NE(problems[1].find("missing.json: cannot open file"), std::string::npos) << problems[1];
  EXPECT_EQ(problems[2].rfind("level 4 cannot be played: " + unwinnable + ": goal 0 waits", 0), 0U) << problems[2];
  // The same check over the shipped list must find nothing to report.
  EXPECT_TRUE(LevelsList::LoadFile(LevelsList::DefaultPath()).CheckTemplates().empty());
}

}  // namespace
}  // namespace game
