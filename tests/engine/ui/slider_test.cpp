/*
 * Checks how a slider turns a requested value into a stored one, whom it tells, and how it shows
 * the result. A value is clamped to the range and rounded if whole numbers are on; a real change
 * then reaches the listener, which logs it in changes, and the fill is resized through its anchors
 * or its fill amount.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

struct SliderTest : UiTestScene {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> changes;

  void SetUp() override {
    UiTestScene::SetUp();
    RectTransform& track = AddBox(CanvasObject(), "Slider", {0, 0}, {200, 20});
    slider = &track.gameObject().AddComponent<Slider>();
    fill = &CreateElement(track.gameObject(), "Fill");
    slider->SetFillRect(fill);
    slider->OnValueChanged.Add([this](float v) { changes.push_back(v); });
  }
};

struct ValueCase {
  float min;
  float max;
  bool whole;
  float set;
  float expected;
};

TEST_F(SliderTest, ValuesAreClampedToTheRangeAndRoundedWhenWhole) {
  const ValueCase cases[] = {
      {0.0F, 1.0F, false, 0.25F, 0.25F}, {0.0F, 1.0F, false, -3.0F, 0.0F},  {0.0F, 1.0F, false, 7.0F, 1.0F},
      {0.0F, 10.0F, true, 3.4F, 3.0F},   {0.0F, 10.0F, true, 3.6F, 4.0F},   {0.0F, 10.0F, true, 2.5F, 2.0F},
      {0.0F, 10.0F, true, 3.5F, 4.0F},   {-5.0F, 5.0F, true, -9.0F, -5.0F},
  };
  // One slider runs through all rows, so range and rounding are set before the value that is
  // judged. Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
  for (const ValueCase& c : cases) {
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
  }
}

TEST_F(SliderTest, ChangesNotifyOnceUnlessSetSilently) {
  slider->SetValue(0.5F);
  slider->SetValue(0.5F);  // unchanged: no second notification
  slider->SetValue(2.0F);  // clamped to 1
  slider->SetValue(1.0F);  // already 1
  slider->SetValueWithoutNotify(0.2F);
  // Repeats are judged after clamping: 2 is stored as 1, so the later 1 is no change. The silent
  // 0.2 changes the value but leaves no entry.
  EXPECT_EQ(changes, (std::vector<float>{0.5F, 1.0F}));
  EXPECT_FLOAT_EQ(slider->Value(), 0.2F);

  // Narrowing the range moves the value, and that is a change like any other.
  slider->SetMaxValue(0.1F);
  EXPECT_FLOAT_EQ(slider->Value(), 0.1F);
  EXPECT_EQ(changes.back(), 0.1F);
}

TEST_F(SliderTest, FillFollowsTheValueInEveryDirection) {
  slider->SetMaxValue(4.0F);
  slider->SetValue(1.0F);
  ExpectNear(fill->AnchorMin(), {0.0F, 0.0F});
  ExpectNear(fill->AnchorMax(), {0.25F, 1.0F});
  slider->SetDirection(Slider::Direction::RightToLeft);
  // 1 of 4 fills a quarter, measured from the right end: 1 - 0.25 = 0.75.
  ExpectNear(fill->AnchorMin(), {0.75F, 0.0F});
  ExpectNear(fill->AnchorMax(), {1.0F, 1.0F});
  slider->SetDirection(Slider::Direction::BottomToTop);
  ExpectNear(fill->AnchorMax(), {1.0F, 0.25F});

  // A filled picture shows the value by its fill amount instead of shrinking.
  auto& picture = fill->gameObject().AddComponent<Image>();
  picture.SetType(Image::Type::Filled);
  slider->SetValue(3.0F);
  EXPECT_FLOAT_EQ(picture.FillAmount(), 0.75F);
  // The anchors span the whole track again, or the picture would be cut down twice.
  ExpectNear(fill->AnchorMax(), {1.0F, 1.0F});
}

}  // namespace
}  // namespace engine::ui
