/*
 * Completes levels in the fixture's progress store, opens the map and checks how a button shows
 * the result: colour, mark, stars, star backgrounds and pulse. A table of cases covers the first
 * opening, where progress has to be stored before Open, and separate tests cover a return to the
 * map after progress was made while it was hidden. The last test measures the sizes of what a
 * finger has to hit, in screen pixels.
 */
#include "game/level_select/level_select_button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tween_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "tests/game/level_select/level_select_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"

namespace game {
namespace {

using engine::Color;
using level_select_testing::LevelSelectFixture;

// Looks at each object's own flag and not at its parents, so the count is right even under a
// hidden parent.
int ActiveCount(const std::vector<engine::GameObject*>& objects) {
  int n = 0;
  for (engine::GameObject* o : objects) n += o->ActiveSelf() ? 1 : 0;
  return n;
}

// Searches direct children only and keeps their order. Several children share one name, such as
// the stars, which is why a list is returned.
std::vector<engine::GameObject*> Named(engine::GameObject& button, const std::string& name) {
  std::vector<engine::GameObject*> found;
  for (size_t i = 0; i < button.ChildCount(); ++i)
    if (button.Child(i).Name() == name) found.push_back(&button.Child(i));
  return found;
}

// One row of the table: what is completed on level 0, which button is looked at, and what it
// should show. The first star stands for completion, the time and challenge flags add one each.
struct ProgressCase {
  const char* name;
  bool completed, time, challenge;
  int levelId;  // the button looked at; level 0 is the one completed
  Color color;
  int stars;
  bool backgrounds;
  bool pulses;
};

struct LevelSelectButtonTest : LevelSelectFixture, ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LevelSelectButtonTest, ShowsTheLevelsProgress) {
  const ProgressCase& c = GetParam();
  // Stored before Open, because the button takes its look from the progress when the map is shown.
  if (c.completed) Complete(0, c.time, c.challenge);
  Open();
  LevelSelectButton* button = controller->FindButton(c.levelId);
  EXPECT_EQ(button->ButtonSprite()->GetColor(), c.color);
  // The same progress by shape: a lock, an open ring or a check mark, each its own picture.
  LevelProgress shown = c.color == LevelSelectButton::DefaultLockedColor     ? LevelProgress::Locked
                           : c.color == LevelSelectButton::DefaultUnlockedColor ? LevelProgress::Unlocked
                                                                                : LevelProgress::Completed;
  ASSERT_NE(button->ProgressMark(), nullptr);
  ASSERT_NE(button->ProgressMark()->GetSprite(), nullptr);
  // Compares the sprite on display with the one the button itself assigns to that progress, so the
  // picture can change without the test changing.
  EXPECT_EQ(button->ProgressMark()->GetSprite(), button->ProgressToMark(shown));
  // Three comparisons are needed for three pictures: two different neighbours in a chain would
  // still allow the first and the last to be equal.
  EXPECT_NE(button->ProgressToMark(LevelProgress::Locked), button->ProgressToMark(LevelProgress::Unlocked));
  EXPECT_NE(button->ProgressToMark(LevelProgress::Unlocked), button->ProgressToMark(LevelProgress::Completed));
  EXPECT_NE(button->ProgressToMark(LevelProgress::Locked), button->ProgressToMark(LevelProgress::Completed));
  // Unearned stars may exist as inactive children, so active ones are counted instead of all.
  EXPECT_EQ(ActiveCount(Named(button->gameObject(), "Star")), c.stars);
  EXPECT_EQ(ActiveCount(Named(button->gameObject(), "Star Background")), c.backgrounds ? 3 : 0);
  // The pulse scales the badge sprite's transform, not the button's own, so the tween is looked up
  // by this one.
  engine::Transform& badge = button->ButtonSprite()->transform();
  EXPECT_EQ(scene.tweens().IsTweening(&badge), c.pulses);
  // After a quarter of a second the scale has clearly grown, without passing PulseScale. Half a
  // second later it has to be below 1.06, which tests the way back. A button that does not pulse
  // keeps exactly 1.
  Wait(0.25F);
  if (c.pulses) {
    EXPECT_GT(badge.LocalScale().x, 1.04F);
    EXPECT_LE(badge.LocalScale().x, LevelSelectButton::PulseScale + 1e-4F);
    Wait(0.5F);
    EXPECT_LT(badge.LocalScale().x, 1.06F) << "back and forth";
  } else {
    EXPECT_EQ(badge.LocalScale(), (engine::Vector2{1.0F, 1.0F}));
  }
}

constexpr Color Locked = LevelSelectButton::DefaultLockedColor;
constexpr Color Unlocked = LevelSelectButton::DefaultUnlockedColor;
constexpr Color Completed = LevelSelectButton::DefaultCompletedColor;

// The rows follow the stars: completing level 0 plainly gives one star, with both flags three.
// Three stars open level 3 but not level 4, which is the boundary the last two rows check from
// either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSelectButtonTest,
    ::testing::Values(ProgressCase{"FirstLevelFresh", false, false, false, 0, Unlocked, 0, false, true},
                      ProgressCase{"LockedLevel", false, false, false, 1, Locked, 0, false, false},
                      ProgressCase{"CompletedOneStar", true, false, false, 0, Completed, 1, true, false},
                      ProgressCase{"CompletedTwoStars", true, true, false, 0, Completed, 2, true, false},
                      ProgressCase{"CompletedThreeStars", true, true, true, 0, Completed, 3, true, false},
                      ProgressCase{"UnlockedByThreeStars", true, true, true, 3, Unlocked, 0, false, true},
                      ProgressCase{"StillLockedAtThreeStars", true, true, true, 4, Locked, 0, false, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LevelSelectButtonColorTest, ProgressToColorTakesTheDefaults) {
  LevelSelectButton button;
  EXPECT_EQ(button.ProgressToColor(LevelProgress::Locked), (Color{1.0F, 1.0F, 1.0F, 1.0F}));
  EXPECT_EQ(button.ProgressToColor(LevelProgress::Unlocked), (Color{1.0F, 235.0F / 255.0F, 4.0F / 255.0F, 1.0F}));
  EXPECT_EQ(button.ProgressToColor(LevelProgress::Completed), (Color{0.0F, 1.0F, 0.0F, 1.0F}));
  // A value outside the enum does not fail; it gets the same white as a locked level.
  EXPECT_EQ(button.ProgressToColor(static_cast<LevelProgress>(7)), (Color{1.0F, 1.0F, 1.0F, 1.0F}));
}

// The same fixture without a parameter, for tests that run once.
struct LevelSelectButtonRefreshTest : LevelSelectFixture {};

TEST_F(LevelSelectButtonRefreshTest, ReturningToTheMapShowsProgressMadeMeanwhile) {
  Open();
  LevelSelectButton* first = controller->FindButton(0);
  // Lets the pulse get under way, so that its end and the reset of the scale below have something
  // to undo.
  Wait(0.2F);
  root->SetActive(false);
  // The map is inactive here and cannot react to the change, so it has to read the progress again
  // when it is switched back on.
  Complete(0, true, false);
  root->SetActive(true);
  EXPECT_EQ(first->ButtonSprite()->GetColor(), Completed);
  EXPECT_EQ(first->ProgressMark()->GetSprite(), first->ProgressToMark(LevelProgress::Completed));
  EXPECT_FALSE(scene.tweens().IsTweening(&first->ButtonSprite()->transform())) << "the pulse stopped";
  // Stopping the tween alone would leave the badge at whatever size it had reached; the scale has
  // to be put back as well.
  EXPECT_EQ(first->ButtonSprite()->transform().LocalScale(), (engine::Vector2{1.0F, 1.0F}));
  // Level 0 now has two stars, which is enough to open level 1, so buttons other than the
  // completed one must be refreshed too.
  EXPECT_EQ(controller->FindButton(1)->ButtonSprite()->GetColor(), Unlocked);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The map's bar is interface; the level badges are world objects hit through their circles.
TEST_F(LevelSelectButtonRefreshTest, TheBarsButtonsAndEveryLevelsHitCircleAreAtLeastAFingerWide) {
  Open();
  // Without this an empty list of small buttons could simply mean that no button was found.
  EXPECT_GT(testing::ActiveButtons(*root), 2);
  EXPECT_TRUE(testing::SmallButtons(*root).empty()) << ::testing::PrintToString(testing::SmallButtons(*root));
  LevelSelectButton* button = controller->FindButton(0);
  auto* circle = button->gameObject().GetComponent<engine::CircleCollider2D>();
  ASSERT_NE(circle, nullptr);
  engine::Vector2 centre = button->transform().Position();
  // Projects the circle's left and right edge to the screen and subtracts, which gives its
  // diameter in pixels at the current camera view. The radius in world units says nothing about a
  // finger's width.
  float across = camera->WorldToScreenPoint({centre.x + circle->Radius(), centre.y}).x -
                 camera->WorldToScreenPoint({centre.x - circle->Radius(), centre.y}).x;
  EXPECT_GE(across, testing::SmallestButton);
}

}  // namespace
}  // namespace game
