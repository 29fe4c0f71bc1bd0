// Retained frames: a run of frames drawn through the recorder gives, frame by frame, exactly the
// pictures the same calls give when drawn at once, while drawing fewer calls and fewer pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {
namespace {

constexpr int W = 96;
constexpr int H = 48;

struct RetainedFrameTest : ::testing::Test {
  Platform platform{{true, W, H, "test"}};
  Graphics& g = platform.graphics();
  Texture background;
  Texture sand;
  Texture sprite;

  void SetUp() override {
    Image sky(24, 12);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 24; ++x) sky.At(x, y) = {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 20), 90, 255};
    background = g.CreateTexture(sky);
    sand = g.CreateStreamingTexture(16, 8);
    Image ball(6, 6, Color32{250, 200, 10, 160});
    sprite = g.CreateTexture(ball);
  }

  // Sand whose content depends on the version asked for: half transparent, half coloured.
  void FillSand(int version) {
    Image pixels(16, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x)
        pixels.At(x, y) = (x + y + version) % 3 == 0 ? Color32{0, 0, 0, 0} : Color32{120, 90, 40, 255};
    g.UpdateTexture(sand, pixels.Pixels().data());
  }

  struct Frame {
    const char* what;
    Color clear;
    int sandVersion;    // rewritten before drawing when it differs from the last frame's
    float spriteX;      // where the sprite is drawn
    bool rewriteAfter;  // the sand is rewritten again after it was drawn in the frame
  };

  void Draw(const Frame& f, int& sandVersion) {
    if (f.sandVersion != sandVersion) FillSand(sandVersion = f.sandVersion);
    g.Clear(f.clear);
    DrawOptions opaque;
    opaque.blend = BlendMode::None;
    g.Draw(background, {-1.0F, -1.0F, W + 2.0F, H + 2.0F}, opaque);
    g.Draw(sand, {8.0F, 0.0F, 80.0F, 40.0F});
    if (f.rewriteAfter) FillSand(++sandVersion);
    g.Draw(sprite, {f.spriteX, 20.0F, 18.0F, 18.0F});
    g.FillRect({2.0F, 2.0F, 10.0F, 4.0F}, {1.0F, 1.0F, 1.0F, 0.5F});
  }
};

TEST_F(RetainedFrameTest, EveryFrameIsTheOneDrawingAtOnceGivesWithFewerCalls) {
  const Color blue{0.1F, 0.2F, 0.6F, 1.0F};
  const std::vector<Frame> frames = {
      {"first frame", blue, 1, 10.0F, false},
      {"the same again", blue, 1, 10.0F, false},
      {"the sprite moved", blue, 1, 30.0F, false},
      {"moved again, the rest kept", blue, 1, 50.0F, false},
      {"sand rewritten before the frame", blue, 2, 50.0F, false},
      {"sand rewritten after it was drawn", blue, 2, 50.0F, true},
      {"the frame after that", blue, 3, 50.0F, false},
      {"another clear colour", {0.5F, 0.1F, 0.1F, 1.0F}, 3, 50.0F, false},
      {"and still", {0.5F, 0.1F, 0.1F, 1.0F}, 3, 50.0F, false},
  };
  std::vector<Image> expected;
  int version = 0;
  for (const Frame& f : frames) {
    Draw(f, version);
    expected.push_back(g.ReadPixels());
  }

  g.SetRetainedFrames(true);
  version = 0;
  std::vector<long long> draws;
  std::vector<bool> presented;
  for (size_t i = 0; i < frames.size(); ++i) {
    g.ResetStats();
    g.BeginFrame();
    Draw(frames[i], version);
    presented.push_back(g.EndFrame(false));
    draws.push_back(g.Stats().draws);
    EXPECT_TRUE(g.ReadPixels().Pixels() == expected[i].Pixels()) << frames[i].what;
  }
  EXPECT_TRUE(presented[0]);
  EXPECT_FALSE(presented[1]) << "an unchanged frame is not drawn";
  EXPECT_EQ(draws[1], 0);
  EXPECT_FALSE(presented[8]);
  EXPECT_LT(draws[3], draws[0]) << "the calls below the moving sprite come from the kept picture";
}

TEST_F(RetainedFrameTest, ALostPictureOrAReadBackDrawsTheWholeFrame) {
  g.SetRetainedFrames(true);
  int version = 0;
  const Frame still{"still", {0.1F, 0.2F, 0.6F, 1.0F}, 1, 10.0F, false};
  for (int i = 0; i < 2; ++i) {
    g.BeginFrame();
    Draw(still, version);
    g.EndFrame(false);
  }
  g.InvalidateFrame();
  g.BeginFrame();
  Draw(still, version);
  EXPECT_TRUE(g.EndFrame(false)) << "after the window lost its picture";
  g.BeginFrame();
  Draw(still, version);
  EXPECT_TRUE(g.EndFrame(true)) << "a frame that is read back is drawn";
}


// The software renderer keeps the screen's pixels, so a frame that changed in a small part
// redraws only that part, clipped to it. Turned sprites, triangles and fills are cut at the clip
// exactly; a scaled, unturned sprite touched by a changed area is redrawn whole.
struct ChangedAreasTest : ::testing::Test {
  static constexpr int SW = 200;
  static constexpr int SH = 120;
  Platform platform{{true, SW, SH, "test"}};
  Graphics& g = platform.graphics();
  Texture sky;
  Texture limb;
  Texture label;

  void SetUp() override {
    Image pixels(50, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 50; ++x) pixels.At(x, y) = {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 8), 90, 255};
    sky = g.CreateTexture(pixels);
    Image arm(7, 15);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 7; ++x) arm.At(x, y) = {200, static_cast<uint8_t>(y * 16), 30, static_cast<uint8_t>(120 + x * 15)};
    limb = g.CreateTexture(arm);
    // Every pixel its own, so that resampling from another source rectangle shows.
    Image text(9, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 9; ++x) text.At(x, y) = {static_cast<uint8_t>(x * 28), static_cast<uint8_t>(y * 50), 240, 200};
    label = g.CreateTexture(text);
  }

  struct Frame {
    const char* what;
    float limbDegrees;   // a turned sprite, as a cat's arm sways
    float labelX;        // a scaled, unturned sprite that moves
    float triangleTip;   // the top of a triangle batch
    bool extraSprite;    // one more call than the frame before or after
    bool readBack;       // drawn whole, as a screenshot is
  };

  void Draw(const Frame& f) {
    g.Clear({0.1F, 0.2F, 0.3F, 1.0F});
    DrawOptions opaque;
    opaque.blend = BlendMode::None;
    g.Draw(sky, {0.0F, 0.0F, static_cast<float>(SW), static_cast<float>(SH)}, opaque);
    DrawOptions turned;
    turned.rotationDegrees = f.limbDegrees;
    g.Draw(limb, {40.5F, 30.25F, 14.0F, 30.0F}, turned);
    // Scaled and half over the limb: a cut through it would resample it differently.
    g.Draw(label, {f.labelX, 40.0F, 45.0F, 25.0F});
    g.Draw(label, {150.0F, 90.0F, 27.0F, 15.0F});
    if (f.extraSprite) g.Draw(limb, {120.0F, 20.0F, 7.0F, 15.0F});
    const Vector2 points[3] = {{100.0F, 10.0F}, {130.0F, 10.0F}, {115.0F, f.triangleTip}};
    const Color colors[3] = {{1.0F, 0.0F, 0.0F, 0.7F}, {0.0F, 1.0F, 0.0F, 0.7F}, {0.0F, 0.0F, 1.0F, 0.7F}};
    g.DrawTriangles(points, colors, 3);
    g.FillRect({5.0F, 100.0F, 30.0F, 8.0F}, {1.0F, 1.0F, 1.0F, 0.4F});
  }
};

TEST_F(ChangedAreasTest, EveryFrameIsTheWholeDrawingsPictureAndSmallChangesRedrawLittle) {
  const std::vector<Frame> frames = {
      {"first frame", 0.0F, 20.0F, 40.0F, false, false},
      {"the limb turns", 7.0F, 20.0F, 40.0F, false, false},
      {"turns on", 13.5F, 20.0F, 40.0F, false, false},
      {"the label slides over the limb", 13.5F, 31.0F, 40.0F, false, false},
      {"the triangle grows", 13.5F, 31.0F, 55.0F, false, false},
      {"everything moves at once", -9.0F, 27.0F, 47.0F, false, false},
      {"a sprite appears", -9.0F, 27.0F, 47.0F, true, false},
      {"and goes again", -9.0F, 27.0F, 47.0F, false, false},
      {"read back", -4.0F, 27.0F, 47.0F, false, true},
      {"after the read-back", 2.0F, 27.0F, 47.0F, false, false},
  };
  std::vector<Image> expected;
  for (const Frame& f : frames) {
    Draw(f);
    expected.push_back(g.ReadPixels());
  }
  g.SetRetainedFrames(true);
  const long long screen = static_cast<long long>(SW) * SH;
  for (size_t i = 0; i < frames.size(); ++i) {
    g.ResetStats();
    g.BeginFrame();
    Draw(frames[i]);
    EXPECT_TRUE(g.EndFrame(frames[i].readBack)) << frames[i].what;
    EXPECT_TRUE(g.ReadPixels().Pixels() == expected[i].Pixels()) << frames[i].what;
    long long redrawn = g.Stats().redrawnPixels;
    if (i == 0 || frames[i].readBack) {
      EXPECT_EQ(redrawn, screen) << frames[i].what;
    } else if (i <= 4 || i == 9) {
      EXPECT_LT(redrawn * 4, screen) << frames[i].what << ": a small change redraws a small part";
    }
  }
}

// While the preloader covers the screen, the screen changing beneath it draws nothing; once the
// cover lets anything through, the frame is the whole drawing's picture again.
TEST_F(ChangedAreasTest, CallsUnderAnOpaqueCoverDrawNothingUntilItLetsThemShow) {
  const struct {
    const char* what;
    float limbDegrees;
    Rect cover;
    float coverAlpha;
    bool presented;
  } frames[] = {
      {"covered", 0.0F, {0.0F, 0.0F, SW, SH}, 1.0F, true},
      {"the limb turns under the cover", 7.0F, {0.0F, 0.0F, SW, SH}, 1.0F, false},
      {"a larger cover", 7.0F, {-5.0F, -5.0F, SW + 10.0F, SH + 10.0F}, 1.0F, true},
      {"turned under the larger cover", 11.0F, {-5.0F, -5.0F, SW + 10.0F, SH + 10.0F}, 1.0F, false},
      {"the cover fades", 11.0F, {0.0F, 0.0F, SW, SH}, 0.6F, true},
      {"covered again", 3.0F, {0.0F, 0.0F, SW, SH}, 1.0F, true},
      {"a cover a pixel short", -6.0F, {1.0F, 0.0F, SW - 1.0F, SH}, 1.0F, true},
  };
  auto draw = [&](const auto& f) {
    Draw({f.what, f.limbDegrees, 20.0F, 40.0F, false, false});
    g.FillRect(f.cover, {0.16F, 0.10F, 0.06F, f.coverAlpha});
  };
  std::vector<Image> expected;
  for (const auto& f : frames) {
    draw(f);
    expected.push_back(g.ReadPixels());
  }
  g.SetRetainedFrames(true);
  for (size_t i = 0; i < std::size(frames); ++i) {
    g.ResetStats();
    g.BeginFrame();
    draw(frames[i]);
    EXPECT_EQ(g.EndFrame(false), frames[i].presented) << frames[i].what;
    if (!frames[i].presented) {
      EXPECT_EQ(g.Stats().draws, 0) << frames[i].what;
    }
    EXPECT_TRUE(g.ReadPixels().Pixels() == expected[i].Pixels()) << frames[i].what;
  }
}

TEST_F(ChangedAreasTest, AWindowThatLostItsPictureOrChangedSizeIsRedrawnWhole) {
  g.SetRetainedFrames(true);
  Frame f{"still", 0.0F, 20.0F, 40.0F, false, false};
  for (float degrees : {0.0F, 5.0F}) {
    f.limbDegrees = degrees;
    g.BeginFrame();
    Draw(f);
    g.EndFrame(false);
  }
  g.InvalidateFrame();
  f.limbDegrees = 9.0F;
  g.ResetStats();
  g.BeginFrame();
  Draw(f);
  EXPECT_TRUE(g.EndFrame(false));
  EXPECT_EQ(g.Stats().redrawnPixels, static_cast<long long>(SW) * SH);
}

}  // namespace
}  // namespace engine
