/*
 * Builds the level select screen from maps made in code, from a broken map file and from the
 * shipped map, and checks the resulting object tree and the log. Build returns a detached,
 * inactive tree that the caller owns; a test either inspects it directly or puts it on screen
 * through the fixture, which fills in root and controller. Log lines are captured from before the
 * build, because map errors are reported while the tree is being made.
 */
#include "game/level_select/level_select_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/ui/text.h"
#include "game/level/themes/theme_manager.h"
#include "game/level_select/level_select_button.h"
#include "tests/game/level_select/level_select_test_support.h"

namespace game {
namespace {

using level_select_testing::LevelSelectFixture;

// Message() walks down from root, so it may be called only after the fixture has a screen, through
// Open or Adopt. It finds the message object whether or not it is active.
struct LevelSelectBuilderTest : LevelSelectFixture {
  engine::GameObject* Message() const {
    return root->FindChild(LevelSelectBuilder::CanvasName)->FindChild(LevelSelectBuilder::MessageName);
  }
};

TEST_F(LevelSelectBuilderTest, TheScreenComesInactiveWithAButtonPerLevelAfterTheStartingSign) {
  std::unique_ptr<engine::GameObject> tree = LevelSelectBuilder::Build(level_select_testing::ChainMap(LevelCount));
  EXPECT_FALSE(tree->ActiveSelf());
  engine::GameObject* buttons = tree->FindChild("Map")->FindChild("Buttons");
  // Child 0 is the starting sign, which carries no button component, so level i sits at child i +
  // 1 and the count is one more than the number of levels.
  ASSERT_EQ(buttons->ChildCount(), static_cast<size_t>(LevelCount + 1));
  EXPECT_EQ(buttons->Child(0).GetComponent<LevelSelectButton>(), nullptr);
  for (int i = 0; i < LevelCount; ++i) {
    engine::GameObject& button = buttons->Child(static_cast<size_t>(i + 1));
    ASSERT_NE(button.GetComponent<LevelSelectButton>(), nullptr);
    EXPECT_EQ(button.GetComponent<LevelSelectButton>()->LevelId(), i);
    EXPECT_NE(button.GetComponent<engine::CircleCollider2D>(), nullptr);
  }
}

TEST_F(LevelSelectBuilderTest, ABrokenMapFileShowsItsErrorInPlaceOfTheButtons) {
  progress_testing::WriteFile(folder.File("map.json"),
                              R"({"width": 20, "catStart": [1, 0], "defaultButton": 0,
                                  "buttons": [{"level": 0, "position": [3, 0], "theme": "Moon"}],
                                  "connections": []})");
  // One level, matching the single button in the file, so that the theme's name is what the error
  // is about.
  LevelsList one = level_select_testing::TestLevelsList(1);
  progress_testing::LogLines log;
  Adopt(LevelSelectBuilder::Build(one, folder.File("map.json")));
  // The same text must appear twice: in the log behind \"error: \", and on the screen, where it
  // may stand inside a longer message.
  const std::string error = "map.json: buttons[0].theme: unknown theme \"Moon\"";
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "error: " + error), log.lines.end());
  ASSERT_TRUE(Message()->ActiveInHierarchy());
  std::string shown = Message()->GetComponentInChildren<engine::ui::Text>()->GetText();
  EXPECT_NE(shown.find(error), std::string::npos) << shown;
  // The true argument takes in inactive objects, so a hidden button would be found as well.
  EXPECT_TRUE(root->GetComponentsInChildren<LevelSelectButton>(true).empty());

  // The screen still works around the hole: taps, escape, the flow's calls.
  Tap({640.0F, 300.0F});
  // Without buttons there is no target and no current level. The calls must cope with that, and
  // the id reads -1.
  controller->NavigateToNextLevel();
  controller->MoveToDefaultPosition();
  EXPECT_EQ(controller->CurrentButtonLevelId(), -1);
  EXPECT_FALSE(controller->BringButtonIntoView(0));
  controller->LoadLevelByIndex(0);
  Frame({}, {{engine::Key::Escape, true}});
  // The tap, the navigation and the scroll leave no trace here. Loading level 0 still works
  // although no button supplies its theme: it falls back to Meadow.
  EXPECT_EQ(flow.calls, (std::vector<std::string>{"LoadGameWithLevel 0 Meadow", "LoadMainMenu"}));
}

TEST_F(LevelSelectBuilderTest, AGoodMapShowsNoMessage) {
  Open();
  EXPECT_FALSE(Message()->ActiveSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(LevelSelectBuilderTest, AThemeTheThemesFileLacksIsReportedOnce) {
  ThemeManager themes({ThemeManager::ThemeData{}});  // the Meadow, without pictures
  // Bound before Open, so that the screen finds this manager when it is set up.
  container.BindInstance(themes);
  progress_testing::LogLines log;
  Open();
  // Levels 5 and 6 of the chain map are Desert too, yet the single line names just the first level
  // that uses the theme. Comparing the whole list also rules out other messages.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"error: map.json: the theme Desert of level 4 has no entry in themes.json"}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Every picture the map names exists among the built art, and the shipped map fits the levels.
TEST_F(LevelSelectBuilderTest, TheGamesOwnMapBuildsWithoutAnError) {
  LevelsList shipped = LevelsList::LoadFile(LevelsList::DefaultPath());
  // Starts after the levels list is loaded, so it hears what Build has to say about the map and
  // nothing from before.
  progress_testing::LogLines log;
  std::unique_ptr<engine::GameObject> tree = LevelSelectBuilder::Build(shipped);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
  // The tree is still inactive, hence the true. A level without a button, or a button too many,
  // changes the count.
  EXPECT_EQ(tree->GetComponentsInChildren<LevelSelectButton>(true).size(), shipped.Levels().size());
}

}  // namespace
}  // namespace game
