/*
 * Runs CanvasGroupFade on a single object, stepping the scene at 30 frames a second, and checks
 * the alpha, the input flags, whether the object is active and how often the completion callback
 * ran. The cases start from a group that is opaque, transparent or halfway through a fade, since
 * the same call acts differently in each. The last test covers ChildCanvasGroupFader, which hides
 * the groups below its object on activation.
 */
#include "game/level_ui/canvas_group_fade.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas_group.h"
#include "game/level_ui/child_canvas_group_fader.h"
#include "game/ui_helpers/accessibility_settings.h"
#include "tests/game/level/progress/progress_test_support.h"

namespace game {
namespace {

// A new group starts opaque, and several tests rely on that by hiding it straight away. Only Show
// passes a callback, so completions never counts a hide.
struct CanvasGroupFadeTest : ::testing::Test {
  engine::Scene scene;
  engine::GameObject* object = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  CanvasGroupFade* fade = nullptr;
  int completions = 0;

  void SetUp() override {
    object = &scene.CreateObject("Popup");
    group = &object->AddComponent<engine::ui::CanvasGroup>();
    fade = &object->AddComponent<CanvasGroupFade>();
  }
  void Seconds(float seconds) {
    // The half makes the cast round to the nearest frame: 0.1 seconds is 3 frames and 0.3 seconds
    // is 9.
    for (int i = 0; i < static_cast<int>(seconds * 30.0F + 0.5F); ++i) scene.RunFrame(1.0 / 30.0);
  }
  void Show(float time) {
    fade->Show(time, [this] { ++completions; });
  }
};

TEST_F(CanvasGroupFadeTest, ShowOnAnOpaqueGroupOnlyActivatesItsObject) {
  object->SetActive(false);
  // The group is already at alpha 1 and no fade is running, so there is nothing to animate and the
  // callback is not called. Code that waits for it must allow for this case.
  Show(0.25F);
  EXPECT_TRUE(object->ActiveSelf());
  Seconds(0.5F);
  EXPECT_EQ(completions, 0) << "nothing faded, so nothing completed";
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0F);
}

TEST_F(CanvasGroupFadeTest, HideOnATransparentGroupLeavesItExactlyAsItIs) {
  group->SetAlpha(0.0F);
  // Switched on so that any interference would show, because a hide that really runs turns it off
  // at once.
  group->SetInteractable(true);
  fade->Hide(0.25F);
  Seconds(0.5F);
  EXPECT_TRUE(object->ActiveSelf()) << "an element at alpha 0 whose object is active stays active";
  EXPECT_TRUE(group->Interactable());
}

TEST_F(CanvasGroupFadeTest, ShowFadesInLinearlyWithInputOnFromTheStart) {
  group->SetAlpha(0.0F);
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  object->SetActive(false);
  Show(0.3F);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_TRUE(group->Interactable());
  EXPECT_TRUE(group->BlocksRaycasts());
  Seconds(0.1F);
  // After 3 of 9 frames the alpha is a third. One frame is worth about 0.11, so the tolerance of
  // 0.02 also catches a fade that is one frame early or late.
  EXPECT_NEAR(group->Alpha(), 1.0F / 3.0F, 0.02F);
  Seconds(0.3F);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0F);
  EXPECT_EQ(completions, 1);
}

TEST_F(CanvasGroupFadeTest, HideTurnsInputOffAtOnceAndDeactivatesWhenFaded) {
  fade->Hide(0.3F);
  // Checked before any frame has run: a popup on its way out must stop taking taps from the moment
  // of the call.
  EXPECT_FALSE(group->Interactable());
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_TRUE(object->ActiveSelf()) << "still fading";
  Seconds(0.1F);
  EXPECT_NEAR(group->Alpha(), 2.0F / 3.0F, 0.02F);
  Seconds(0.3F);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0F);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(CanvasGroupFadeTest, WithoutChangingActivityTheObjectStaysActiveWhenHidden) {
  fade->SetChangeObjectActive(false);
  fade->Hide(0.0F);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0F);
  EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(CanvasGroupFadeTest, ZeroTimeReachesTheEndAtOnce) {
  // No frame runs in this test, so both the end state and the callback have to come from within
  // the calls themselves.
  fade->Hide(0.0F);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0F);
  EXPECT_FALSE(object->ActiveSelf());
  Show(0.0F);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0F);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(completions, 1);
}

// Read at each fade, so turning the option on or off in the options applies to the very next one.
TEST_F(CanvasGroupFadeTest, UnderReducedMotionEveryFadeReachesItsEndAtOnce) {
  progress_testing::TempFolder folder{"sandcat_fade_motion"};
  engine::Settings settings{folder.path.string()};
  engine::Container container;
  container.BindInstance(settings);
  // Hands the settings to the fade. The other tests skip this step, so the fade has to work
  // without them too.
  container.Inject(*fade);
  AccessibilitySettings(settings).SetReducedMotion(true);
  fade->Hide(0.5F);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0F);
  EXPECT_FALSE(object->ActiveSelf());
  Show(0.5F);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0F);
  EXPECT_EQ(completions, 1);
  AccessibilitySettings(settings).SetReducedMotion(false);
  fade->Hide(0.5F);
  // 0.2 of 0.5 seconds leaves the alpha near 0.6, well clear of both ends, which shows that time
  // counts again.
  Seconds(0.2F);
  EXPECT_GT(group->Alpha(), 0.0F) << "fading again once the option is off";
  EXPECT_LT(group->Alpha(), 1.0F);
}

TEST_F(CanvasGroupFadeTest, AnInterruptedShowNeverCompletesAndTheHideWins) {
  group->SetAlpha(0.0F);
  Show(0.3F);
  Seconds(0.1F);
  // Takes over at about a third of the way in. The half second that follows is longer than either
  // fade, so a callback left over from the show would have had time to run.
  fade->Hide(0.3F);
  Seconds(0.5F);
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0F);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(CanvasGroupFadeTest, AShowRightAfterAHideBringsTheGroupBackAndCompletes) {
  // The hide has not moved the alpha yet: the group looks opaque but is on its way out.
  fade->Hide(0.25F);
  // Alpha alone would suggest there is nothing to do, as in the opaque case above. The show must
  // also notice the running hide and replace it, or the hide would go on to deactivate the object.
  Show(0.25F);
  Seconds(0.5F);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0F);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_TRUE(group->Interactable());
  EXPECT_EQ(completions, 1) << "whoever waits for the show (a level to unpause) hears of it";
}

TEST(ChildCanvasGroupFaderTest, EveryChildGroupStartsHiddenEachTimeTheObjectIsActivated) {
  engine::Scene scene;
  auto root = std::make_unique<engine::GameObject>("Screen");
  engine::GameObject& popup = root->CreateChild("Popup");
  popup.AddComponent<engine::ui::CanvasGroup>();
  popup.AddComponent<CanvasGroupFade>();
  engine::GameObject& hiddenPopup = root->CreateChild("Hidden");
  hiddenPopup.AddComponent<engine::ui::CanvasGroup>();
  hiddenPopup.AddComponent<CanvasGroupFade>();
  hiddenPopup.SetActive(false);
  // Added once both popups are in place; one of them is inactive and still has to be found.
  root->AddComponent<ChildCanvasGroupFader>();
  engine::GameObject& screen = scene.Add(std::move(root));
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_EQ(screen.GetComponent<ChildCanvasGroupFader>()->Fades().size(), 2U) << "inactive ones too";
  screen.SetActive(false);
  // Sets the popup's own flag while its parent is inactive. With alpha back at 1 as well, the next
  // activation has something to hide, which shows that the fader acts every time and not just
  // once.
  popup.SetActive(true);
  popup.GetComponent<engine::ui::CanvasGroup>()->SetAlpha(1.0F);
  screen.SetActive(true);
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_FLOAT_EQ(popup.GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.0F);
}

}  // namespace
}  // namespace game
