#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

struct ScaleCase {
  Vector2Int screen;
  float match;
  float expected;
};

TEST(CanvasScalerTest, ScalesByTheBlendOfWidthAndHeightRatios) {
  const ScaleCase cases[] = {
      {{1280, 592}, 0.5F, 1.0F},
      {{2560, 1184}, 0.5F, 2.0F},
      {{640, 296}, 0.5F, 0.5F},
      // Twice as high only: the width ratio is 1, the height ratio 2.
      {{1280, 1184}, 0.0F, 1.0F},
      {{1280, 1184}, 1.0F, 2.0F},
      {{1280, 1184}, 0.5F, std::sqrt(2.0F)},
      // Twice as wide and half as high balance out in the middle.
      {{2560, 296}, 0.5F, 1.0F},
  };
  for (const ScaleCase& c : cases) {
    CanvasScaler scaler;
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-5)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  CanvasScaler constant;
  constant.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  constant.SetScaleFactor(1.5F);
  EXPECT_FLOAT_EQ(constant.ComputeScaleFactor({2560, 1184}), 1.5F);
}

using RectTransformTest = UiTestScene;

TEST_F(RectTransformTest, CornerAnchoredElementKeepsItsMarginUnderTwoWindowSizes) {
  RectTransform& badge = CreateElement(CanvasObject(), "Badge");
  Place(badge, {1.0F, 1.0F}, {-20.0F, -10.0F}, {200.0F, 80.0F}, {1.0F, 1.0F});

  Layout({1280, 592});
  std::array<Vector2, 4> corners = badge.GetScreenCorners();
  ExpectNear(corners[2], {1260.0F, 582.0F});  // upper right
  ExpectNear(corners[0], {1060.0F, 502.0F});  // lower left

  // Twice the reference in both directions: everything doubles, margins included.
  Layout({2560, 1184});
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0F);
  corners = badge.GetScreenCorners();
  ExpectNear(corners[2], {2520.0F, 1164.0F});
  ExpectNear(corners[0], {2120.0F, 1004.0F});
  // The Transform follows the pivot in screen pixels.
  ExpectNear(badge.transform().Position(), {2520.0F, 1164.0F});
}

TEST_F(RectTransformTest, StretchedElementFollowsTheCanvasWithFixedMargins) {
  RectTransform& panel = CreateElement(CanvasObject(), "Panel");
  Stretch(panel, 10.0F, 20.0F, 30.0F, 40.0F);

  Layout({1280, 592});
  Rect r = panel.Rect();
  EXPECT_FLOAT_EQ(r.width, 1240.0F);
  EXPECT_FLOAT_EQ(r.height, 532.0F);
  ExpectNear(panel.GetScreenCorners()[0], {10.0F, 20.0F});

  // A wider screen of the same height: scale 2^(log2(1.5) / 2), and the canvas is wider in units.
  Layout({1920, 592});
  float s = canvas->ScaleFactor();
  EXPECT_NEAR(s, std::sqrt(1.5F), 1e-5);
  EXPECT_NEAR(panel.Rect().width, 1920.0F / s - 40.0F, 1e-3);
  EXPECT_NEAR(panel.Rect().height, 592.0F / s - 60.0F, 1e-3);
  ExpectNear(panel.GetScreenCorners()[0], {10.0F * s, 20.0F * s});
  ExpectNear(panel.GetScreenCorners()[2], {1920.0F - 30.0F * s, 592.0F - 40.0F * s});

  panel.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0F);
  EXPECT_NEAR(panel.Rect().width, 100.0F, 1e-3);
  EXPECT_NEAR(panel.Rect().height, 592.0F / s - 60.0F, 1e-3);
}

TEST_F(RectTransformTest, PivotIsThePointThatIsPlacedTurnedAndScaledAbout) {
  Layout();
  RectTransform& box = AddBox(CanvasObject(), "Box", {0.0F, 0.0F}, {100.0F, 50.0F});
  // Centre pivot: the box sits around the screen's centre.
  ExpectNear(box.GetScreenCorners()[0], {590.0F, 271.0F});

  box.SetPivot({0.0F, 0.0F});
  ExpectNear(box.GetScreenCorners()[0], {640.0F, 296.0F});
  ExpectNear(box.GetScreenCorners()[2], {740.0F, 346.0F});

  // A quarter turn about the lower-left pivot swings the box up and to the left of it.
  box.transform().SetLocalRotation(90.0F);
  ExpectNear(box.GetScreenCorners()[0], {640.0F, 296.0F});
  ExpectNear(box.GetScreenCorners()[3], {640.0F, 396.0F});  // lower right went up
  ExpectNear(box.GetScreenCorners()[1], {590.0F, 296.0F});  // upper left went left
  EXPECT_TRUE(box.ContainsScreenPoint({600.0F, 380.0F}));
  EXPECT_FALSE(box.ContainsScreenPoint({700.0F, 320.0F}));

  // Doubled about a centre pivot: the box grows both ways, and hit tests follow.
  box.transform().SetLocalRotation(0.0F);
  box.SetPivot({0.5F, 0.5F});
  box.transform().SetLocalScale({2.0F, 2.0F});
  EXPECT_TRUE(box.ContainsScreenPoint({545.0F, 300.0F}));
  Rect bounds = box.ScreenBounds();
  EXPECT_NEAR(bounds.width, 200.0F, 1e-3);
  EXPECT_NEAR(bounds.x, 540.0F, 1e-3);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  Layout({2560, 1184});  // scale 2: a screen pixel is half a canvas unit
  RectTransform& box = AddBox(CanvasObject(), "Box", {10.0F, 0.0F}, {100.0F, 100.0F});
  Layout({2560, 1184});
  ExpectNear(box.transform().Position(), {1300.0F, 592.0F});

  box.transform().SetPosition({1400.0F, 692.0F});
  ExpectNear(box.AnchoredPosition(), {60.0F, 50.0F});
  ExpectNear(box.GetScreenCorners()[0], {1300.0F, 592.0F});

  // A later layout keeps the moved place; an explicit position replaces it.
  Layout({2560, 1184});
  ExpectNear(box.transform().Position(), {1400.0F, 692.0F});
  box.SetAnchoredPosition({0.0F, 0.0F});
  ExpectNear(box.transform().Position(), {1280.0F, 592.0F});
}

TEST_F(RectTransformTest, ChildRectangleComesFromItsParentsRectangle) {
  Layout();
  RectTransform& parent = AddBox(CanvasObject(), "Parent", {100.0F, 0.0F}, {400.0F, 200.0F});
  RectTransform& child = CreateElement(parent.gameObject(), "Child");
  // The right half of the parent, inset by 10.
  child.SetAnchors({0.5F, 0.0F}, {1.0F, 1.0F});
  child.SetOffsetMin({10.0F, 10.0F});
  child.SetOffsetMax({-10.0F, -10.0F});
  EXPECT_FLOAT_EQ(child.Rect().width, 180.0F);
  EXPECT_FLOAT_EQ(child.Rect().height, 180.0F);
  ExpectNear(child.GetScreenCorners()[0], {750.0F, 206.0F});

  parent.gameObject().transform().SetLocalScale({0.5F, 0.5F});
  // Scaled about the parent's centre (740, 296).
  ExpectNear(child.GetScreenCorners()[0], {745.0F, 251.0F});
}

}  // namespace
}  // namespace engine::ui
