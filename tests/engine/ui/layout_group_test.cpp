#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

// A 300 x 400 panel in the middle of a 1280 x 592 screen, so its local units are screen pixels
// offset by (640, 296).
struct LayoutGroupTest : UiTestScene {
  RectTransform* panel = nullptr;

  void SetUp() override {
    UiTestScene::SetUp();
    Layout();
    panel = &AddBox(CanvasObject(), "Panel", {0.0F, 0.0F}, {300.0F, 400.0F});
  }

  RectTransform& Child(const std::string& name, Vector2 size) {
    return AddBox(panel->gameObject(), name, {0.0F, 0.0F}, size);
  }

  // The child's rectangle in the panel's units: x, y of its lower-left corner, then its size.
  Rect InPanel(const RectTransform& child) const {
    Vector2 low = child.GetScreenCorners()[0] - Vector2{640.0F, 296.0F};
    return {low.x, low.y, child.Rect().width, child.Rect().height};
  }

  void ExpectRect(const RectTransform& child, Rect expected) const {
    Rect r = InPanel(child);
    EXPECT_NEAR(r.x, expected.x, 1e-3) << child.gameObject().Name();
    EXPECT_NEAR(r.y, expected.y, 1e-3) << child.gameObject().Name();
    EXPECT_NEAR(r.width, expected.width, 1e-3) << child.gameObject().Name();
    EXPECT_NEAR(r.height, expected.height, 1e-3) << child.gameObject().Name();
  }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksActiveChildrenInOrderWithPaddingAndSpacing) {
  auto& group = panel->gameObject().AddComponent<VerticalLayoutGroup>();
  group.SetPadding({10.0F, 10.0F, 20.0F, 20.0F});
  group.SetSpacing(5.0F);
  group.SetChildForceExpandWidth(false);
  group.SetChildForceExpandHeight(false);
  RectTransform& first = Child("First", {100.0F, 50.0F});
  RectTransform& second = Child("Second", {80.0F, 30.0F});
  RectTransform& hidden = Child("Hidden", {60.0F, 60.0F});
  RectTransform& third = Child("Third", {120.0F, 40.0F});
  hidden.gameObject().SetActive(false);

  LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  // From the top edge (200) down, left-aligned after the padding (-150 + 10).
  ExpectRect(first, {-140.0F, 130.0F, 100.0F, 50.0F});
  ExpectRect(second, {-140.0F, 95.0F, 80.0F, 30.0F});
  ExpectRect(third, {-140.0F, 50.0F, 120.0F, 40.0F});
  EXPECT_FLOAT_EQ(group.PreferredHeight(), 20.0F + 50.0F + 5.0F + 30.0F + 5.0F + 40.0F + 20.0F);
  EXPECT_FLOAT_EQ(group.PreferredWidth(), 10.0F + 120.0F + 10.0F);

  // A child growing and a hidden one coming back are laid out before the next frame.
  second.SetSizeDelta({80.0F, 60.0F});
  EXPECT_TRUE(LayoutRebuilder::IsPending(*panel));
  Layout();
  EXPECT_FALSE(LayoutRebuilder::IsPending(*panel));
  ExpectRect(third, {-140.0F, 20.0F, 120.0F, 40.0F});

  hidden.gameObject().SetActive(true);
  Layout();
  ExpectRect(hidden, {-140.0F, 0.0F, 60.0F, 60.0F});
  ExpectRect(third, {-140.0F, -45.0F, 120.0F, 40.0F});
}

TEST_F(LayoutGroupTest, ControlledChildrenShareTheRowBySizeAndFlexibility) {
  auto& group = panel->gameObject().AddComponent<HorizontalLayoutGroup>();
  group.SetSpacing(10.0F);
  group.SetChildControlWidth(true);
  group.SetChildControlHeight(true);
  RectTransform& small = Child("Small", {1.0F, 1.0F});
  RectTransform& large = Child("Large", {1.0F, 1.0F});
  small.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(50.0F);
  large.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(100.0F);

  // Force expand: the 140 left over is split evenly; each child fills the height.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  ExpectRect(small, {-150.0F, -200.0F, 120.0F, 400.0F});
  ExpectRect(large, {-20.0F, -200.0F, 170.0F, 400.0F});

  // Without it, only declared flexibility takes the surplus.
  group.SetChildForceExpandWidth(false);
  large.gameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(1.0F);
  LayoutRebuilder::RebuildPending();
  ExpectRect(small, {-150.0F, -200.0F, 50.0F, 400.0F});
  ExpectRect(large, {-90.0F, -200.0F, 240.0F, 400.0F});

  // Too little room: children squeeze from preferred towards minimum. Minimum 60 and preferred 160
  // (spacing included) in 85 leaves a quarter of the way.
  panel->SetSizeDelta({85.0F, 400.0F});
  small.gameObject().GetComponent<LayoutElement>()->SetMinWidth(25.0F);
  large.gameObject().GetComponent<LayoutElement>()->SetMinWidth(25.0F);
  LayoutRebuilder::RebuildPending();
  EXPECT_NEAR(small.Rect().width, 25.0F + 25.0F * 0.25F, 1e-3);
  EXPECT_NEAR(large.Rect().width, 25.0F + 75.0F * 0.25F, 1e-3);
}

TEST_F(LayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndFollowTheAlignment) {
  auto& group = panel->gameObject().AddComponent<HorizontalLayoutGroup>();
  group.SetChildForceExpandWidth(false);
  group.SetChildForceExpandHeight(false);
  group.SetChildAlignment(TextAnchor::MiddleCenter);
  group.SetSpacing(20.0F);
  RectTransform& left = Child("Left", {60.0F, 60.0F});
  RectTransform& right = Child("Right", {100.0F, 20.0F});
  RectTransform& loose = Child("Loose", {10.0F, 10.0F});
  loose.SetAnchoredPosition({123.0F, 45.0F});
  loose.gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);

  LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  // 60 + 20 + 100 = 180 wide, centred in 300; each centred on the middle line.
  ExpectRect(left, {-90.0F, -30.0F, 60.0F, 60.0F});
  ExpectRect(right, {-10.0F, -10.0F, 100.0F, 20.0F});
  ExpectNear(loose.AnchoredPosition(), {123.0F, 45.0F});
}

TEST_F(LayoutGroupTest, FitterSizesTheGroupToItsChildrenBeforeTheyArePlaced) {
  auto& group = panel->gameObject().AddComponent<VerticalLayoutGroup>();
  group.SetChildForceExpandHeight(false);
  group.SetSpacing(10.0F);
  group.SetPadding({0.0F, 0.0F, 5.0F, 5.0F});
  auto& fitter = panel->gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Child("A", {50.0F, 40.0F});
  RectTransform& b = Child("B", {50.0F, 60.0F});

  LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  EXPECT_FLOAT_EQ(panel->Rect().height, 5.0F + 40.0F + 10.0F + 60.0F + 5.0F);
  // The panel shrank about its centre pivot: its top is now at 60.
  ExpectRect(b, {-150.0F, -55.0F, 50.0F, 60.0F});
}

}  // namespace
}  // namespace engine::ui
