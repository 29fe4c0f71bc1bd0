// Broken content through --content: a copy of the game's content folder with one file broken
// per case, run headless. Each case must end in a clear error naming the file and the problem,
// with the report written and the player's stored progress untouched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, which the cases that cut a file at a byte count rely on.
// A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// game is started.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Replaces the first `from` in the file; the case is wrong if it is not there.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
  std::string text = Read(path);
  size_t at = text.find(from);
  // A failed ASSERT_NE leaves only this function: the file stays unbroken and the calling test
  // runs on, already marked as failed.
  ASSERT_NE(at, std::string::npos) << path << " holds no " << from;
  Write(path, text.replace(at, from.size(), to));
}

// One way to break the content: the extra arguments of the run, the change to make in the copy,
// and what the report must then say.
struct Case {
  const char* name;
  std::string arguments;
  std::function<void(const fs::path& content)> breakIt;
  // Every one must be in one error line of the report.
  std::vector<std::string> expected;
  // A level run whose level is refused reports "level": null.
  bool levelRefused = false;
};

// Keeps the content copy, settings, report and captured output of a run under one temporary
// folder. A test calls Prepare, changes the copy if it wants to, then calls Run and reads the
// files left behind.
struct BadContentTest : ::testing::Test {
  fs::path dir;
  fs::path content;
  fs::path settings;

  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("sandcat_bad_content_" + std::to_string(::getpid()));
    // An earlier process with the same id may have ended before its TearDown and left a folder
    // here.
    fs::remove_all(dir);
    content = dir / "content";
    settings = dir / "settings";
  }
  void TearDown() override { fs::remove_all(dir); }

  // A fresh copy of the content and a player who has finished the first level.
  void Prepare() {
    // Removes the last case's report too, so that it cannot pass for the report of the next run.
    fs::remove_all(dir);
    fs::create_directories(settings);
    fs::copy(SANDCAT_CONTENT_DIR, content, fs::copy_options::recursive);
    // The test reads the values 2 and 1 back after each run to see that they survived. The
    // language is the one whose strings file some cases break.
    Write(settings / "settings.json", R"({"version": 1, "values": {"0_0": {"type": "int", "value": 2},
      "0_0_time": {"type": "int", "value": 1}, "LanguageId": {"type": "string", "value": "en"}}})");
  }

  // Returns the game's exit code. Its output and error streams both go to out.txt, which failing
  // checks print.
  int Run(const std::string& arguments) {
    std::string command = std::string(SANDCAT_BINARY) + " --headless --lockstep --frames 90 --settings " +
                          settings.string() + " --content " + content.string() + " --report " +
                          (dir / "report.json").string() + " " + arguments + " > " + (dir / "out.txt").string() +
                          " 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. A command ended by a signal gives -1,
    // which no exit code from 0 to 255 can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Broken content must not end the run with a failure: each case expects exit code 0 and looks for
// the problem in the report.
TEST_F(BadContentTest, EveryBrokenFileIsNamedWithItsProblemAndNothingIsLost) {
  const Case cases[] = {
      {"a tool's uses beyond any count", "--level 1",
       [](const fs::path& c) { Replace(c / "levels/level_01.json", "\"Uses\": 3000", "\"Uses\": 99999999999"); },
       {"level_01.json: tools 0: \"Uses\" must be a whole number from 0 to 1000000, not 99999999999"}, true},
      {"a crate larger than the field", "--level 1",
       [](const fs::path& c) {
         // Puts a new array in front of the goals, so the oversized crate is entry 0, as the
         // expected message says.
         Replace(c / "levels/level_01.json", "\"goals\"", "\"crates\": [{\"position\": [0, 0], \"size\": 1e6}], \"goals\"");
       },
       {"level_01.json: crates 0: \"size\" must be more than 0.05 and at most 8"}, true},
      {"an outline far outside the field", "--level 1",
       [](const fs::path& c) { Replace(c / "levels/level_01.json", "[[-8.6, -4.6],", "[[-1000, -1000], [-8.6, -4.6],"); },
       {"level_01.json: sand 0: point 0: \"outline\" [-1000,-1000] lies outside the play field"}, true},
      {"a cat far outside the field", "--level 1",
       [](const fs::path& c) {
         Replace(c / "levels/level_01.json", "\"position\": [0.0, 0.45]", "\"position\": [1e30, 0.45]");
       },
       {"level_01.json: cats 0: \"position\""}, true},
      {"a goal zone no cat can fill", "--level 1",
       [](const fs::path& c) { Replace(c / "levels/level_01.json", "\"goals\": [{\"id\": 0", "\"goals\": [{\"id\": 1"); },
       {"level_01.json: goal 0 waits for the cat of id 1, and no cat has that id"}, true},
      {"a truncated level file", "--level 1",
       [](const fs::path& c) { Write(c / "levels/level_01.json", Read(c / "levels/level_01.json").substr(0, 120)); },
       {"level_01.json: not valid JSON at byte 121"}, true},
      {"a level file that is a folder", "--level 1",
       [](const fs::path& c) {
         // The file has to go first, since a folder cannot be created under a name that a file
         // holds.
         fs::remove(c / "levels/level_01.json");
         fs::create_directory(c / "levels/level_01.json");
       },
       {"level_01.json: is a folder, not a file"}, true},
      {"another level broken, noticed at start", "",
       [](const fs::path& c) { Write(c / "levels/level_05.json", "{\"name\": \"cut"); },
       {"level 5 cannot be played: ", "level_05.json: not valid JSON at byte"}},
      {"two broken entries of the level list", "--screen map",
       [](const fs::path& c) {
         // Breaks two entries of one file. Both messages are expected in the same error line, so
         // the check of the list must go on past its first bad entry.
         Replace(c / "levels/levels.json", "\"level_02.json\"", "\"../level_02.json\"");
         Replace(c / "levels/levels.json", "\"level_03.json\"", "\"\"");
       },
       {"levels.json: level 2: \"LevelReference\"", "levels.json: level 3: \"LevelReference\""}},
      {"a stray byte in a strings file", "",
       [](const fs::path& c) { Replace(c / "strings/en.json", "\"Locked\"", "\"Lo\xFF" "cked\""); },
       {"en.json", "not valid JSON"}},
      {"a number beyond any double in a strings file", "",
       [](const fs::path& c) { Replace(c / "strings/en.json", "\"Locked\"", "1e999"); }, {"en.json", "number overflow"}},
      {"a number beyond any double in a level file", "--level 1",
       [](const fs::path& c) { Replace(c / "levels/level_01.json", "\"Uses\": 3000", "\"Uses\": 3e999"); },
       {"level_01.json: not valid JSON: number overflow parsing '3e999'"}, true},
      {"a truncated map", "--screen map",
       [](const fs::path& c) { Write(c / "map/map.json", Read(c / "map/map.json").substr(0, 40)); }, {"map.json"}},
      {"no themes file", "", [](const fs::path& c) { fs::remove(c / "themes.json"); }, {"themes.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy, so the damage done by one never reaches the next.
    Prepare();
    c.breakIt(content);
    // Fatal: a failure here ends the whole test and the remaining cases do not run, whereas the
    // EXPECT checks below let the loop go on.
    ASSERT_EQ(Run(c.arguments), 0) << Read(dir / "out.txt");
    // With false as the last argument a missing or cut report gives a discarded value instead of
    // an exception, and the is_object check then fails with a message.
    nlohmann::json report = nlohmann::json::parse(Read(dir / "report.json"), nullptr, false);
    ASSERT_TRUE(report.is_object()) << "the report is written whatever the content";
    bool found = false;
    for (const auto& line : report["errors"]) {
      bool all = true;
      // All parts must meet in this one line: "en.json" in one error and "not valid JSON" in
      // another do not count as found.
      for (const std::string& part : c.expected) all = all && line.get<std::string>().find(part) != std::string::npos;
      found = found || all;
    }
    EXPECT_TRUE(found) << report["errors"].dump(1);
    if (c.levelRefused) {
      // The key is looked for first because indexing a non-const JSON object with a missing key
      // inserts null, which would make an absent "level" pass as a refused one.
      EXPECT_TRUE(report.contains("level") && report["level"].is_null()) << report.dump();
    }
    nlohmann::json stored = nlohmann::json::parse(Read(settings / "settings.json"), nullptr, false);
    EXPECT_EQ(stored["values"]["0_0"]["value"], 2) << "the player's progress survives: " << stored.dump();
    EXPECT_EQ(stored["values"]["0_0_time"]["value"], 1) << stored.dump();
  }
}

TEST_F(BadContentTest, AContentFolderThatIsNotThereIsRefusedByName) {
  // Creates only the parent folder, which the shell needs for out.txt; the content folder inside
  // it stays absent. Unlike a broken file, this ends the run with exit code 1.
  fs::create_directories(dir);
  EXPECT_EQ(Run(""), 1);
  EXPECT_NE(Read(dir / "out.txt").find("--content " + content.string() + ": no such folder"), std::string::npos)
      << Read(dir / "out.txt");
}

// The counterpart of the broken cases: the same copy and the same settings, left unchanged, report
// no error.
TEST_F(BadContentTest, TheShippedContentCopiedRunsWithoutAnError) {
  Prepare();
  ASSERT_EQ(Run("--level 1"), 0) << Read(dir / "out.txt");
  nlohmann::json report = nlohmann::json::parse(Read(dir / "report.json"));
  EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump(1);
  // The key is present, as null, for a refused level, so its absence is what tells a loaded one.
  EXPECT_FALSE(report.contains("level")) << "the level was loaded";
  EXPECT_EQ(report["levelId"], 1);
  // The 2 is the value Prepare stored under "0_0".
  EXPECT_EQ(report["starsEarned"], 2) << "the stored progress is read";
}

}  // namespace
