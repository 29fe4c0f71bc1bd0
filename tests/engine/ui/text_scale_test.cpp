// The player's text size: texts and what is laid out around them grow at once, a text in a box
// that cannot grow shrinks back toward its own size but never below it, and the overflow check
// names lines that run past their box.
#include "engine/ui/text_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/platform.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

// At 1280 x 592 the canvas scale is 1, so font sizes are pixel sizes.
struct TextScaleTest : UiTestScene {
  Platform platform{{true, 1280, 592, "text scale"}};
  Text* label = nullptr;

  void SetUp() override {
    UiTestScene::SetUp();
    Layout();
    label = &AddBox(CanvasObject(), "Label", {0, 0}, {600, 200}).gameObject().AddComponent<Text>();
    label->SetFontSize(40);
    label->SetText("Sand");
  }
  void TearDown() override { TextScale::Set(1.0F); }

  void Draw() { UISystem::Render(scene, platform.graphics(), {1280, 592}); }
  void SetBox(Vector2 size) { label->rectTransform().SetSizeDelta(size); }
  // The box's height for one line of the label's text at `size`.
  float OneLineHeight(int size) const {
    return TextLayout::Make(FontCache::Get(label->ResolvedFontPath(), size), label->GetText(), 0.0F).Height();
  }
};

TEST_F(TextScaleTest, ALabelGrowsByTheScaleAtTheNextFrameWithoutBeingTouched) {
  Draw();
  EXPECT_EQ(label->RenderedPixelSize(), 40);
  for (auto [factor, pixels] : {std::pair{1.25F, 50}, std::pair{1.5F, 60}, std::pair{1.0F, 40}}) {
    TextScale::Set(factor);
    Draw();
    EXPECT_EQ(label->RenderedPixelSize(), pixels) << factor;
  }
  EXPECT_EQ(label->RenderCount(), 4);
  TextScale::Set(0.5F);
  EXPECT_EQ(TextScale::Get(), 1.0F) << "the setting only enlarges";
}

TEST_F(TextScaleTest, AContainerFittedToItsTextGrowsWithTheScale) {
  auto& fitter = label->gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Draw();
  Rect before = label->rectTransform().Rect();
  TextScale::Set(1.5F);
  Draw();
  Rect after = label->rectTransform().Rect();
  EXPECT_NEAR(after.width / before.width, 1.5F, 0.08F);
  EXPECT_NEAR(after.height / before.height, 1.5F, 0.08F);
  EXPECT_EQ(label->RenderedPixelSize(), 60);
  EXPECT_FALSE(label->Overflows());
}

TEST_F(TextScaleTest, ALabelHiddenWhileTheScaleChangedHasGrownWhenItShows) {
  auto& fitter = label->gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  Draw();
  float before = label->rectTransform().Rect().width;
  label->gameObject().SetActive(false);
  TextScale::Set(1.5F);
  Draw();
  label->gameObject().SetActive(true);
  Draw();
  EXPECT_NEAR(label->rectTransform().Rect().width / before, 1.5F, 0.08F);
  EXPECT_EQ(label->RenderedPixelSize(), 60);
}

// A box of fixed size: the enlarged size where it fits, else the largest that fits, else the
// label's own size, even when that overflows.
TEST_F(TextScaleTest, AFixedBoxTakesTheLargestSizeThatFitsButNeverLessThanItsOwn) {
  label->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  TextScale::Set(1.5F);
  struct Case {
    float height;
    int atLeast, atMost;
  };
  const Case cases[] = {
      {OneLineHeight(60) + 1.0F, 60, 60},
      {OneLineHeight(50), 49, 50},
      {OneLineHeight(40) - 6.0F, 40, 40},
  };
  for (const Case& c : cases) {
    SetBox({600, c.height});
    Draw();
    EXPECT_GE(label->RenderedPixelSize(), c.atLeast) << c.height;
    EXPECT_LE(label->RenderedPixelSize(), c.atMost) << c.height;
  }
  EXPECT_TRUE(label->Overflows()) << "the last box is too low even at the label's own size";
}

TEST_F(TextScaleTest, BestFitReachesTheEnlargedTopAndNeverFallsBelowItsUnscaledChoice) {
  label->SetText("Weniger Bewegung");
  label->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextSizes(12, 28);
  SetBox({600, 80});
  Draw();
  EXPECT_EQ(label->RenderedPixelSize(), 28);
  TextScale::Set(1.5F);
  Draw();
  EXPECT_EQ(label->RenderedPixelSize(), 42);

  // Narrow enough that the unscaled choice is below the top: the scaled one is no smaller.
  SetBox({180, 80});
  TextScale::Set(1.0F);
  Draw();
  int unscaled = label->RenderedPixelSize();
  EXPECT_LT(unscaled, 28);
  TextScale::Set(1.5F);
  Draw();
  EXPECT_GE(label->RenderedPixelSize(), unscaled);
  EXPECT_FALSE(label->Overflows());
}

TEST_F(TextScaleTest, OverflowsNamesLinesTooWideTooTallOrAWordBroken) {
  struct Case {
    const char* text;
    Vector2 box;
    Text::HorizontalWrapMode wrap;
    bool overflows;
  };
  const Case cases[] = {
      {"Sand", {600, 200}, Text::HorizontalWrapMode::Overflow, false},
      {"Sand and water", {80, 200}, Text::HorizontalWrapMode::Overflow, true},  // too wide
      {"Sand and water", {80, 30}, Text::HorizontalWrapMode::Wrap, true},       // wrapped too tall
      {"Barrierefreiheit", {120, 400}, Text::HorizontalWrapMode::Wrap, true},   // a word broken
      {"Sand and water", {200, 400}, Text::HorizontalWrapMode::Wrap, false},
  };
  for (const Case& c : cases) {
    label->SetText(c.text);
    label->SetHorizontalOverflow(c.wrap);
    SetBox(c.box);
    Layout();
    EXPECT_EQ(label->Overflows(), c.overflows) << c.text << " in " << c.box.x << " x " << c.box.y;
  }
}

}  // namespace
}  // namespace engine::ui
