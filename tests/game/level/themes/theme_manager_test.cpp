/*
 * Builds theme managers from data made in code, from JSON written to a temporary folder and from
 * the shipped themes file, then checks what they hand out. Data travels one way: LoadThemes turns
 * a JSON file into a list of theme data, the manager takes over that list, and lookups, shape
 * containers and the level background ask the manager. Faults in the list or the file surface as
 * exceptions, while a picture that cannot be decoded surfaces later, as a log line and a null
 * result. Many checks compare shared pointers, so they prove that the same object was handed on,
 * not an equal copy.
 */
#include "game/level/themes/theme_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/sand_view/sand_sprite.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// With withShape false the SpriteShape pointer stays null, which is how a theme without a terrain
// look is represented. The background is a 2 by 2 picture, enough for identity checks and for a
// square picture that has to cover a wider view.
ThemeManager::ThemeData Data(LevelTheme theme, bool withShape = true) {
  ThemeManager::ThemeData data;
  data.Theme = theme;
  data.Background = std::make_shared<engine::Sprite>(engine::Image(2, 2), 1.0F);
  if (withShape) data.SpriteShape = std::make_shared<engine::SpriteShapeProfile>();
  return data;
}

TEST(ThemeManagerTest, EachThemeOnceAndEveryDrawInRange) {
  // The constructor refuses a list that names one theme twice, so a later lookup cannot depend on
  // which entry came first.
  EXPECT_THROW(ThemeManager({Data(LevelTheme::Lake), Data(LevelTheme::Lake)}), std::invalid_argument);
  // One theme is enough here: asking for another one throws instead of returning null, and the
  // random draw below still covers values the manager holds no data for.
  ThemeManager manager({Data(LevelTheme::Meadow)});
  EXPECT_THROW(manager.GetBackgroundForTheme(LevelTheme::Beach), std::out_of_range);
  engine::Random random(3);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    int t = static_cast<int>(manager.GetRandomTheme(random));
    ASSERT_GE(t, 0);
    ASSERT_LT(t, LevelThemeCount);
    seen.insert(t);
  }
  // The draws are already known to lie in 0 .. LevelThemeCount - 1, so seven distinct values show
  // that none of seven themes is left out. If the draws are even, the chance of missing a given
  // one in 500 tries is (6/7)^500, about 10^-33.
  EXPECT_EQ(seen.size(), 7U);
}

TEST(ThemeManagerTest, OnlyThemedShapesTakeTheProfile) {
  engine::Scene scene;
  engine::GameObject& container = scene.CreateObject("container");
  // Makes a child of the container with the flag on its SandSprite and the profile on its
  // controller. The two children differ in the flag alone, so the flag has to decide which one is
  // changed.
  auto addShape = [&](bool applyTheme) -> engine::SpriteShapeController& {
    engine::GameObject& o = container.CreateChild("shape");
    o.AddComponent<SandSprite>(SandSpriteFlags::Pinned, applyTheme);
    return o.AddComponent<engine::SpriteShapeController>();
  };
  engine::SpriteShapeController& themed = addShape(true);
  engine::SpriteShapeController& authored = addShape(false);
  auto own = std::make_shared<engine::SpriteShapeProfile>();
  // A profile of its own makes an unwanted overwrite visible: a null profile would not show
  // whether the shape was skipped.
  authored.SetProfile(own);
  // Forest gets no shape, so applying it later tests the null case against a container that
  // already wears the Desert profile.
  ThemeManager manager({Data(LevelTheme::Desert), Data(LevelTheme::Forest, false)});
  manager.ApplyThemeToTilesContainer(LevelTheme::Desert, container);
  EXPECT_EQ(themed.Profile(), manager.GetSpriteShapeForTheme(LevelTheme::Desert));
  EXPECT_EQ(authored.Profile(), own);
  // A theme without a terrain look leaves shapes as they were.
  manager.ApplyThemeToTilesContainer(LevelTheme::Forest, container);
  // The Forest entry holds a null shape. Assigning it would have cleared the themed controller, so
  // the Desert profile must still be there.
  EXPECT_EQ(themed.Profile(), manager.GetSpriteShapeForTheme(LevelTheme::Desert));
}

TEST(ThemeManagerTest, BrokenThemeFilesNameTheFileAndTheField) {
  // The process id keeps test processes that run side by side out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("sandcat_themes_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    std::string text;
    std::string message;
  };
  // The cases fail at successive stages: parsing, the type of the top field, the theme's name, a
  // required field, and the picture on disk. The last one shows that \"missing\" becomes
  // missing.png and that a file which does not exist is reported at load time, although decoding
  // waits until first use.
  for (const Case& c : std::vector<Case>{
           {"{", "not valid JSON"},
           {R"({"themes": 3})", "\"themes\" must be an array"},
           {R"({"themes": [{"theme": "Moon", "background": "x"}]})", "theme 0: \"theme\" names no theme: \"Moon\""},
           {R"({"themes": [{"theme": "Lake"}]})", "theme 0: \"background\" must be a non-empty string"},
           {R"({"themes": [{"theme": "Lake", "background": "missing"}]})", "missing.png"}}) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadThemes opens the file. Opening it again also truncates the text of the previous case.
    std::ofstream(dir / "themes.json") << c.text;
    try {
      ThemeManager::LoadThemes((dir / "themes.json").string(), dir.string());
      // Reached when nothing was thrown. ADD_FAILURE records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& ex) {
      std::string message = ex.what();
      // Both parts are needed in one message: which file is at fault, and what in it.
      EXPECT_NE(message.find("themes.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
  fs::remove_all(dir);
}

// Themes decode their pictures when first asked for: a broken picture of a theme nobody shows
// costs nothing, and the one that is shown reports the file and goes on without it.
TEST(ThemeManagerTest, PicturesAreDecodedWhenTheirThemeIsFirstUsed) {
  fs::path dir = fs::temp_directory_path() / ("sandcat_themes_lazy_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Four pixels wide and of a single colour, so the size and the pixel at (3, 1) read back below
  // identify this picture.
  ASSERT_TRUE(engine::Image(4, 2, engine::Color32{10, 20, 30, 255}).SavePng((dir / "good.png").string()));
  // The file exists, so loading the list accepts it; the failure can come only when its bytes are
  // decoded.
  std::ofstream(dir / "broken.png") << "not a picture";
  std::ofstream(dir / "themes.json") << R"({"themes": [
    {"theme": "Lake", "background": "good", "fill": "good", "edge": "good"},
    {"theme": "Desert", "background": "broken"}]})";
  std::vector<std::string> errors;
  // Error lines alone are collected, so that messages of other levels cannot disturb the count of
  // one at the end.
  int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  // Quiet mode does not silence listeners: the error expected below still reaches this one.
  engine::Log::SetQuiet(true);
  std::vector<ThemeManager::ThemeData> list = ThemeManager::LoadThemes((dir / "themes.json").string(), dir.string());
  // Checked before the list is moved into the manager and before any getter runs, since a getter
  // is what triggers the decoding.
  for (const ThemeManager::ThemeData& data : list) EXPECT_FALSE(data.Background) << "decoded before it was needed";
  ThemeManager manager(std::move(list));
  ASSERT_TRUE(manager.GetBackgroundForTheme(LevelTheme::Lake));
  EXPECT_EQ(manager.GetBackgroundForTheme(LevelTheme::Lake)->image().At(3, 1), (engine::Color32{10, 20, 30, 255}));
  ASSERT_TRUE(manager.GetSpriteShapeForTheme(LevelTheme::Lake));
  EXPECT_EQ(manager.GetSpriteShapeForTheme(LevelTheme::Lake)->fill->Width(), 4);
  // Lake's pictures have been used by now and Desert's have not. An empty list shows that using
  // one theme does not decode another's picture.
  EXPECT_TRUE(errors.empty());
  // The first call tries to decode, logs the failure and returns null. The second returns null
  // without logging again, which the count of exactly one error confirms.
  EXPECT_FALSE(manager.GetBackgroundForTheme(LevelTheme::Desert));
  EXPECT_FALSE(manager.GetBackgroundForTheme(LevelTheme::Desert)) << "a failed picture is not retried every frame";
  engine::Log::SetQuiet(false);
  engine::Log::RemoveListener(listener);
  // An assertion rather than an expectation, because the next lines read errors[0].
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("broken.png"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Desert"), std::string::npos) << errors[0];
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/themes/ui_level_background.h"

namespace game {
namespace {

// The picture follows the theme and covers the camera's whole view at once, even on a screen of
// another shape than the picture's.
TEST(UILevelBackgroundTest, ShowsTheThemesPictureOverTheWholeView) {
  engine::Scene scene;
  auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
  camera.SetOrthographicSize(2.16F);
  // The view is 2400 / 1080, about 2.22 times as wide as high, while the theme pictures are
  // square. Fitting the picture to the height alone would leave bare strips at the sides.
  camera.SetPixelSize({2400, 1080});
  auto& background = scene.CreateObject("Background").AddComponent<UILevelBackground>();
  ThemeManager manager({Data(LevelTheme::Jungle), Data(LevelTheme::Beach)});
  background.SetThemeManager(&manager);
  background.SetCamera(&camera);
  background.SetBackground(LevelTheme::Beach);
  ASSERT_NE(background.Renderer(), nullptr);
  EXPECT_EQ(background.Renderer()->GetSprite(), manager.GetBackgroundForTheme(LevelTheme::Beach));
  // A second theme on the same component shows that the sprite is replaced, not just set the first
  // time. No frame is run before the bounds are read, so the size has to be right immediately.
  background.SetBackground(LevelTheme::Jungle);
  EXPECT_EQ(background.Renderer()->GetSprite(), manager.GetBackgroundForTheme(LevelTheme::Jungle));
  engine::Rect view = camera.WorldRect();
  engine::Rect drawn = background.Renderer()->WorldBounds();
  // Each edge of the picture must lie on or outside the matching edge of the view. It may be
  // larger, so these are inequalities, with 1e-4 of slack for float rounding.
  EXPECT_LE(drawn.x, view.x + 1e-4F);
  EXPECT_LE(drawn.y, view.y + 1e-4F);
  EXPECT_GE(drawn.x + drawn.width, view.x + view.width - 1e-4F);
  EXPECT_GE(drawn.y + drawn.height, view.y + view.height - 1e-4F);
}

// The constructor throws on a theme listed twice and the getter throws on one that is absent, so
// building the manager and asking for every enum value proves that each is present exactly once.
TEST(ThemeManagerTest, ShippedThemesLoadEveryThemeOnce) {
  ThemeManager manager(ThemeManager::LoadThemes(ThemeManager::DefaultThemesPath(), ThemeManager::DefaultArtFolder()));
  for (int t = 0; t < LevelThemeCount; ++t) {
    auto theme = static_cast<LevelTheme>(t);
    ASSERT_TRUE(manager.GetBackgroundForTheme(theme));
    EXPECT_EQ(manager.GetBackgroundForTheme(theme)->image().Width(), 1280);
    auto shape = manager.GetSpriteShapeForTheme(theme);
    ASSERT_TRUE(shape);
    // Empty cells are pure red; no terrain pixel may look like one.
    for (const engine::Image* image : {shape->fill.get(), shape->edge.get()})
      for (const engine::Color32& p : image->Pixels()) {
        // Fully transparent red is allowed because it is not seen: (255, 0, 0, 0) passes, (255, 0,
        // 0, 1) fails, and (254, 0, 0, 255) passes since one channel differs.
        bool keyColour = p.a > 0 && p.r == 255 && p.g == 0 && p.b == 0;
        EXPECT_FALSE(keyColour) << LevelThemeName(theme);
      }
  }
}

}  // namespace
}  // namespace game
