#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/platform.h"
#include "engine/render/fonts.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/layout_rebuilder.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

struct FontCase {
  const char* text;
  bool fallback;
};

TEST(FontChoiceTest, TextsTheGameFontCannotShowAreSetInTheFallback) {
  const FontCase cases[] = {
      {"Rückgängig", false},          // German: the game font has every letter
      {"Zażółć gęślą jaźń", false},   // Polish
      {"Отменить", true},             // Cyrillic
      {"Level 3 ★", true},            // one symbol is enough
      {"Line one\nline two", false},  // line breaks are not glyphs
      {"", false},
  };
  for (const FontCase& c : cases) {
    std::string expected = c.fallback ? Fonts::FallbackPath(true) : Fonts::GamePath(true);
    EXPECT_EQ(FontCache::ChooseFontPath(c.text, true), expected) << c.text;
  }
  EXPECT_EQ(FontCache::ChooseFontPath("Отменить", false), Fonts::FallbackPath(false));
}

// 640 x 296: half the reference, so the canvas scale is 0.5.
struct TextTest : UiTestScene {
  Platform platform{{true, 640, 296, "text"}};
  Text* label = nullptr;

  void SetUp() override {
    UiTestScene::SetUp();
    Layout({640, 296});
    label = &AddBox(CanvasObject(), "Label", {0, 0}, {400, 200}).gameObject().AddComponent<Text>();
    label->SetFontSize(40);
  }

  engine::Image Draw(Vector2Int screen = {640, 296}) {
    platform.graphics().Clear(Color::Black());
    UISystem::Render(scene, platform.graphics(), screen);
    return platform.graphics().ReadPixels();
  }

  // Left and right ends of the lit pixels in the picture, in screen x.
  static std::pair<int, int> LitColumns(const engine::Image& picture) {
    int low = picture.Width();
    int high = -1;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.At(x, y).r > 128) {
          low = std::min(low, x);
          high = std::max(high, x);
        }
    return {low, high};
  }
};

TEST_F(TextTest, LabelRendersAtItsScreenSizeAndOnlyWhenSomethingChanges) {
  static_cast<TextTarget&>(*label).SetText("Rückgängig");
  EXPECT_EQ(label->ResolvedFontPath(), Fonts::GamePath(true));
  Draw();
  EXPECT_EQ(label->RenderedPixelSize(), 20);  // 40 canvas units at scale 0.5
  EXPECT_EQ(label->RenderCount(), 1);

  // Colour, a pulsing scale and the same text again reuse the rendered lines.
  label->SetColor({1, 0, 0, 1});
  label->transform().SetLocalScale({1.2F, 1.2F});
  label->SetText("Rückgängig");
  Draw();
  EXPECT_EQ(label->RenderCount(), 1);

  label->SetText("Отменить");
  Draw();
  EXPECT_EQ(label->ResolvedFontPath(), Fonts::FallbackPath(true));
  EXPECT_EQ(label->RenderCount(), 2);

  // A bigger screen renders the glyphs bigger rather than stretching them; the fallback's glyphs
  // come a little smaller, to match the game font's look.
  Draw({1280, 592});
  EXPECT_EQ(label->RenderedPixelSize(), std::lround(40 * FontCache::FallbackScale));
  EXPECT_EQ(label->RenderCount(), 3);
}

TEST_F(TextTest, LongTextWrapsWithinTheRectangleWidth) {
  label->SetText("Schaffe das Level mit begrenzten Werkzeugen");
  Draw();
  const TextLayout& lines = label->Lines();
  ASSERT_GE(lines.lines.size(), 2U);
  for (const TextLine& line : lines.lines) EXPECT_LE(line.width, 200) << line.text;  // 400 units = 200 px
  EXPECT_EQ(lines.lines.front().text.rfind("Schaffe", 0), 0U);

  label->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  Draw();
  EXPECT_EQ(label->Lines().lines.size(), 1U);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  label->rectTransform().SetSizeDelta({400, 60});
  label->SetText("Выполнено заданий: 3 из 3");
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextSizes(10, 200);
  Draw();
  int chosen = label->RenderedPixelSize();
  EXPECT_LE(label->Lines().Height(), 30.5F);
  EXPECT_GT(chosen, 5);
  // One size larger would not have fitted.
  TextLayout bigger = TextLayout::Make(FontCache::Get(label->ResolvedFontPath(), chosen + 1), label->GetText(), 200);
  EXPECT_GT(bigger.Height(), 30.0F);
}

TEST_F(TextTest, BestFitShrinksALongWordRatherThanSplitIt) {
  // Two lines would hold "Linkshändig" split at 40 units; the word itself needs a smaller size.
  label->rectTransform().SetSizeDelta({200, 200});
  label->SetText("Linkshändig");
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextSizes(10, 40);
  Draw();
  ASSERT_EQ(label->Lines().lines.size(), 1U) << label->Lines().lines.back().text;
  EXPECT_FALSE(label->Lines().brokenWord);
  EXPECT_LT(label->RenderedPixelSize(), 20);
  EXPECT_LE(label->Lines().lines.front().width, 100);
  TextLayout unfitted = TextLayout::Make(FontCache::Get(label->ResolvedFontPath(), 20), "Linkshändig", 100);
  EXPECT_TRUE(unfitted.brokenWord) << "at its largest size the word would have been split";

  // Where no size keeps the word whole, the smallest is used and the word is split after all.
  label->SetResizeTextSizes(38, 40);
  Draw();
  EXPECT_EQ(label->RenderedPixelSize(), 19);
  EXPECT_GE(label->Lines().lines.size(), 2U);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
  label->SetColor(Color::White());
  label->SetText("Sand");
  label->SetAlignment(TextAnchor::MiddleLeft);
  auto [left, right] = LitColumns(Draw());
  // The rectangle spans x 220..420 on screen.
  EXPECT_LE(std::abs(left - 220), 3);
  EXPECT_LT(right, 320);

  label->SetAlignment(TextAnchor::MiddleRight);
  auto [left2, right2] = LitColumns(Draw());
  EXPECT_LE(std::abs(right2 - 419), 3);
  EXPECT_GT(left2, 320);
  EXPECT_EQ(right2 - left2, right - left);
}

TEST_F(TextTest, LabelsReportTheirTextSizeToTheLayout) {
  label->SetText("Lava");
  auto& fitter = label->gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  LayoutRebuilder::RebuildPending();
  float shortWidth = label->rectTransform().Rect().width;
  EXPECT_GT(shortWidth, 40.0F);
  EXPECT_LT(shortWidth, 200.0F);
  EXPECT_NEAR(label->rectTransform().Rect().height, label->PreferredHeight(), 1e-3);

  // Filled in through the localisation's interface, the label grows at the next layout.
  static_cast<TextTarget&>(*label).SetText("Lava Lava Lava");
  EXPECT_TRUE(LayoutRebuilder::IsPending(label->rectTransform()));
  Layout({640, 296});
  EXPECT_GT(label->rectTransform().Rect().width, 2.5F * shortWidth);
}

}  // namespace
}  // namespace engine::ui
