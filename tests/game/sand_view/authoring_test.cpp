/*
 * Checks the arithmetic that turns a display rectangle into world, renderer and camera sizes, and
 * the validation that returns a verdict and logs its reason as an error. Both tests fill public
 * fields, then call one method.
 */
#include "game/sand_view/authoring.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace game {
namespace {

TEST(CalculatorTest, SizesFollowTheTilesAndTheDisplayRectangle) {
  Calculator c;
  c._rendererCorners = {{{-8, -6}, {-8, 6}, {8, 6}, {8, -6}}};
  c.Calculate();
  EXPECT_FLOAT_EQ(c._worldWidth, 256);
  EXPECT_FLOAT_EQ(c._worldHeight, 192);
  EXPECT_FLOAT_EQ(c._rendererWidth, 1024);
  // The rectangle is 8 - (-8) = 16 units wide and 12 high: the camera size is half the height, 6,
  // and 256 / 16 gives 16 pixels per unit.
  EXPECT_FLOAT_EQ(c._uuWorldWidth, 16);
  EXPECT_FLOAT_EQ(c._uuWorldHeight, 12);
  EXPECT_FLOAT_EQ(c._converterCameraSize, 6);
  EXPECT_FLOAT_EQ(c._pixelsPerUnit, 16);
}

TEST(TileTextureTest, ValidationNamesWhatIsWrong) {
  std::vector<std::string> errors;
  // The listener holds a reference to a local vector, so it has to be removed before the test
  // returns.
  int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  struct Case {
    std::vector<engine::Image> textures;
    int tilesX, tilesY;
    bool valid;
    std::string error;
  };
  engine::Image a(8, 8);
  engine::Image b(8, 4);
  for (const Case& c : std::vector<Case>{{{}, 1, 1, false, ""},
                                         {{a}, 0, 1, false, "Tiles count cannot be less than 1"},
                                         {{a}, 2, -1, false, "Tiles count cannot be less than 1"},
                                         {{a, b}, 1, 1, false, "All textures need to be of same size"},
                                         {{a, a}, 2, 3, true, ""}}) {
    errors.clear();
    TileTextureSO tiles;
    tiles._inputTextures = c.textures;
    tiles._tilesX = c.tilesX;
    tiles._tilesY = c.tilesY;
    EXPECT_EQ(tiles.Validate(), c.valid);
    // An empty expected text means no error was logged, which holds for the case without textures
    // although it is invalid.
    EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
  engine::Log::RemoveListener(listener);
}

}  // namespace
}  // namespace game
