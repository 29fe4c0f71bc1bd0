// Interface drawing through the headless software renderer, checked pixel by pixel. The canvas
// keeps one canvas unit per pixel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/platform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 Black{0, 0, 0, 255};

struct UIRenderTest : UiTestScene {
  Platform platform{{true, 320, 160, "ui"}};

  void SetUp() override {
    UiTestScene::SetUp();
    auto* scaler = CanvasObject().GetComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  }

  engine::Image Draw() {
    platform.graphics().Clear(Color::Black());
    UISystem::Render(scene, platform.graphics(), {320, 160});
    return platform.graphics().ReadPixels();
  }

  // Pixel at a screen point with y upwards.
  static Color32 At(const engine::Image& picture, int x, int y) { return picture.At(x, picture.Height() - 1 - y); }

  static std::shared_ptr<Sprite> Solid(int w, int h, Color32 colour) {
    return std::make_shared<Sprite>(engine::Image(w, h, colour), 1.0F);
  }
};

TEST_F(UIRenderTest, ImagesFillTheirRectangleWithTheirColourAndTheGroupsAlpha) {
  Image& plain = AddImage(CanvasObject(), "Plain", {-80, 0}, {40, 20});  // x 60..100, y 70..90
  plain.SetColor({0.0F, 1.0F, 0.0F, 1.0F});
  Image& sprite = AddImage(CanvasObject(), "Sprite", {80, 0}, {40, 20});
  sprite.SetSprite(Solid(4, 4, Red));
  auto& group = sprite.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5F);

  engine::Image picture = Draw();
  EXPECT_EQ(At(picture, 61, 71), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(At(picture, 99, 89), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(At(picture, 59, 71), Black);
  EXPECT_EQ(At(picture, 61, 91), Black);
  Color32 half = At(picture, 240, 80);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.b, 0);

  group.SetAlpha(0.0F);
  EXPECT_EQ(At(Draw(), 240, 80), Black);
}

TEST_F(UIRenderTest, HigherSortingOrderDrawsInFront) {
  Canvas& front = AddCanvas("Front", 3);
  front.gameObject().GetComponent<CanvasScaler>()->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  AddImage(front.gameObject(), "Blue", {0, 0}, {40, 40}).SetColor({0, 0, 1, 1});
  AddImage(CanvasObject(), "Red", {10, 0}, {40, 40}).SetColor({1, 0, 0, 1});
  engine::Image picture = Draw();
  EXPECT_EQ(At(picture, 160, 80), Blue);
  EXPECT_EQ(At(picture, 185, 80), Red);

  front.SetSortingOrder(-3);
  EXPECT_EQ(At(Draw(), 160, 80), Red);
}

TEST_F(UIRenderTest, GreyscaleDrawsFromAGreyCopyOfTheSprite) {
  Image& icon = AddImage(CanvasObject(), "Icon", {0, 0}, {40, 40});
  icon.SetSprite(Solid(4, 4, Red));
  // The material's property as a greyscale button sets it: 0 for grey.
  icon.SetMaterialFloat(Image::GreyscaleProperty, 0.0F);
  EXPECT_FLOAT_EQ(icon.GrayscaleAmount(), 1.0F);
  Color32 grey = At(Draw(), 160, 80);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  EXPECT_NEAR(grey.r, 77, 1);  // red's luminance
  // A tinted picture loses its tint's colour as well.
  icon.SetColor({0.0F, 1.0F, 0.0F, 1.0F});
  Color32 tinted = At(Draw(), 160, 80);
  EXPECT_EQ(tinted.r, tinted.g);
  EXPECT_EQ(tinted.g, tinted.b);
  // The sprite itself is untouched, and turning the property off brings the colour back.
  icon.SetColor(Color::White());
  EXPECT_EQ(icon.GetSprite()->image().At(0, 0), Red);
  icon.SetMaterialFloat(Image::GreyscaleProperty, 1.0F);
  EXPECT_EQ(At(Draw(), 160, 80), Red);
}

TEST_F(UIRenderTest, SlicedImagesKeepTheirBordersUnstretched) {
  // 6 x 6: a 2-pixel red frame around a blue middle.
  engine::Image frame(6, 6, Red);
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 4; ++x) frame.At(x, y) = Blue;
  Image& panel = AddImage(CanvasObject(), "Panel", {0, 0}, {100, 60});  // x 110..210, y 50..110
  panel.SetSprite(std::make_shared<Sprite>(frame, 1.0F));
  panel.SetType(Image::Type::Sliced);
  panel.SetBorder({2, 2, 2, 2});

  engine::Image picture = Draw();
  EXPECT_EQ(At(picture, 111, 80), Red);
  EXPECT_EQ(At(picture, 113, 80), Blue);
  EXPECT_EQ(At(picture, 208, 80), Red);
  EXPECT_EQ(At(picture, 160, 108), Red);
  EXPECT_EQ(At(picture, 160, 106), Blue);
  EXPECT_EQ(At(picture, 160, 80), Blue);
}

TEST_F(UIRenderTest, ASlicedPillWhoseBordersMeetLeavesNoGapInItsMiddle) {
  // 4 x 4 sliced 2 in on every side: no middle row or column of its own.
  engine::Image pill(4, 4, Red);
  pill.At(1, 1) = Blue;  // the seam's pixel, stretched over the middle
  Image& panel = AddImage(CanvasObject(), "Pill", {0, 0}, {100, 60});  // x 110..210, y 50..110
  panel.SetSprite(std::make_shared<Sprite>(pill, 1.0F));
  panel.SetType(Image::Type::Sliced);
  panel.SetBorder({2, 2, 2, 2});

  engine::Image picture = Draw();
  EXPECT_EQ(At(picture, 160, 80), Blue);   // middle
  EXPECT_EQ(At(picture, 110, 80), Red);    // left edge's middle
  EXPECT_EQ(At(picture, 160, 109), Red);   // top edge's middle
  EXPECT_EQ(At(picture, 110, 109), Red);   // corner
}

TEST_F(UIRenderTest, RadialFillSweepsClockwiseFromItsOrigin) {
  Image& timer = AddImage(CanvasObject(), "Timer", {0, 0}, {80, 80});  // x 120..200, y 40..120
  timer.SetType(Image::Type::Filled);
  timer.SetFillMethod(Image::FillMethod::Radial360);
  timer.SetFillOrigin(RadialOrigin::Top);
  timer.SetFillAmount(0.25F);
  timer.SetColor({1, 0, 0, 1});

  engine::Image picture = Draw();
  EXPECT_EQ(At(picture, 180, 100), Red);    // upper right: swept
  EXPECT_EQ(At(picture, 140, 100), Black);  // upper left: not yet
  EXPECT_EQ(At(picture, 180, 60), Black);   // lower right: not yet

  timer.SetFillClockwise(false);
  picture = Draw();
  EXPECT_EQ(At(picture, 140, 100), Red);
  EXPECT_EQ(At(picture, 180, 100), Black);
}

TEST_F(UIRenderTest, RawImageShowsThePartOfItsTextureInTheUvRect) {
  engine::Image halves(2, 1, Red);
  halves.At(1, 0) = Blue;
  auto& raw = AddBox(CanvasObject(), "Sand", {0, 0}, {40, 40}).gameObject().AddComponent<RawImage>();
  raw.SetTexture(platform.graphics().CreateTexture(halves));
  raw.SetUvRect({0.5F, 0.0F, 0.5F, 1.0F});
  engine::Image picture = Draw();
  EXPECT_EQ(At(picture, 145, 80), Blue);
  EXPECT_EQ(At(picture, 175, 80), Blue);
}

}  // namespace
}  // namespace engine::ui
