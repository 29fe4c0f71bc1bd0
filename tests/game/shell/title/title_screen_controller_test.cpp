/*
 * Opens the title screen in a test scene and checks what a player would notice: grains in the
 * drawn theme's colours, the cat, the falling bombs, taps, Escape, the hint's language and how a
 * broken landscape file is met. Tests open the screen with OpenTitle, move time on with Frame or
 * Frames, and then read the shared sand world, the title's object tree or the calls recorded by
 * the flow. The theme comes from the shared random generator, so a test that depends on the draw
 * seeds it before opening. A test that runs Initialize a second time clears the sand map first, so
 * grains of the earlier landscape do not mix with the new ones.
 */
#include "game/shell/title/title_screen_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/i18n/localization.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level/objects/cat_face.h"
#include "game/services/language_manager.h"
#include "game/shell/title/title_screen_bomb.h"
#include "tests/game/log_lines.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/shell/title/title_scene.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::TitleScene;

// Touch positions have y growing upwards: in the tap cases below the top left corner lies at y 560
// and the bottom right one at y 30.
constexpr engine::Vector2 ScreenCentre{640.0F, 296.0F};

struct TitleScreenControllerTest : TitleScene {
  // How many grains of the pinned terrain carry a colour of the theme's terrain look, as a share.
  double ShareInPalette(LevelTheme theme) {
    auto profile = themes->GetSpriteShapeForTheme(theme);
    // Colours of the fill and the edge image go into one set, so a grain matches whichever of the
    // two it was coloured from.
    std::set<uint32_t> palette;
    for (const auto* image : {profile->fill.get(), profile->edge.get()})
      for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x) palette.insert(Key(image->At(x, y)));
    int inPalette = 0;
    int pinned = 0;
    for (int y = 0; y < sand.world.WorldHeight(); ++y)
      for (int x = 0; x < sand.world.WorldWidth(); ++x) {
        Grain* grain = sand.At(x, y);
        // Grains that are not pinned are left out of both counts, so the pond's water does not
        // pull the share down.
        if (grain == nullptr || grain->Type() != GrainType::Pinned) continue;
        ++pinned;
        engine::Color c = grain->Color();
        // The 255 only completes the colour: Key drops alpha, so red, green and blue alone decide
        // a match.
        inPalette += palette.contains(Key({Byte(c.r), Byte(c.g), Byte(c.b), 255})) ? 1 : 0;
      }
    // A field without pinned grains scores 0 instead of dividing by zero, and so fails the 0.9
    // check.
    return pinned == 0 ? 0.0 : static_cast<double>(inPalette) / pinned;
  }
  // Rounds instead of cutting off: a channel of 200 kept as 200/255 may come back as 199.99999,
  // which a plain cast would turn into 199 and so miss the palette. Expects v from 0 to 1.
  static uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(v * 255.0F)); }
  // Packs a colour as 0xRRGGBB, so {1, 2, 3} gives 0x010203, and two colours that differ only in
  // alpha share a key.
  static uint32_t Key(engine::Color32 c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

  // The highest taken cell of a column, or -1.
  int Surface(int x) {
    // Goes from the top row down, so the first taken cell is the surface even where there are gaps
    // beneath it.
    for (int y = sand.world.WorldHeight() - 1; y >= 0; --y)
      if (sand.Taken(x, y)) return y;
    return -1;
  }

  // Lays a 100 by 100 image over the middle of the title's canvas, where a tap on ScreenCentre
  // meets it. The layer is the caller's choice because the tap cases differ in just that.
  engine::GameObject& AddElementInFront(TitleScreenController& title, int layer) {
    engine::GameObject* canvas = title.gameObject().FindChild("TitleCanvas");
    EXPECT_NE(canvas, nullptr);
    engine::ui::RectTransform& rect = engine::ui::CreateElement(*canvas, "InFront");
    engine::ui::Place(rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {100.0F, 100.0F});
    rect.gameObject().AddComponent<engine::ui::Image>();
    rect.gameObject().SetLayer(layer);
    return rect.gameObject();
  }
};

TEST_F(TitleScreenControllerTest, TheLandscapeBecomesGrainsInTheDrawnThemesColours) {
  std::set<LevelTheme> seen;
  TitleScreenController* title = nullptr;
  // Tries seeds 1 to 39 until three different themes have come up, so the test does not depend on
  // which seed draws which theme.
  for (uint64_t seed = 1; seen.size() < 3 && seed < 40; ++seed) {
    sand.world.ClearMap();
    // The seed has to be set before the title opens or initializes, because the theme is drawn
    // there.
    engine::Random::Shared().Seed(seed);
    // The screen is opened once, and later seeds go through Initialize on the same controller,
    // which also tests that a second landscape replaces the first.
    if (title == nullptr)
      title = &OpenTitle();
    else
      title->Initialize();
    LevelTheme theme = title->Theme();
    // A theme that comes up again has been checked already, so the round ends here.
    if (!seen.insert(theme).second) continue;
    SCOPED_TRACE(std::string(LevelThemeName(theme)));
    EXPECT_GT(sand.CountGrains(), 320 * 40) << "the landscape fills the bottom of the field";
    double own = ShareInPalette(theme);
    EXPECT_GT(own, 0.9);
    // Themes may have some colours in common, so another palette need not score zero; it only has
    // to score lower than the theme's own.
    for (int other = 0; other < LevelThemeCount; ++other) {
      if (static_cast<LevelTheme>(other) == theme) continue;
      EXPECT_LT(ShareInPalette(static_cast<LevelTheme>(other)), own);
    }
    auto* background = title->gameObject().FindChild("Background")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(background->GetSprite(), themes->GetBackgroundForTheme(theme));
  }
  EXPECT_EQ(seen.size(), 3U) << "the theme is drawn at random";
  // One frame runs before the look for the landscape object, so a removal put off to the end of a
  // frame has taken place.
  Frame();
  EXPECT_EQ(title->gameObject().FindChild("Landscape"), nullptr) << "the converted copy is gone";
}

TEST_F(TitleScreenControllerTest, TheSameSeedDrawsTheSameTheme) {
  engine::Random::Shared().Seed(77);
  TitleScreenController& title = OpenTitle();
  LevelTheme first = title.Theme();
  for (int i = 0; i < 3; ++i) {
    sand.world.ClearMap();
    // Seeding again puts the generator back to the same state, so numbers drawn since the last
    // round cannot shift the next theme.
    engine::Random::Shared().Seed(77);
    title.Initialize();
    EXPECT_EQ(title.Theme(), first);
  }
}

TEST_F(TitleScreenControllerTest, TheShippedLandscapeCoversTheFieldWithHillsAndAPond) {
  OpenTitle();
  std::vector<int> surface;
  for (int x = 0; x < sand.world.WorldWidth(); ++x) {
    // Stops the test at a column with an empty bottom cell; Surface could give -1 there and spoil
    // the lowest height used below.
    ASSERT_TRUE(sand.Taken(x, 0)) << "column " << x;
    surface.push_back(Surface(x));
  }
  auto [low, high] = std::minmax_element(surface.begin(), surface.end());
  // Heights are in cells: a lowest column of 20 and a highest of 55 differ by 35 and pass, while a
  // flat floor gives 0.
  EXPECT_GE(*high - *low, 30) << "hills and a valley, not a flat floor";
  EXPECT_LT(*high, 80) << "the upper half stays sky, for the name and the falling bombs";
  int water = 0;
  for (int y = 0; y < sand.world.WorldHeight(); ++y)
    for (int x = 0; x < sand.world.WorldWidth(); ++x)
      water += sand.At(x, y) != nullptr && sand.At(x, y)->Type() == GrainType::Water;
  EXPECT_GT(water, 100);
}

TEST_F(TitleScreenControllerTest, TheCatSitsOnItsHillAndIsPutBackEachTime) {
  TitleScreenController& title = OpenTitle();
  engine::Transform& cat = *title.CatTransform();
  engine::Vector2 start = cat.Position();
  tickSand = true;
  Frames(60);
  // A cat that fell through the grains would be much further than 0.3 from its start after sixty
  // frames.
  EXPECT_LT((cat.Position() - start).Magnitude(), 0.3F) << "it settles on the landscape, not through it";
  auto* body = cat.gameObject().GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_LT(body->Velocity().Magnitude(), 0.2F);

  // The cat is moved away and set in motion first, so the checks below cannot pass just because it
  // never left its place.
  body->SetPosition({3.0F, 2.0F});
  body->SetVelocity({4.0F, -2.0F});
  Frame();
  sand.world.ClearMap();
  title.Initialize();
  EXPECT_EQ(cat.Position(), start);
  // Position alone is not enough: with the old velocity kept, the cat would slide off its hill
  // right after being put back.
  EXPECT_EQ(body->Velocity(), engine::Vector2(0.0F, 0.0F));
}

TEST_F(TitleScreenControllerTest, TheFirstBombComesAfterOneSecondThenEveryOneToThreeSeconds) {
  TitleScreenController& title = OpenTitle();
  engine::Rect bounds = title.gameObject().FindChild("ItemSpawnBounds")->GetComponent<engine::Collider2D>()->Bounds();
  engine::GameObject& items = *title.ItemsContainer();
  std::vector<double> spawns;
  float lastTimer = title.SpawnItemTimer();
  // At 30 frames a second this is thirty seconds. With the first bomb after one second and at most
  // three seconds between bombs, about ten should come, so asking for eight leaves room.
  for (int frame = 1; frame <= 30 * 30; ++frame) {
    Frame();
    // The timer counts down and is set anew when a bomb is spawned, so a rise marks a spawn: from
    // 0.02 to 1.7 means one came in this frame, while a fall or an equal value means none did.
    if (title.SpawnItemTimer() <= lastTimer) {
      lastTimer = title.SpawnItemTimer();
      continue;
    }
    lastTimer = title.SpawnItemTimer();
    spawns.push_back(frame * FrameTime);
    // The newest bomb is the last one under the items (a blast of this frame may lie after it).
    engine::GameObject* bomb = nullptr;
    // Testing i before lowering it lets the unsigned index run down to 0 and stop there, also when
    // there are no children.
    for (size_t i = items.ChildCount(); i-- > 0 && bomb == nullptr;)
      if (items.Child(i).GetComponent<TitleScreenBomb>() != nullptr) bomb = &items.Child(i);
    ASSERT_NE(bomb, nullptr) << "a new bomb under the items";
    // The place is read in the frame of the spawn, before the bomb has had time to fall out of the
    // bounds.
    engine::Vector2 at = bomb->transform().Position();
    EXPECT_TRUE(at.x >= bounds.x && at.x <= bounds.x + bounds.width && at.y >= bounds.y &&
                at.y <= bounds.y + bounds.height)
        << at.x << ", " << at.y;
  }
  ASSERT_GE(spawns.size(), 8U);
  // A spawn can only be noticed at the end of a frame, so it may seem up to one frame late.
  EXPECT_NEAR(spawns[0], 1.0, FrameTime + 1e-6);
  std::vector<double> gaps;
  for (size_t i = 1; i < spawns.size(); ++i) gaps.push_back(spawns[i] - spawns[i - 1]);
  auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
  EXPECT_GE(*shortest, 1.0 - 1e-6);
  // The upper limit gets an extra frame because a timer that runs out between two frames is acted
  // on at the next one. That delay can only lengthen a gap, so the lower limit has just the
  // rounding allowance.
  EXPECT_LE(*longest, 3.0 + FrameTime + 1e-6);
  EXPECT_GT(*longest - *shortest, 0.5) << "the gaps vary";
}

TEST_F(TitleScreenControllerTest, ABangCloseToTheCatStartlesIt) {
  TitleScreenController& title = OpenTitle();
  auto* face = title.CatTransform()->gameObject().GetComponent<CatFace>();
  ASSERT_NE(face, nullptr);
  engine::Vector2 cat = title.CatTransform()->Position();
  // Sets off a bomb at a chosen place without waiting for it to fall. The new bomb is taken as the
  // last child of the items, so nothing may be added between SpawnItem and the lookup.
  auto explodeAt = [&](engine::Vector2 at) {
    title.SpawnItem();
    engine::GameObject& bomb = title.ItemsContainer()->Child(title.ItemsContainer()->ChildCount() - 1);
    bomb.GetComponent<engine::Rigidbody2D>()->SetPosition(at);
    // Body and transform are both moved, so they agree on the place although no frame runs before
    // the explosion.
    bomb.transform().SetPosition(at);
    bomb.GetComponent<TitleScreenBomb>()->Explode();
  };
  // The distant bang has to come first: after the near one the face timer is already running and
  // could not show that the distant one was ignored.
  explodeAt({cat.x + 6.0F, cat.y});
  EXPECT_EQ(face->FaceTimer(), 0.0F) << "a bang across the field leaves it calm";
  explodeAt({cat.x + 1.5F, cat.y});
  EXPECT_GT(face->FaceTimer(), 0.0F);
  EXPECT_TRUE(face->Faces()[static_cast<size_t>(CatFace::FaceType::Shocked)]->ActiveSelf());
}

// One tap on the open title and whether it should start the game.
struct TapCase {
  const char* name;
  engine::Vector2 position;
  // -1: nothing in front of the click area; else the layer of an element laid over its middle.
  int elementInFront;
  bool starts;
};

// Takes only the parameter interface, because the fixture already derives from the test base class
// and TestWithParam would bring in a second one.
struct TitleTapTest : TitleScreenControllerTest, ::testing::WithParamInterface<TapCase> {};

TEST_P(TitleTapTest, OnlyTheClickAreaStartsTheGame) {
  const TapCase& c = GetParam();
  TitleScreenController& title = OpenTitle();
  // The element is added before the frame that precedes the tap, so it is part of the screen by
  // the time the tap arrives.
  if (c.elementInFront >= 0) AddElementInFront(title, c.elementInFront);
  Frame();
  Tap(c.position);
  EXPECT_EQ(LoadLevelSelectCalls(), c.starts ? 1 : 0);
  EXPECT_EQ(flow.calls.size(), c.starts ? 1U : 0U) << "nothing else is asked of the flow";
}

// The last two cases tap the same point through the same element and differ only in its layer: on
// Default it blocks the tap, on UI it lets the game start. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Taps, TitleTapTest,
    ::testing::Values(TapCase{"Middle", ScreenCentre, -1, true}, TapCase{"LowerMiddle", {640.0F, 40.0F}, -1, true},
                      TapCase{"TopLeftCorner", {40.0F, 560.0F}, -1, false},
                      TapCase{"BottomRightCorner", {1250.0F, 30.0F}, -1, false},
                      TapCase{"BehindAnotherLayer", ScreenCentre, engine::PhysicsLayers::Default, false},
                      TapCase{"BehindAnInterfaceElement", ScreenCentre, engine::PhysicsLayers::UI, true}),
    [](const ::testing::TestParamInfo<TapCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TitleScreenControllerTest, ATapStartsTheGameOnceAndAgainOnTheNextVisit) {
  TitleScreenController& title = OpenTitle();
  Frame();
  Tap(ScreenCentre);
  Frame();
  Tap(ScreenCentre);
  EXPECT_EQ(LoadLevelSelectCalls(), 1) << "a double tap does not start two changes of screen";

  title.gameObject().SetActive(false);
  Tap(ScreenCentre);
  EXPECT_EQ(LoadLevelSelectCalls(), 1) << "a hidden title hears no taps";
  title.gameObject().SetActive(true);
  sand.world.ClearMap();
  // Showing the title and initializing it again makes it ready for one more start, which brings
  // the total to 2.
  title.Initialize();
  Frame();
  Tap(ScreenCentre);
  EXPECT_EQ(LoadLevelSelectCalls(), 2);
}

TEST_F(TitleScreenControllerTest, LeavingTheScreenRemovesWaitingBombsWithoutABang) {
  TitleScreenController& title = OpenTitle();
  Frame();
  for (int i = 0; i < 3; ++i) title.SpawnItem();
  // Together with the frame above this is 21 frames, short of the first second, so the title has
  // added no bomb of its own and the count is exactly three.
  Frames(20);
  engine::GameObject& items = *title.ItemsContainer();
  ASSERT_EQ(items.ChildCount(), 3U);
  // Taken while the bombs still wait, so a later difference could only come from what happens
  // after the screen is left.
  uint64_t before = sand.Hash();

  title.gameObject().SetActive(false);
  // Four seconds at 30 frames a second is longer than the longest gap between bombs, so a spawn
  // timer still running on the hidden screen would show up as well.
  Frames(4 * 30);
  EXPECT_EQ(items.ChildCount(), 0U);
  EXPECT_EQ(BombSoundsPlaying(), 0);
  EXPECT_EQ(sand.Hash(), before) << "no impulse, no grain moved";

  title.gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(items.ChildCount(), 0U) << "no bomb comes back with the screen";
}

TEST_F(TitleScreenControllerTest, EscapeQuitsTheApplication) {
  OpenTitle();
  Frame();
  EXPECT_FALSE(loop.QuitRequested());
  keys.Process({{engine::Key::Escape, true}});
  Frame();
  EXPECT_TRUE(loop.QuitRequested());
  // The title asks the loop to quit directly and does not go through the flow.
  EXPECT_TRUE(flow.calls.empty());
}

TEST_F(TitleScreenControllerTest, TheHintIsShownInThePlayersLanguageAndFollowsAChange) {
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // folder.
  fs::path folder = fs::temp_directory_path() / ("sandcat_title_language_" + std::to_string(::getpid()));
  engine::Localization localization;
  engine::Settings settings(folder.string());
  LanguageManager language(localization, settings);
  language.Initialize();
  ASSERT_TRUE(localization.SetSelectedLocale("de"));
  // Bound before the title is opened, so the hint finds the manager when the screen is put
  // together.
  container.BindInstance(language);
  TitleScreenController& title = OpenTitle();
  auto* hint = title.gameObject().FindChild("TitleCanvas")->FindChild("Hint")->FindChild("HintText");
  ASSERT_NE(hint, nullptr);
  auto& text = *hint->GetComponent<engine::ui::Text>();
  EXPECT_EQ(text.GetText(), "Zum Spielen tippen");
  // No frame runs between the change and the check: the label has to follow the new language at
  // once.
  localization.SetSelectedLocale("uk");
  EXPECT_EQ(text.GetText(), "Торкніться, щоб грати");
  // The manager and the label go before the test's end, not with the fixture.
  scene.Clear();
  container.Dispose();
  fs::remove_all(folder);
}

TEST_F(TitleScreenControllerTest, WithoutALanguageManagerTheHintIsTranslatedThroughTheStringTables) {
  engine::Localization localization;
  ASSERT_TRUE(localization.SetSelectedLocale("es"));
  // Only the string tables are bound here, which leaves the hint without a manager to ask.
  container.BindInstance(localization);
  TitleScreenController& title = OpenTitle();
  auto* hint = title.gameObject().FindChild("TitleCanvas")->FindChild("Hint")->FindChild("HintText");
  EXPECT_EQ(hint->GetComponent<engine::ui::Text>()->GetText(), "Toca para jugar");
  // The localization is a local and goes at the end of this body, before the fixture's members, so
  // the label that uses it has to go first.
  scene.Clear();
}

// A landscape file that cannot be used, and the words its error has to contain.
struct BrokenLandscape {
  const char* name;
  // Null: the file is missing.
  const char* text;
  const char* problem;
};

struct TitleBrokenLandscapeTest : TitleScreenControllerTest, ::testing::WithParamInterface<BrokenLandscape> {};

TEST_P(TitleBrokenLandscapeTest, IsNamedInTheLogAndTheTitleStillRuns) {
  const BrokenLandscape& c = GetParam();
  fs::path dir = fs::temp_directory_path() / ("sandcat_title_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / (std::string(c.name) + ".json");
  // The temporary stream is closed at the end of the statement, so the whole text is on disk
  // before the title reads it.
  if (c.text != nullptr) std::ofstream(file) << c.text;
  // Listens from before the title opens, since the error is logged during opening.
  testing::LogLines log;

  TitleScreenController& title = OpenTitle(file.string());
  ASSERT_FALSE(log.lines.empty());
  const std::string& error = log.lines.front();
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(error.rfind("error: ", 0), 0U) << error;
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  // A landscape with any problem leaves no grains at all, not the part that could be read.
  EXPECT_EQ(sand.CountGrains(), 0);

  // Forty frames are about 1.3 seconds at 30 frames a second, just past the first bomb.
  Frames(40);
  EXPECT_GE(title.ItemsContainer()->ChildCount(), 1U) << "the bombs still fall";
  Tap(ScreenCentre);
  EXPECT_EQ(LoadLevelSelectCalls(), 1);
  fs::remove_all(dir);
}

// The number in "sand 0" is the shape's index counted from zero. LevelFields has an empty sand
// list as well as an unknown field, and the unknown field is the one that must be reported first.
// BadFlags has a valid outline of three points, so its flags are the only thing wrong.
INSTANTIATE_TEST_SUITE_P(
    Files, TitleBrokenLandscapeTest,
    ::testing::Values(
        BrokenLandscape{"Missing", nullptr, "cannot open file"},
        BrokenLandscape{"NotJson", "{\"name\": ", "not valid JSON"},
        BrokenLandscape{"NoSand", R"({"name": "x"})", "\"sand\""},
        BrokenLandscape{"EmptySand", R"({"name": "x", "sand": []})", "\"sand\" must hold at least one shape"},
        BrokenLandscape{"ShortOutline", R"({"name": "x", "sand": [{"outline": [[0, 0], [1, 1]]}]})",
                        "sand 0: \"outline\" must list at least three points"},
        BrokenLandscape{"LevelFields", R"({"name": "x", "sand": [], "goals": []})", "unknown field \"goals\""},
        BrokenLandscape{
            "BadFlags",
            R"({"name": "x", "sand": [{"outline": [[0, 0], [1, 0], [1, 1]], "flags": ["Pinned", "Water"]}]})",
            "sand 0: \"flags\""}),
    [](const ::testing::TestParamInfo<BrokenLandscape>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(TitleScreenControllerTest, EveryButtonIsAtLeastAFingerWide) {
  TitleScreenController& title = OpenTitle();
  Frames(2);
  // Without this a title with no active buttons would pass the size check below with nothing
  // measured.
  EXPECT_GT(testing::ActiveButtons(title.gameObject()), 0);
  EXPECT_TRUE(testing::SmallButtons(title.gameObject()).empty())
      << ::testing::PrintToString(testing::SmallButtons(title.gameObject()));
}

}  // namespace
}  // namespace game
