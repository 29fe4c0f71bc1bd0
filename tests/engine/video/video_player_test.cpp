/*
 * Steps a video player through time and checks its frame, time, playing state and changed flag.
 * Most tests use four numbered frames at 10 per second, so a pass lasts 0.4 s, or twelve game
 * frames. Time reaches the player through Advance, through SetTime, or through the scene's own
 * frames once it is a component. Players are created inside the tests, so no state carries over
 * from one to the next.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 30.0;  // one game frame in lockstep

// Frame i is a 2x1 picture filled with grey level i, so a frame shows which one it is.
VideoClip Numbered(int frames, float frameRate) {
  std::vector<Image> images;
  for (int i = 0; i < frames; ++i) images.emplace_back(2, 1, Color32{static_cast<uint8_t>(i), 0, 0, 255});
  return VideoClip::FromFrames("numbered", std::move(images), frameRate);
}

// Makes separate calls instead of one long step, so that rounding errors add up as they would in a
// running game.
void AdvanceFrames(VideoPlayer& player, int count) {
  for (int i = 0; i < count; ++i) player.Advance(kFrame);
}

TEST(VideoPlayerTest, ShowsTheFrameForTheTimeInGameFrameSteps) {
  // Four frames at 10 per second: each shows for exactly three game frames, and the boundaries
  // fall where summed steps of 1/30 come out a hair short.
  struct Case {
    int steps;
    int frame;
  };
  // The counts sit on both sides of the boundaries: 2 steps are still frame 0 and 3 steps (0.1 s)
  // are frame 1. The last is 11, because a twelfth would end the clip and IsPlaying would be
  // false.
  const Case cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {9, 3}, {11, 3}};
  for (const auto& c : cases) {
    VideoPlayer player;
    player.SetClip(Numbered(4, 10.0F));
    player.Play();
    AdvanceFrames(player, c.steps);
    EXPECT_EQ(player.FrameIndex(), c.frame) << c.steps << " steps";
    EXPECT_EQ(player.CurrentFrame()->At(0, 0).r, c.frame);
    EXPECT_TRUE(player.IsPlaying());
  }
}

TEST(VideoPlayerTest, WithoutLoopItStopsOnTheLastFrame) {
  VideoPlayer player;
  player.SetClip(Numbered(4, 10.0F));
  player.Play();
  // 12 steps reach 0.4 s. Dividing that by the frame time would give index 4, so the index has to
  // be held at 3 while the time stays at the full length.
  AdvanceFrames(player, 12);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.FrameIndex(), 3);
  EXPECT_DOUBLE_EQ(player.Time(), 0.4);
  AdvanceFrames(player, 5);
  EXPECT_DOUBLE_EQ(player.Time(), 0.4);

  player.Play();  // after the end, playing starts over
  EXPECT_EQ(player.FrameIndex(), 0);
  AdvanceFrames(player, 3);
  EXPECT_EQ(player.FrameIndex(), 1);
}

TEST(VideoPlayerTest, LoopingWrapsAroundAndKeepsPlaying) {
  VideoPlayer player;
  player.SetClip(Numbered(4, 10.0F));
  player.SetLooping(true);
  player.Play();
  AdvanceFrames(player, 12);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.FrameIndex(), 0);
  AdvanceFrames(player, 4);
  EXPECT_EQ(player.FrameIndex(), 1);
  player.Advance(1.0);  // two and a half passes in one go
  // 0.5333 s is the 16 steps so far without wrapping. Adding 1.0 and taking off three whole passes
  // leaves 0.3333 s, so one Advance must be able to wrap more than once.
  EXPECT_NEAR(player.Time(), 0.5333333 + 1.0 - 3 * 0.4, 1e-6);
}

TEST(VideoPlayerTest, RewindStopAndPause) {
  VideoPlayer player;
  player.SetClip(Numbered(4, 10.0F));
  player.Play();
  AdvanceFrames(player, 7);
  player.Rewind();
  EXPECT_EQ(player.Time(), 0.0);
  EXPECT_TRUE(player.IsPlaying());

  AdvanceFrames(player, 4);
  player.Pause();
  // If these ten steps counted, the total of 14 would run past the end; the frame staying at 1
  // shows that they do not.
  AdvanceFrames(player, 10);
  EXPECT_EQ(player.FrameIndex(), 1);
  player.Play();  // resumes where it paused
  // 4 steps before the pause and 2 after make 0.2 s, the start of frame 2.
  AdvanceFrames(player, 2);
  EXPECT_EQ(player.FrameIndex(), 2);

  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Time(), 0.0);
  EXPECT_EQ(player.FrameIndex(), 0);
}

TEST(VideoPlayerTest, FrameChangedMarksOnlyRealChanges) {
  VideoPlayer player;
  EXPECT_EQ(player.CurrentFrame(), nullptr);
  EXPECT_EQ(player.FrameIndex(), -1);
  player.Play();  // no clip: nothing happens
  EXPECT_FALSE(player.IsPlaying());

  player.SetClip(Numbered(4, 10.0F));
  // A new clip counts as a change even before playing, so that its first frame gets uploaded.
  EXPECT_TRUE(player.FrameChanged());
  player.ClearFrameChanged();
  player.Play();
  AdvanceFrames(player, 2);
  EXPECT_FALSE(player.FrameChanged());  // still frame 0
  AdvanceFrames(player, 1);
  EXPECT_TRUE(player.FrameChanged());
  player.ClearFrameChanged();
  // The player is at 0.1 s and frame 1 lasts until 0.2 s, so the time moves but the picture does
  // not.
  player.SetTime(0.15);  // the same frame
  EXPECT_FALSE(player.FrameChanged());
  player.Rewind();
  EXPECT_TRUE(player.FrameChanged());
}

TEST(VideoPlayerTest, BadTimesAreIgnoredOrClamped) {
  VideoPlayer player;
  player.SetClip(Numbered(4, 10.0F));
  player.Play();
  player.Advance(-1.0);
  // NaN compares false with everything, so a plain test for negative steps would let it through
  // and spoil the time.
  player.Advance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(player.Time(), 0.0);
  player.SetTime(99.0);
  EXPECT_DOUBLE_EQ(player.Time(), 0.4);
  player.SetTime(-3.0);
  EXPECT_EQ(player.Time(), 0.0);
}

TEST(VideoPlayerTest, AsAComponentItFollowsGameTimeUnlessToldOtherwise) {
  Scene scene;
  GameObject& object = scene.CreateObject("Tutorial");
  auto& player = object.AddComponent<VideoPlayer>();
  player.SetClip(Numbered(4, 10.0F));
  player.Play();
  for (int i = 0; i < 3; ++i) scene.RunFrame(kFrame);
  EXPECT_EQ(player.FrameIndex(), 1);

  // A scale of 0 stops game time, so these three frames add nothing.
  scene.time().timeScale = 0.0F;
  for (int i = 0; i < 3; ++i) scene.RunFrame(kFrame);
  EXPECT_EQ(player.FrameIndex(), 1);
  player.SetIgnoreTimeScale(true);
  for (int i = 0; i < 3; ++i) scene.RunFrame(kFrame);
  // Three scaled steps and three unscaled ones make 0.2 s, which is frame 2; the frozen ones are
  // not caught up.
  EXPECT_EQ(player.FrameIndex(), 2);
}

}  // namespace
}  // namespace engine
