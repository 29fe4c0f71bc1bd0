// A stretched layer drawn in bands gives, pixel for pixel, the picture one stretched copy of its
// texture gives, wherever it lies on the screen and however it is tinted, also after some of its
// rows changed.
#include "engine/platform/stretched_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/platform.h"

namespace engine {
namespace {

// The source is 60 x 48 and the screen 160 x 96, so the whole-screen case stretches 160 / 60 =
// 2.67 times across and exactly twice down.
constexpr int W = 160;
constexpr int H = 96;
constexpr int SourceW = 60;
constexpr int SourceH = 48;

struct StretchedLayerTest : ::testing::Test {
  // Must stay the first member: g is bound to its graphics, and members are destroyed in reverse
  // order, so the textures go before the platform.
  Platform platform{{true, W, H, "test"}};
  Graphics& g = platform.graphics();
  Texture background;
  Texture picture;
  // The memory copy of picture. Fill writes both, and Banded hands both to the layer, so they have
  // to hold the same rows.
  Image pixels{SourceW, SourceH};

  void SetUp() override {
    Image sky(W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        sky.At(x, y) = {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 13 + x * 3), 90, 255};
    background = g.CreateTexture(sky);
    picture = g.CreateStreamingTexture(SourceW, SourceH);
    Fill(0, SourceH, 0);
  }

  // Transparent, half-transparent and opaque grains, different for every seed.
  void Fill(int firstRow, int rowCount, int seed) {
    for (int y = firstRow; y < firstRow + rowCount; ++y)
      for (int x = 0; x < SourceW; ++x) {
        // v runs from 0 to 6: 0 and 1 are transparent, 2 and 3 have alpha 140, and 4 to 6 are
        // opaque. For x = 1, y = 0, seed = 0 it is 5, an opaque grain with red 199.
        int v = (x * 5 + y * 11 + seed * 7) % 7;
        pixels.At(x, y) = v < 2   ? Color32{0, 0, 0, 0}
                          : v < 4 ? Color32{static_cast<uint8_t>(40 * v), 90, 200, 140}
                                  : Color32{static_cast<uint8_t>(200 - x), static_cast<uint8_t>(y * 9), 40, 255};
      }
    // The pointer is to the start of the whole image, not to firstRow. No layer hears of this
    // update, so a test that keeps its layer has to call Changed with the same rows.
    g.UpdateTextureRows(picture, pixels.Pixels().data(), firstRow, rowCount);
  }

  void DrawBackground() {
    DrawOptions opaque;
    // Without blending the background replaces whatever the last draw left, so Plain and Banded
    // start from equal pixels.
    opaque.blend = BlendMode::None;
    g.Draw(background, {0, 0, W, H}, opaque);
  }

  Image Plain(Rect screen, const DrawOptions& options) {
    DrawBackground();
    g.Draw(picture, screen, options);
    return g.ReadPixels();
  }

  // Takes the layer by reference because what it keeps from one call to the next is part of what
  // is tested.
  Image Banded(StretchedLayer& layer, Rect screen, const DrawOptions& options) {
    DrawBackground();
    layer.Draw(g, picture, pixels.Pixels().data(), screen, options);
    return g.ReadPixels();
  }
};

TEST_F(StretchedLayerTest, BandsGiveTheStretchedCopysPixelsWhereverTheLayerLies) {
  ASSERT_TRUE(g.SoftwareRenderer());
  // Rects are x, y, width and height with y counted up from the bottom: 30.2 + 90 = 120.2 lies
  // past the top edge at 96, and y = -12 lies past the bottom one.
  struct Case {
    const char* what;
    Rect screen;
  } cases[] = {
      {"four times, inside", {0, 8, 160, 80}},
      {"uneven steps at fractions", {3.6F, 5.3F, 131.7F, 77.9F}},
      {"the whole screen", {0, 0, W, H}},
      {"past the top and the left", {-7.5F, 30.2F, 150.0F, 90.0F}},
      {"past the bottom and the right", {20.0F, -12.0F, 170.0F, 70.0F}},
      {"shrunk", {10.0F, 10.0F, 31.0F, 13.0F}},
  };
  Color tints[] = {Color::White(), {1.0F, 1.0F, 1.0F, 0.8F}, {0.6F, 0.9F, 1.0F, 1.0F}};
  for (const Case& c : cases)
    for (Color tint : tints) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(tint.a);
      DrawOptions options;
      options.tint = tint;
      // A new layer for each case and tint, so its first draw has nothing to reuse; the two later
      // draws use the same layer.
      StretchedLayer layer;
      Fill(0, SourceH, 1);
      ASSERT_TRUE(Banded(layer, c.screen, options).Pixels() == Plain(c.screen, options).Pixels());
      // A few rows change: only their bands are stretched again, and the picture still agrees.
      Fill(9, 3, 2);
      layer.Changed(9, 3);
      ASSERT_TRUE(Banded(layer, c.screen, options).Pixels() == Plain(c.screen, options).Pixels());
      // The first and the last source row, whose bands have a neighbour on one side only.
      Fill(0, 1, 3);
      Fill(47, 1, 3);
      layer.Changed(0, 1);
      layer.Changed(47, 1);
      ASSERT_TRUE(Banded(layer, c.screen, options).Pixels() == Plain(c.screen, options).Pixels());
    }
}

TEST_F(StretchedLayerTest, RetainedFramesRedrawOnlyTheChangedBandsAndKeepThePicture) {
  Texture ball = g.CreateTexture(Image(6, 6, Color32{250, 200, 10, 160}));
  Rect screen{3.6F, 5.3F, 131.7F, 77.9F};
  StretchedLayer layer;
  // Both passes draw through this one lambda, so the way the layer is drawn is the only difference
  // between them.
  auto frame = [&](int step, bool banded) {
    DrawOptions water;
    water.tint = {1.0F, 1.0F, 1.0F, 0.8F};
    g.Clear({0, 0, 0, 1});
    DrawBackground();
    if (banded)
      layer.Draw(g, picture, pixels.Pixels().data(), screen, water);
    else
      g.Draw(picture, screen, water);
    g.Draw(ball, {10.0F + static_cast<float>(step) * 9.0F, 86.0F, 10.0F, 10.0F});
    // One moving over the layer, so that redrawing cuts bands.
    g.Draw(ball, {150.0F - static_cast<float>(step) * 23.0F, 30.0F + static_cast<float>(step) * 5.0F, 9.0F, 11.0F});
  };
  // Only odd steps touch the texture: rows 3 and 4, then 9 and 10, then 15 and 16. Even steps draw
  // the layer with no row reported as changed.
  auto change = [&](int step, bool banded) {
    if (step % 2 == 0) return;
    Fill(step * 3, 2, step);
    if (banded) layer.Changed(step * 3, 2);
  };
  std::vector<Image> expected;
  Fill(0, SourceH, 0);
  for (int step = 0; step < 6; ++step) {
    change(step, false);
    frame(step, false);
    expected.push_back(g.ReadPixels());
  }
  Fill(0, SourceH, 0);
  // Switched on only after the expected pictures were read, so those come from frames drawn in
  // full.
  g.SetRetainedFrames(true);
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE(step);
    change(step, true);
    g.ResetStats();
    g.BeginFrame();
    frame(step, true);
    g.EndFrame(false);
    EXPECT_TRUE(g.ReadPixels().Pixels() == expected[static_cast<size_t>(step)].Pixels());
    // Step 0 has no earlier frame to keep. The limit is 160 * 96 / 2 = 7680 pixels, and the layer
    // alone covers about 131.7 * 77.9 = 10259, so stretching all of it again would fail.
    if (step > 0) {
      EXPECT_LT(g.Stats().redrawnPixels, static_cast<long long>(W) * H / 2);
    }
  }
}

}  // namespace
}  // namespace engine
