// A tutorial recipe that cannot make its clip is refused with the file and the field.
#include "app/tutorial_recipe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

// The folder name carries the process id, so test processes running at the same time do not share
// it. SetUp removes whatever an earlier run left under the same id.
struct TutorialRecipeTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("sandcat_recipe_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // An empty JSON object is enough for the good recipe to load; the recipe only has to find the
    // scene file beside it.
    std::ofstream(dir / "bomb.scene.json") << "{}";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Each call overwrites the same Bomb.json, so a recipe has to be loaded before the next one is
  // written. The returned string is spelled exactly as Load receives it, which matters because the
  // expected messages begin with it.
  std::string Write(const std::string& text) {
    std::string path = (dir / "Bomb.json").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(TutorialRecipeTest, AGoodRecipeNamesItsSceneThemeAndFrames) {
  std::string path = Write(R"({"scene": "bomb.scene.json", "theme": "Desert", "record": {"from": 20, "seconds": 6},
                               "actions": []})");
  // The recipe names its scene by bare file name, and Load resolves that against the recipe's own
  // folder.
  TutorialRecipe recipe = TutorialRecipe::Load(game::ToolType::Bomb, path);
  EXPECT_EQ(recipe.scenePath, (dir / "bomb.scene.json").string());
  EXPECT_EQ(recipe.theme, game::LevelTheme::Desert);
  EXPECT_EQ(recipe.firstFrame, 20);
  // The start frame does not shorten the clip: recording from frame 20 for 6 s still gives 6 x 15
  // = 90 frames.
  EXPECT_EQ(recipe.clipFrames, 90) << "6 s at 15 clip frames a second";
}

// Past the first two cases, which are not JSON objects at all, a case spoils or omits one field
// and keeps the required others valid, so the message can only come from that field.
TEST_F(TutorialRecipeTest, EveryBrokenFieldIsRefusedByName) {
  const std::string scene = R"("scene": "bomb.scene.json")";
  const std::string record = R"("record": {"from": 20, "seconds": 6})";
  const struct {
    std::string text;
    std::string problem;
  } cases[] = {
      {"{\"scene\": ", "a tutorial recipe must be a JSON object"},
      {"[1]", "a tutorial recipe must be a JSON object"},
      {"{" + record + "}", "\"scene\" must name the scene's level file"},
      {R"({"scene": 3, )" + record + "}", "\"scene\" must name the scene's level file"},
      {R"({"scene": "none.json", )" + record + "}", "\"scene\": there is no file " + (dir / "none.json").string()},
      {"{" + scene + R"(, "theme": "Moon", )" + record + "}", "\"theme\" must name a theme such as \"Meadow\""},
      {"{" + scene + R"(, "theme": 1, )" + record + "}", "\"theme\" must name a theme such as \"Meadow\""},
      {"{" + scene + "}", "\"record\" needs \"from\", the first recorded frame (0 or more)"},
      {"{" + scene + R"(, "record": [20, 6]})", "\"record\" needs \"from\", the first recorded frame (0 or more)"},
      {"{" + scene + R"(, "record": {"from": -1, "seconds": 6}})", "\"record\" needs \"from\", the first recorded frame (0 or more)"},
      {"{" + scene + R"(, "record": {"from": 2.5, "seconds": 6}})", "\"record\" needs \"from\", the first recorded frame (0 or more)"},
      {"{" + scene + R"(, "record": {"from": 20}})", "\"record\": \"seconds\" must be from 4 to 8"},
      {"{" + scene + R"(, "record": {"from": 20, "seconds": 9}})", "\"record\": \"seconds\" must be from 4 to 8"},
      {"{" + scene + R"(, "record": {"from": 20, "seconds": "6"}})", "\"record\": \"seconds\" must be from 4 to 8"},
  };
  for (const auto& c : cases) {
    // The path is the same for each case, so the trace shows the recipe text to tell which one
    // failed.
    SCOPED_TRACE(c.text);
    std::string path = Write(c.text);
    try {
      TutorialRecipe::Load(game::ToolType::Bomb, path);
      // This records a failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), path + ": " + c.problem);
    }
  }
  // EXPECT_THROW checks only the type of the exception. The inner catch compares the message
  // first, then rethrows so that the outer check still sees the exception.
  EXPECT_THROW(
      {
        try {
          TutorialRecipe::Load(game::ToolType::Bomb, (dir / "missing.json").string());
        } catch (const std::runtime_error& e) {
          EXPECT_EQ(std::string(e.what()), (dir / "missing.json").string() + ": cannot read the tutorial recipe");
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
}  // namespace app
