/*
 * Drives touch tracking one frame at a time and checks which finger events come out and in what
 * order. The fixture subscribes a recorder to the four events; Frame feeds a batch of pointer
 * events to Process and returns what was recorded for that batch alone. Fingers live on between
 * calls, so the order of the frames in a test matters: a finger appears with its down, is updated
 * while held, stays listed for one up frame and is gone in the next.
 */
#include "engine/input/touch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float FrameTime = 1.0F / 30.0F;

// The id belongs to the pointer that sends the event. It is not the finger's Index, which the
// tracker assigns itself.
PointerEvent Down(int64_t id, float x, float y) { return {PointerEvent::Type::Down, id, {x, y}}; }
PointerEvent Move(int64_t id, float x, float y) { return {PointerEvent::Type::Move, id, {x, y}}; }
PointerEvent Up(int64_t id, float x, float y) { return {PointerEvent::Type::Up, id, {x, y}}; }

// Records every finger event of a frame as "down0", "update0", "up0", "tap0".
struct TouchTest : ::testing::Test {
  // The recorders capture the fixture, which owns touch and so outlives them.
  Touch touch;
  std::vector<std::string> seen;

  void SetUp() override {
    touch.OnFingerDown.Add([this](const Finger& f) { seen.push_back("down" + std::to_string(f.Index)); });
    touch.OnFingerUpdate.Add([this](const Finger& f) { seen.push_back("update" + std::to_string(f.Index)); });
    touch.OnFingerUp.Add([this](const Finger& f) { seen.push_back("up" + std::to_string(f.Index)); });
    touch.OnFingerTap.Add([this](const Finger& f) { seen.push_back("tap" + std::to_string(f.Index)); });
  }

  // Recording starts empty in each frame, and the result is a copy, so a later frame does not
  // change what a test already holds.
  std::vector<std::string> Frame(const std::vector<PointerEvent>& events, float deltaTime = FrameTime) {
    seen.clear();
    touch.Process(events, deltaTime);
    return seen;
  }
};

using Seen = std::vector<std::string>;

TEST_F(TouchTest, PressHoldAndReleaseUpdateEveryFrameUntilUp) {
  EXPECT_EQ(Frame({Down(1, 100, 50)}), (Seen{"down0", "update0"}));
  // Tests fetch the finger again after each frame, because Process updates the list and finally
  // removes the finger from it.
  const Finger& first = touch.Fingers().at(0);
  EXPECT_TRUE(first.Down && first.Set && !first.Up);
  // Age starts at zero: the time of the frame in which the finger goes down is not counted.
  EXPECT_EQ(first.Age, 0.0F);
  EXPECT_EQ(first.ScreenDelta(), Vector2{});

  // Held still: still an update, and the finger is no longer new.
  EXPECT_EQ(Frame({}), Seen{"update0"});
  EXPECT_FALSE(touch.Fingers().at(0).Down);

  // Two moves in one frame give a single update. The delta runs from the end of the previous
  // frame, (100, 50), to the last move, (130, 60), which makes (30, 10).
  EXPECT_EQ(Frame({Move(1, 110, 50), Move(1, 130, 60)}), Seen{"update0"});
  const Finger& moved = touch.Fingers().at(0);
  EXPECT_EQ(moved.LastScreenPosition, (Vector2{100, 50}));
  EXPECT_EQ(moved.ScreenPosition, (Vector2{130, 60}));
  EXPECT_EQ(moved.ScreenDelta(), (Vector2{30, 10}));
  // Two frames have passed since the down, the still one and this one.
  EXPECT_FLOAT_EQ(moved.Age, 2 * FrameTime);

  // The up frame raises no update, but the position sent with the up is still taken over.
  EXPECT_EQ(Frame({Up(1, 200, 60)}), Seen{"up0"});
  const Finger& lifted = touch.Fingers().at(0);
  EXPECT_TRUE(lifted.Up && !lifted.Set && !lifted.Tap);
  EXPECT_EQ(lifted.ScreenPosition, (Vector2{200, 60}));
  // Measured from where the press began: (200, 60) minus (100, 50).
  EXPECT_EQ(lifted.SwipeScreenDelta(), (Vector2{100, 10}));

  EXPECT_EQ(Frame({}), Seen{});
  EXPECT_TRUE(touch.Fingers().empty());
}

// One press with its length and movement, and whether it must count as a tap.
struct TapCase {
  const char* name;
  // Counts the down frame, so at the up the finger's age is framesHeld times 1/8 s.
  int framesHeld;
  float travel;
  bool tap;
};

// The press lasts framesHeld frames of 1/8 s against a tap threshold of 1/2 s, all exact in binary.
class TouchTapTest : public TouchTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TouchTapTest, TapNeedsAShortPressThatStaysPut) {
  const TapCase& c = GetParam();
  touch.TapThreshold = 0.5F;
  touch.SwipeThreshold = 40.0F;
  Frame({Down(7, 300, 300)}, 0.125F);
  // Starts at 1 because the down above was the first frame held. With 4 frames the age at the up
  // is 0.5 s, exactly the threshold; with 5 it is 0.625 s.
  for (int i = 1; i < c.framesHeld; ++i) Frame({}, 0.125F);
  Seen expected = c.tap ? Seen{"up0", "tap0"} : Seen{"up0"};
  EXPECT_EQ(Frame({Up(7, 300 + c.travel, 300)}, 0.125F), expected);
  EXPECT_EQ(touch.Fingers().at(0).Tap, c.tap);
}

// The two limits differ at the edge. An age equal to the time threshold is still a tap, while a
// travel equal to the swipe threshold of 40 is not; 39.5 is.
INSTANTIATE_TEST_SUITE_P(Cases, TouchTapTest,
                         ::testing::Values(TapCase{"Quick", 1, 0, true}, TapCase{"AtTheTimeLimit", 4, 0, true},
                                           TapCase{"Held", 5, 0, false}, TapCase{"Wobbled", 1, 39.5F, true},
                                           TapCase{"Swiped", 1, 40, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TouchTest, DefaultThresholdsTellATapFromAHoldAndASwipe) {
  Frame({Down(1, 0, 0)});
  EXPECT_EQ(Frame({Up(1, 10, 10)}), (Seen{"up0", "tap0"}));
  // This empty frame drops the lifted finger. Without it the next press would get index 1 and the
  // expected names would not match.
  Frame({});
  Frame({Down(1, 0, 0)});
  // With the up frame this makes 11 frames of 1/30 s, about 0.37 s, which is too long for a tap by
  // default.
  for (int i = 0; i < 10; ++i) Frame({});
  EXPECT_EQ(Frame({Up(1, 0, 0)}), Seen{"up0"});
  Frame({});
  Frame({Down(1, 0, 0)});
  EXPECT_EQ(Frame({Up(1, 60, 0)}), Seen{"up0"});
}

// A press that starts and ends within one batch would otherwise never be seen as held. The up is
// put off to the next frame, together with its position.
TEST_F(TouchTest, DownAndUpInOneFrameStillPressForAFrame) {
  EXPECT_EQ(Frame({Down(1, 10, 10), Move(1, 12, 10), Up(1, 15, 10)}), (Seen{"down0", "update0"}));
  EXPECT_TRUE(touch.Fingers().at(0).Set);
  // The move before the up has been applied, but not yet the up's own point at x 15.
  EXPECT_EQ(touch.Fingers().at(0).ScreenPosition, (Vector2{12, 10}));

  // The postponed up is raised although this frame brings no events, and it still counts as a tap.
  EXPECT_EQ(Frame({}), (Seen{"up0", "tap0"}));
  EXPECT_EQ(touch.Fingers().at(0).ScreenPosition, (Vector2{15, 10}));
  EXPECT_FLOAT_EQ(touch.Fingers().at(0).Age, FrameTime);

  EXPECT_EQ(Frame({}), Seen{});
  EXPECT_TRUE(touch.Fingers().empty());
}

// The second down arrives while the first finger is in its postponed up frame, so the same pointer
// briefly has two fingers, and the new one takes index 1.
TEST_F(TouchTest, QuickClicksInConsecutiveFramesAreSeparatePresses) {
  Frame({Down(1, 10, 10), Up(1, 10, 10)});
  // The first click goes up while the second, from the same pointer, goes down.
  EXPECT_EQ(Frame({Down(1, 20, 20), Up(1, 20, 20)}), (Seen{"up0", "tap0", "down1", "update1"}));
  EXPECT_EQ(Frame({}), (Seen{"up1", "tap1"}));
}

TEST_F(TouchTest, FingersTakeTheLowestFreeIndexOnceTheOldOneIsReleased) {
  EXPECT_EQ(Frame({Down(501, 1, 1), Down(502, 2, 2)}), (Seen{"down0", "update0", "down1", "update1"}));
  // Index 0 is still taken during its up frame.
  EXPECT_EQ(Frame({Up(501, 1, 1), Down(503, 3, 3)}), (Seen{"up0", "tap0", "update1", "down2", "update2"}));
  // Index 0 is free again and goes to the newest pointer. Events are raised in order of index, not
  // of arrival, so its down comes ahead of the older fingers' updates.
  EXPECT_EQ(Frame({Down(504, 4, 4)}), (Seen{"down0", "update0", "update1", "update2"}));

  const auto& fingers = touch.Fingers();
  ASSERT_EQ(fingers.size(), 3U);
  EXPECT_EQ(fingers[0].ScreenPosition, (Vector2{4, 4}));
  EXPECT_EQ(fingers[1].ScreenPosition, (Vector2{2, 2}));
  EXPECT_EQ(fingers[2].ScreenPosition, (Vector2{3, 3}));
  // Looks up by finger index, not pointer id: index 2 belongs to pointer 503. An index not in use
  // gives null.
  ASSERT_NE(touch.FindFinger(2), nullptr);
  EXPECT_EQ(touch.FindFinger(2)->ScreenPosition, (Vector2{3, 3}));
  EXPECT_EQ(touch.FindFinger(3), nullptr);
}

TEST_F(TouchTest, StrayEventsNeitherCreateNorDuplicateFingers) {
  EXPECT_EQ(Frame({Move(9, 5, 5), Up(9, 5, 5)}), Seen{});
  EXPECT_TRUE(touch.Fingers().empty());

  Frame({Down(1, 10, 10)});
  // A second down for the same pointer is only a move.
  EXPECT_EQ(Frame({Down(1, 30, 10)}), Seen{"update0"});
  ASSERT_EQ(touch.Fingers().size(), 1U);
  EXPECT_EQ(touch.Fingers()[0].ScreenPosition, (Vector2{30, 10}));
  // A repeated down must not restart the press, or the swipe distance would be lost.
  EXPECT_EQ(touch.Fingers()[0].StartScreenPosition, (Vector2{10, 10}));

  // After its up, the pointer's moves are stray again.
  Frame({Up(1, 30, 10), Move(1, 90, 90)});
  EXPECT_EQ(touch.Fingers()[0].ScreenPosition, (Vector2{30, 10}));
}

TEST_F(TouchTest, HandlersMaySubscribeAndUnsubscribeWhileEventsAreRaised) {
  std::vector<int> followed;
  EventHandle follow = 0;
  // The usual tool pattern: start following on down, stop on up.
  touch.OnFingerDown.Add(
      [&](const Finger&) { follow = touch.OnFingerUpdate.Add([&](const Finger& f) { followed.push_back(f.Index); }); });
  touch.OnFingerUp.Add([&](const Finger&) { touch.OnFingerUpdate.Remove(follow); });
  EventHandle once = 0;
  int onceCalls = 0;
  // The handler captures once by reference because the handle is assigned only after Add returns.
  // It then removes itself while it is being called.
  once = touch.OnFingerUpdate.Add([&](const Finger&) {
    ++onceCalls;
    touch.OnFingerUpdate.Remove(once);
  });

  Frame({Down(1, 0, 0)});
  Frame({});
  Frame({Up(1, 0, 0)});
  Frame({Down(1, 0, 0)});
  // One entry each for the first down frame, the held frame and the second down frame. A handler
  // added during the down event already gets that frame's update. Had the up not removed the first
  // one, the second press would be recorded twice.
  EXPECT_EQ(followed, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(onceCalls, 1);
}

TEST_F(TouchTest, ProcessFromAHandlerIsRefused) {
  // Process is not re-entrant: a handler that calls it gets a logic_error, which passes out
  // through the outer Process.
  touch.OnFingerDown.Add([&](const Finger&) { touch.Process({}, FrameTime); });
  EXPECT_THROW(Frame({Down(1, 0, 0)}), std::logic_error);
  // The refusal leaves the touch usable.
  touch.OnFingerDown.Clear();
  // The finger created before the throw is still tracked and is now simply held. Clear also
  // removed the fixture's own down recorder.
  EXPECT_EQ(Frame({}), Seen{"update0"});
}

}  // namespace
}  // namespace engine
