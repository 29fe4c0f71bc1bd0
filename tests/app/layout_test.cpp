// The folders of the code form a stack: layout.txt lists them bottom up, and no include may
// reach up it. The fixtures below show each rule catching its fault in a tree of a few files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/layout_check.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

// The content folder sits directly in the source root, so its parent holds layout.txt and the code
// trees.
const fs::path SourceRoot = fs::path(SANDCAT_CONTENT_DIR).parent_path();

std::string Describe(const std::vector<Violation>& found) {
  std::string text;
  for (const Violation& v : found) text += v.file + ":" + std::to_string(v.line) + ": " + v.message + "\n";
  return text;
}

TEST(Layout, NoIncludeReachesUpTheTable) {
  Table table = Table::Load(SourceRoot / "layout.txt");
  std::vector<Violation> found = Check(SourceRoot, table);
  EXPECT_TRUE(found.empty()) << Describe(found);
}

TEST(Layout, TheEngineSitsBelowTheGameAndTheGameBelowTheApp) {
  Table table = Table::Load(SourceRoot / "layout.txt");
  // These work on raw row positions, not on Rank, so internal parts count with their own places.
  // The last engine row must come before the first game row, and likewise for game and app.
  auto last = [&](const std::string& top) {
    int rank = -1;
    for (size_t i = 0; i < table.folders.size(); ++i)
      if (table.folders[i].starts_with(top)) rank = static_cast<int>(i);
    return rank;
  };
  auto first = [&](const std::string& top) {
    for (size_t i = 0; i < table.folders.size(); ++i)
      if (table.folders[i].starts_with(top)) return static_cast<int>(i);
    // No rank from last is below -1, so a table without game or app rows fails the comparisons.
    return -1;
  };
  EXPECT_LT(last("engine/"), first("game/"));
  EXPECT_LT(last("game/"), first("app"));
  // at throws for a missing prefix, so a dropped "only" row fails the test.
  EXPECT_EQ(table.onlyIn.at("SDL"), "engine/platform");
  EXPECT_EQ(table.onlyIn.at("box2d/"), "engine/physics");
}

// A temporary source tree with its own table.
class LayoutFixture : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests running at the same time out of each other's
    // trees.
    root = fs::temp_directory_path() / ("sandcat_layout_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left under the same name. The folder is not created
    // here; Write makes it along with the file's parents.
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before Check
    // reads it.
    std::ofstream(root / file) << text;
  }
  // Parses the table from memory; "layout.txt" is just the name that error messages carry.
  std::vector<Violation> CheckWith(const std::string& tableText) {
    return Check(root, Table::Parse(tableText, "layout.txt"));
  }

  fs::path root;
};

// Ranks are 0 for engine/low and its internal part and 2 for game/high. The "only" row comes
// first, which relies on Parse checking its folder at the end.
constexpr const char* TwoFolders = R"(only SDL in engine/low
engine/low   the bottom
engine/low/internal  its private part
game/high    the top
)";

// Covers an owner and its internal part including each other, blanks around the #, and a bare
// "d.h". Included files need not exist, because the check looks at the path text alone.
TEST_F(LayoutFixture, IncludesDownAndWithinAFolderPass) {
  Write("engine/low/a.h", "#include \"engine/low/b.h\"\n#include <SDL.h>\n#include <vector>\n");
  Write("engine/low/internal/c.h", "#include \"engine/low/a.h\"\n");
  Write("engine/low/b.h", "#include \"engine/low/internal/c.h\"\n");
  Write("game/high/d.cpp", "  #  include \"engine/low/a.h\"\n#include \"d.h\"\n");
  EXPECT_TRUE(CheckWith(TwoFolders).empty()) << Describe(CheckWith(TwoFolders));
}

TEST_F(LayoutFixture, EachForbiddenEdgeIsNamedWithItsFileAndLine) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases{
      {"engine/low/up.h", "// first\n#include \"game/high/d.h\"\n",
       "engine/low includes game/high (game/high/d.h), which the table lists above it"},
      {"game/high/private.cpp", "\n#include \"engine/low/internal/c.h\"\n",
       "game/high includes engine/low/internal (engine/low/internal/c.h), the private part of engine/low"},
      {"game/high/sdl.cpp", "\n#include <SDL_ttf.h>\n",
       "game/high includes <SDL_ttf.h>, which only engine/low may include"},
      {"game/high/unknown.cpp", "\n#include \"game/elsewhere/x.h\"\n",
       "game/high includes game/elsewhere (game/elsewhere/x.h), which the table does not list"},
  };
  for (const Case& c : cases) {
    // Without this the previous case's file would still be in the tree and add a second violation.
    fs::remove_all(root);
    Write(c.file, c.text);
    std::vector<Violation> found = CheckWith(TwoFolders);
    ASSERT_EQ(found.size(), 1U) << c.file << "\n" << Describe(found);
    EXPECT_EQ(found[0].file, c.file);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[0].message, c.message);
  }
}

// Two sources in one unlisted folder must give one violation. The app folder is not in the table
// either, but .txt is no source extension, so nothing there is looked up. game/later passes
// because Check goes from files to the table and not the other way.
TEST_F(LayoutFixture, AFolderTheTableDoesNotListFailsOnceAndAListedAbsentOneIsFine) {
  Write("game/new_place/a.cpp", "#include \"engine/low/a.h\"\n");
  Write("game/new_place/b.cpp", "");
  Write("app/CMakeLists.txt", "# build files are not sources\n");
  std::vector<Violation> found = CheckWith(std::string(TwoFolders) + "game/later  comes next year\n");
  ASSERT_EQ(found.size(), 1U) << Describe(found);
  EXPECT_EQ(found[0].file, "game/new_place");
  EXPECT_EQ(found[0].message, "folder game/new_place is not in the table");
}

TEST(LayoutTable, ABrokenTableNamesTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"engine/a  one\nengine/a  twice\n", "layout.txt:2: folder engine/a is listed twice"},
      {"# note\nengine/a\n", "layout.txt:2: folder engine/a has no purpose"},
      {"only SDL engine/a\nengine/a  one\n", "layout.txt:1: expected \"only PREFIX in FOLDER\""},
      {"engine/a/internal  glue\nengine/a  one\n", "layout.txt:1: engine/a/internal comes before engine/a"},
      {"only SDL in engine/b\nengine/a  one\n", "layout.txt: \"only SDL\" names engine/b, which is not listed"},
  };
  for (const auto& [text, message] : cases) {
    try {
      Table::Parse(text, "layout.txt");
      // Runs when Parse accepted the broken table; the loop then goes on to the next case.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

}  // namespace
}  // namespace layout
