// Retained frames: a run of frames drawn through the recorder gives, frame by frame, exactly the
// pictures the same calls give when drawn at once, while drawing fewer calls.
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

}  // namespace
}  // namespace engine
