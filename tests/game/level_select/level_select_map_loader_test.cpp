/*
 * Checks the map loader from JSON text to a finished LevelSelectMap. One good three-level map is
 * parsed and its fields compared; then each broken case swaps one piece of that same text and
 * expects an exception whose message names the file and the spot. The last two tests go through
 * Load instead of Parse, once with a path that cannot be opened and once with the game's own map
 * and level list.
 */
#include "game/level_select/level_select_map_loader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/level/loading/levels_list.h"
#include "tests/game/level_select/level_select_test_support.h"

namespace game {
namespace {

using level_select_testing::TestLevelsList;

// A good map of three levels; each case below breaks one thing in it.
constexpr const char* GoodMap = R"({
  "width": 20, "catStart": [1, -1], "defaultButton": 0,
  "buttons": [
    {"level": 0, "position": [3, 0.5], "theme": "Meadow"},
    {"level": 1, "position": [5, -1], "theme": "Meadow"},
    {"level": 2, "position": [7, 0], "theme": "Desert"}
  ],
  "connections": [[0, 1], [1, 2]]
})";

// Swaps only the first match, so `from` has to be long enough to hit the intended spot. A text
// that is not found records a failure and comes back unchanged, because calling replace at npos
// would throw std::out_of_range and hide which case was at fault.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(LevelSelectMapLoaderTest, ReadsAGoodMap) {
  // The list holds levels 0 to 2, exactly the ids that have buttons in GoodMap. A longer list
  // would leave a level without a button, a shorter one a button without a level, and both are
  // errors.
  LevelSelectMap map = LevelSelectMapLoader::Parse(GoodMap, "map.json", TestLevelsList(3));
  EXPECT_EQ(map.Width, 20.0F);
  EXPECT_EQ(map.CatStart, (engine::Vector2{1.0F, -1.0F}));
  EXPECT_EQ(map.DefaultButton, 0);
  // ASSERT stops the test here on a wrong size, since the lines below index Buttons[2].
  ASSERT_EQ(map.Buttons.size(), 3U);
  EXPECT_EQ(map.Buttons[2].LevelId, 2);
  EXPECT_EQ(map.Buttons[2].Position, (engine::Vector2{7.0F, 0.0F}));
  EXPECT_EQ(map.Buttons[2].Theme, LevelTheme::Desert);
  EXPECT_EQ(map.Connections, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
}

// `name` becomes part of the test's name, so it must be unique and made of characters gtest
// accepts there. `from` must occur in GoodMap.
struct BrokenCase {
  const char* name;
  std::string from, to;
  std::string message;
};

struct LevelSelectMapLoaderBrokenTest : ::testing::TestWithParam<BrokenCase> {};

TEST_P(LevelSelectMapLoaderBrokenTest, NamesTheFileAndTheField) {
  const BrokenCase& c = GetParam();
  std::string text = Replace(GoodMap, c.from, c.to);
  // Written out instead of EXPECT_THROW because the message matters as well as the type. The
  // comparison is exact, so rewording an error in the loader means changing its row below.
  try {
    LevelSelectMapLoader::Parse(text, "map.json", TestLevelsList(3));
    FAIL() << "accepted";
  } catch (const std::runtime_error& ex) {
    EXPECT_EQ(std::string(ex.what()), c.message);
  }
}

// Some edits break two rules at once, and the row then also pins which is reported first.
// LevelWithoutButton leaves the road [1, 2] pointing at a level with no button, yet the missing
// button is the one expected. Its `from` also spans the line break and indentation of GoodMap, so
// reformatting the map breaks it. Rows that add a road match "[1, 2]]" with both brackets, which
// puts the new pair at index 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSelectMapLoaderBrokenTest,
    ::testing::Values(
        BrokenCase{"UnknownTheme", "\"Desert\"", "\"Moon\"", "map.json: buttons[2].theme: unknown theme \"Moon\""},
        BrokenCase{"ThemeNotAName", "\"Desert\"", "3", "map.json: buttons[2].theme: must be a theme name"},
        BrokenCase{"LevelMissing", "\"level\": 2", "\"level\": 9",
                   "map.json: buttons[2].level: no level 9 in levels.json"},
        BrokenCase{"LevelTwice", "\"level\": 2", "\"level\": 1",
                   "map.json: buttons[2].level: level 1 already has a button (buttons[1])"},
        BrokenCase{"LevelWithoutButton", ",\n    {\"level\": 2, \"position\": [7, 0], \"theme\": \"Desert\"}", "",
                   "map.json: buttons: level 2 of levels.json has no button"},
        BrokenCase{"NegativeLevel", "\"level\": 2", "\"level\": -2",
                   "map.json: buttons[2].level: must be a level id (a whole number, 0 or more)"},
        BrokenCase{"PositionOffTheMap", "[7, 0]", "[27, 0]",
                   "map.json: buttons[2].position: x 27 lies outside the map (0 to 20)"},
        BrokenCase{"PositionAboveTheView", "[7, 0]", "[7, 5]",
                   "map.json: buttons[2].position: y 5 lies outside the view (-4.2 to 4.2)"},
        BrokenCase{"PositionNotAPair", "[7, 0]", "[7]", "map.json: buttons[2].position: must be [x, y] in world units"},
        BrokenCase{"UnknownButtonField", "\"theme\": \"Desert\"", "\"theme\": \"Desert\", \"colour\": 1",
                   "map.json: buttons[2].colour: unknown field"},
        BrokenCase{"UnknownField", "\"width\": 20", "\"width\": 20, \"height\": 8",
                   "map.json: \"height\": unknown field"},
        BrokenCase{"NoWidth", "\"width\": 20,", "", "map.json: \"width\" is missing"},
        BrokenCase{"ZeroWidth", "\"width\": 20", "\"width\": 0", "map.json: width: must be above 0"},
        BrokenCase{"DefaultWithoutButton", "\"defaultButton\": 0", "\"defaultButton\": 5",
                   "map.json: defaultButton: no button for level 5"},
        BrokenCase{"RoadToNowhere", "[1, 2]]", "[1, 2], [2, 7]]", "map.json: connections[2]: no button for level 7"},
        BrokenCase{"RoadToItself", "[1, 2]]", "[1, 2], [2, 2]]", "map.json: connections[2]: joins level 2 to itself"},
        BrokenCase{"Loop", "[1, 2]]", "[1, 2], [2, 0]]",
                   "map.json: connections[2]: closes a loop: levels 2 and 0 are already joined"},
        BrokenCase{"CutOff", "[[0, 1], [1, 2]]", "[[0, 1]]",
                   "map.json: connections: no road leads from level 0 to level 2"},
        BrokenCase{"RoadNotAPair", "[1, 2]]", "[1, 2], [2]]",
                   "map.json: connections[2]: must be a [level, level] pair"},
        BrokenCase{"NotJson", "\"buttons\"", "buttons", "map.json: not valid JSON"}),
    [](const ::testing::TestParamInfo<BrokenCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(LevelSelectMapLoaderTest, AMissingFileIsNamed) {
  EXPECT_THROW(
      {
        try {
          LevelSelectMapLoader::Load("/nowhere/map.json", TestLevelsList(1));
        } catch (const std::runtime_error& ex) {
          // rfind with position 0 can match only at the start, so this is a starts-with test that
          // leaves the rest of the message free. The rethrow after it lets the outer EXPECT_THROW
          // see the exception.
          EXPECT_EQ(std::string(ex.what()).rfind("map.json: cannot open file", 0), 0U) << ex.what();
          throw;
        }
      },
      std::runtime_error);
}

// The shipped map fits the shipped levels.
TEST(LevelSelectMapLoaderTest, TheGamesMapFitsItsLevels) {
  LevelsList levels = LevelsList::LoadFile(LevelsList::DefaultPath());
  LevelSelectMap map = LevelSelectMapLoader::Load(LevelSelectMapLoader::DefaultPath(), levels);
  EXPECT_EQ(map.Buttons.size(), levels.Levels().size());
  // Loops and cut-off levels are both rejected, so the roads form a tree: three buttons take two
  // roads, and n buttons take n - 1.
  EXPECT_EQ(map.Connections.size() + 1, map.Buttons.size());
}

}  // namespace
}  // namespace game
