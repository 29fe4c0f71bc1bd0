/*
 * Drives a TweenManager by hand with chosen time steps and checks what its tweens write, when
 * their callbacks fire and what is left alive afterwards. Most tests build a linear tween on a
 * Probe through the fixture, advance it with Run and compare the recorded writes and counters,
 * with numbers picked so that the expected value can be worked out in the head. Later tests use a
 * small scene to cover transform and path tweens, and the last one lets the scene itself advance
 * the tweens. The lambdas capture test locals by reference, so a tween must be finished or killed
 * before its locals go away if updates follow.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

constexpr float Frame = 1.0F / 30.0F;

// A float with a record of every write, so tests can tell "not written" from "written again".
struct Probe {
  float value = 0.0F;
  std::vector<float> writes;
  // Callback counters: each is raised by the matching callback that Linear() installs.
  int starts = 0;
  int steps = 0;
  int completes = 0;
};

struct TweenTest : ::testing::Test {
  TweenManager tweens;

  // Builds the standard tween on a Probe, with the Probe's address as its target so that Kill and
  // IsTweening can find it. The ease is set explicitly because expected values below assume
  // progress in proportion to time. The Probe must outlive every update of the tween.
  Tween Linear(Probe& p, float end, float duration) {
    auto write = [&p](float v) {
      p.value = v;
      p.writes.push_back(v);
    };
    return tweens.To([&p] { return p.value; }, write, end, duration, &p)
        .SetEase(Ease::Linear)
        .OnStart([&p] { ++p.starts; })
        .OnStepComplete([&p] { ++p.steps; })
        .OnComplete([&p] { ++p.completes; });
  }

  // Passes the same delta as scaled and unscaled time; tests of the time scale call Update
  // directly.
  void Run(float delta, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Update(delta, delta);
  }
};

TEST_F(TweenTest, EveryKindOfValueEndsExactlyOnItsEndValue) {
  float number = 0.0F;
  Vector2 vector{1.0F, 1.0F};
  Color colour = Color::Black();
  Color faded{0.2F, 0.4F, 0.6F, 1.0F};
  float angle = 10.0F;
  int completes = 0;
  auto count = [&completes] { ++completes; };
  // 0.7 s is no whole number of frames, and the default ease is not linear.
  tweens.To([&] { return number; }, [&](float v) { number = v; }, 0.3F, 0.7F).OnComplete(count);
  tweens.To([&] { return vector; }, [&](Vector2 v) { vector = v; }, Vector2{0.1F, -7.3F}, 0.7F).OnComplete(count);
  tweens.To([&] { return colour; }, [&](Color c) { colour = c; }, Color{0.9F, 0.1F, 0.3F, 0.7F}, 0.7F)
      .OnComplete(count);
  tweens.ToAlpha([&] { return faded; }, [&](Color c) { faded = c; }, 0.15F, 0.7F).OnComplete(count);
  tweens.ToRotation([&] { return angle; }, [&](float d) { angle = d; }, 77.7F, 0.7F).OnComplete(count);
  EXPECT_EQ(tweens.Count(), 5U);

  // About 1.33 s, well past the 0.7 s duration, so a completion that fired again on a later update
  // would show in the count.
  Run(Frame, 40);
  // Exact comparison on purpose: the last write has to be the end value as given, not an
  // interpolated result that is off by rounding.
  EXPECT_EQ(number, 0.3F);
  EXPECT_EQ(vector, (Vector2{0.1F, -7.3F}));
  EXPECT_EQ(colour, (Color{0.9F, 0.1F, 0.3F, 0.7F}));
  // Only alpha moves; red, green and blue stay as the getter returned them.
  EXPECT_EQ(faded, (Color{0.2F, 0.4F, 0.6F, 0.15F}));
  EXPECT_EQ(angle, 77.7F);
  EXPECT_EQ(completes, 5) << "each OnComplete exactly once, and not again on later updates";
  EXPECT_EQ(tweens.Count(), 0U);
}

TEST_F(TweenTest, CompletionWritesTheEndOnceAndTheHandleGoesInert) {
  Probe p;
  Tween tween = Linear(p, 10.0F, 0.5F);
  Run(0.25F);
  EXPECT_EQ(p.value, 5.0F);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tweens.IsTweening(&p));
  Run(0.3F);  // passes the end
  EXPECT_EQ(p.value, 10.0F);
  EXPECT_EQ(p.completes, 1);
  EXPECT_EQ(p.steps, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tweens.IsTweening(&p));
  size_t writes = p.writes.size();
  Run(0.3F, 3);
  // Killing with completion after the natural end must neither write the end value nor call
  // OnComplete a second time.
  tween.Kill(true);
  EXPECT_EQ(p.writes.size(), writes);
  EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstUpdate) {
  Probe p;
  Linear(p, 4.0F, 0.0F);
  EXPECT_TRUE(p.writes.empty()) << "nothing happens before the first update";
  // Even a delta of zero finishes it, with a single write of the end value and none of the start
  // value.
  Run(0.0F);
  EXPECT_EQ(p.writes, std::vector<float>{4.0F});
  EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, DelayTouchesNothingAndTheStartValueIsReadAfterIt) {
  Probe p;
  Tween tween = Linear(p, 10.0F, 1.0F).SetDelay(1.0F);
  Run(0.5F);
  EXPECT_TRUE(p.writes.empty());
  EXPECT_EQ(p.starts, 0);
  // Waiting out a delay is not playing, though the tween still counts for its target.
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tweens.IsTweening(&p)) << "a waiting tween counts as tweening";
  p.value = 6.0F;  // changed by someone else during the delay
  Run(0.75F);      // the delay ends 0.25 s into this frame
  EXPECT_EQ(p.starts, 1);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_FLOAT_EQ(p.value, 7.0F);  // 6 + (10 - 6) * 0.25
  Run(1.0F);
  EXPECT_EQ(p.value, 10.0F);
  EXPECT_EQ(p.starts, 1);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  Probe p;
  p.value = 3.0F;
  // The end is 3 + 2 = 5, so half way is 4.
  Linear(p, 2.0F, 1.0F).SetRelative();
  Run(0.5F);
  EXPECT_FLOAT_EQ(p.value, 4.0F);
  Run(0.5F);
  EXPECT_EQ(p.value, 5.0F);
}

TEST_F(TweenTest, FromWritesTheGivenValueAtOnceAndEndsOnTheCurrentOne) {
  Probe p;
  p.value = 8.0F;
  // From() swaps the roles: 2 becomes the start and is written inside this call, despite the
  // delay, while the 8 held until now becomes the end.
  Linear(p, 2.0F, 1.0F).SetDelay(0.5F).From();
  EXPECT_EQ(p.writes, std::vector<float>{2.0F});
  Run(0.25F);
  EXPECT_EQ(p.writes.size(), 1U) << "no writes during the delay";
  // 1 s in total less the 0.5 s delay is half the duration: 2 + (8 - 2) * 0.5 = 5.
  Run(0.75F);  // half way
  EXPECT_FLOAT_EQ(p.value, 5.0F);
  Run(0.5F);
  EXPECT_EQ(p.value, 8.0F);
}

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  // One update for each entry; the expectations below hold after the last one.
  std::vector<float> deltas;
  float value;
  int steps;
  int completes;
};

TEST_F(TweenTest, LoopsFollowTheirTypeAndCarryOvershootIntoTheNextLoop) {
  // Time left over at a loop end counts towards the next loop. With deltas 0.25 and 2.5 the tween
  // is at 2.75 s: two loops are done and the third runs forwards, so the value is 7.5. A time
  // exactly on an inner loop end already belongs to the next loop, which is why Restart shows 0
  // there and not 10.
  const LoopCase cases[] = {
      {"yoyo first leg", LoopType::Yoyo, 4, {0.25F}, 2.5F, 0, 0},
      {"yoyo coming back", LoopType::Yoyo, 4, {0.25F, 1.0F}, 7.5F, 1, 0},
      {"yoyo two loops in one frame", LoopType::Yoyo, 4, {0.25F, 2.5F}, 7.5F, 2, 0},
      {"yoyo ends where it began", LoopType::Yoyo, 4, {0.25F, 1.0F, 1.5F, 2.0F}, 0.0F, 4, 1},
      {"yoyo odd count ends at the end", LoopType::Yoyo, 3, {3.5F}, 10.0F, 3, 1},
      {"restart jumps back", LoopType::Restart, 3, {0.5F, 0.75F}, 2.5F, 1, 0},
      {"restart ends on the end", LoopType::Restart, 3, {0.5F, 0.75F, 2.0F}, 10.0F, 3, 1},
      {"restart exactly on a loop end", LoopType::Restart, 3, {1.0F}, 0.0F, 1, 0},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    Linear(p, 10.0F, 1.0F).SetLoops(c.loops, c.type);
    for (float d : c.deltas) Run(d);
    EXPECT_FLOAT_EQ(p.value, c.value);
    EXPECT_EQ(p.steps, c.steps);
    EXPECT_EQ(p.completes, c.completes);
    // Some cases leave their tween unfinished, and it still refers to this iteration's Probe; the
    // next Run would write to a dead object.
    tweens.KillAll();
  }
}

TEST_F(TweenTest, EndlessYoyoNeverCompletesAndStaysInPhase) {
  Probe p;
  Tween tween = Linear(p, 10.0F, 1.0F).SetLoops(-1, LoopType::Yoyo);
  // The value moves 10 units per second, so the tolerance of 1e-3 below allows only 0.0001 s of
  // drift over all these frames.
  Run(0.07F, 1435);  // 100.45 s in frames that do not divide the loop evenly
  EXPECT_EQ(p.completes, 0);
  EXPECT_EQ(p.steps, 100);
  EXPECT_EQ(tween.CompletedLoops(), 100);
  EXPECT_NEAR(p.value, 4.5F, 1e-3F);  // forwards again, 0.45 s in
  EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTarget) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "plain");
    Probe a;
    Probe waiting;
    Probe other;
    Linear(a, 10.0F, 1.0F);
    // Retargeted to a, so a single Kill has to catch one running and one waiting tween.
    Linear(waiting, 10.0F, 1.0F).SetDelay(5.0F).SetTarget(&a);
    Linear(other, 10.0F, 1.0F);
    Run(0.5F);
    // Set by hand to tell a plain kill, which leaves the 4 alone, from a completing one, which
    // writes 10.
    waiting.value = 4.0F;

    EXPECT_EQ(tweens.Kill(&a, complete), 2);
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_EQ(a.value, complete ? 10.0F : 5.0F);
    EXPECT_EQ(a.completes, complete ? 1 : 0);
    EXPECT_EQ(waiting.value, complete ? 10.0F : 4.0F);
    EXPECT_EQ(waiting.starts, complete ? 1 : 0) << "completing a waiting tween starts it first";
    EXPECT_EQ(waiting.completes, complete ? 1 : 0);

    Run(0.25F);
    EXPECT_FLOAT_EQ(other.value, 7.5F);
    EXPECT_EQ(tweens.Kill(&a), 0);
    EXPECT_EQ(tweens.Kill(nullptr), 0);
    tweens.KillAll();
    EXPECT_EQ(tweens.Count(), 0U);
  }
}

// An endless tween has no last loop to finish on, so completing it goes to the end of the loop it
// is in: 10 for the one running forwards, 0 for the yoyo on its way back.
TEST_F(TweenTest, CompletingAnEndlessTweenUsesTheCurrentDirection) {
  Probe restart;
  Probe yoyo;
  Linear(restart, 10.0F, 1.0F).SetLoops(-1, LoopType::Restart);
  Linear(yoyo, 10.0F, 1.0F).SetLoops(-1, LoopType::Yoyo);
  Run(1.5F);  // both in their second loop: restart forwards, yoyo backwards
  tweens.Kill(&restart, true);
  tweens.Kill(&yoyo, true);
  EXPECT_EQ(restart.value, 10.0F);
  EXPECT_EQ(yoyo.value, 0.0F);
  EXPECT_EQ(restart.completes, 1);
  EXPECT_EQ(yoyo.completes, 1);
}

TEST_F(TweenTest, KillFromTheHandle) {
  Probe p;
  Tween tween = Linear(p, 10.0F, 1.0F);
  Run(0.5F);
  tween.Kill();
  Run(1.0F);
  EXPECT_EQ(p.value, 5.0F);
  EXPECT_EQ(p.completes, 0);

  Probe q;
  // Completed before any update has run. The third loop of a yoyo runs forwards and so ends on 10;
  // with an even count it would end on 0.
  Linear(q, 10.0F, 1.0F).SetLoops(3, LoopType::Yoyo).Kill(true);
  EXPECT_EQ(q.value, 10.0F) << "a finite yoyo completes on its last loop's end";
  EXPECT_EQ(q.completes, 1);
}

TEST_F(TweenTest, OnCompleteChainsTheNextTweenFromTheEndValue) {
  Probe p;
  // Creates a tween while the manager is in the middle of an update, so adding one must not
  // disturb the pass. The new tween reads 10 as its start and is half way to 20 after another 0.5
  // s.
  Linear(p, 10.0F, 0.5F).OnComplete([&] {
    ++p.completes;
    Linear(p, 20.0F, 1.0F);
  });
  Run(0.5F);
  EXPECT_EQ(p.value, 10.0F);
  EXPECT_EQ(p.starts, 1) << "the new tween waits for the next update";
  EXPECT_TRUE(tweens.IsTweening(&p));
  Run(0.5F);
  EXPECT_EQ(p.starts, 2);
  EXPECT_FLOAT_EQ(p.value, 15.0F);
}

TEST_F(TweenTest, CallbacksMayKillTweensDuringTheUpdate) {
  Probe self;
  Probe later;
  Probe survivor;
  // The callback runs after the first write, hence the one recorded write for self. The test
  // relies on tweens being advanced in the order they were created: later has not had its turn
  // when it is killed.
  Linear(self, 10.0F, 1.0F).OnUpdate([&] {
    tweens.Kill(&self);
    tweens.Kill(&later);
  });
  Linear(later, 10.0F, 1.0F);
  Linear(survivor, 10.0F, 1.0F);
  Run(0.5F);
  EXPECT_EQ(self.writes.size(), 1U);
  EXPECT_TRUE(later.writes.empty()) << "a tween killed earlier in the update is not advanced";
  EXPECT_FLOAT_EQ(survivor.value, 5.0F);
  EXPECT_EQ(tweens.Count(), 1U);
}

TEST_F(TweenTest, CompletingAnEndlessTweenFromItsOwnStepCallbackCompletesOnce) {
  Probe p;
  Linear(p, 10.0F, 1.0F).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] {
    // Kills and completes the tween while its own update is still handling a loop end. The updates
    // stand at 0.75, 1.5, 2.25 and 3 s, so the second step falls in the third one and the fourth
    // shows that nothing fires again.
    if (++p.steps == 2) tweens.Kill(&p, true);
  });
  Run(0.75F, 4);
  EXPECT_EQ(p.completes, 1);
  EXPECT_EQ(p.value, 10.0F);  // the third loop runs forwards
  EXPECT_EQ(tweens.Count(), 0U);
}

TEST_F(TweenTest, KillAllFromACallbackStopsEverything) {
  Probe a;
  Probe b;
  // OnStart comes before the first write, so even the tween that calls KillAll writes nothing.
  Linear(a, 10.0F, 1.0F).OnStart([&] { tweens.KillAll(); });
  Linear(b, 10.0F, 1.0F);
  Run(0.5F);
  EXPECT_TRUE(a.writes.empty());
  EXPECT_TRUE(b.writes.empty());
  EXPECT_EQ(tweens.Count(), 0U);
}

TEST_F(TweenTest, DeadHandleStaysInertWhenItsStorageIsReused) {
  Probe first;
  Probe second;
  Tween old = Linear(first, 10.0F, 0.0F);
  Run(0.0F);
  ASSERT_FALSE(old.IsActive());
  Tween fresh = Linear(second, 10.0F, 1.0F);
  // These calls go through a handle whose tween is finished and must not reach fresh, even if it
  // took over the same storage. A duration of 100 s applied to it would leave its value near 0.1
  // after the next second.
  old.SetDuration(100.0F).SetLoops(-1).Kill();
  EXPECT_TRUE(fresh.IsActive());
  Run(1.0F);
  EXPECT_EQ(second.value, 10.0F);
  EXPECT_EQ(second.completes, 1);

  // A handle that never had a tween accepts the whole chain and drops it; the FAIL would report a
  // callback that ran after all.
  Tween none;
  none.SetDelay(1.0F).OnComplete([] { FAIL(); }).Kill(true);
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  Probe scaled;
  Probe unscaled;
  Linear(scaled, 10.0F, 1.0F);
  // SetUpdate(true) makes the tween follow the second argument of Update instead of the first.
  Linear(unscaled, 10.0F, 1.0F).SetUpdate(true);
  tweens.Update(0.0F, 0.5F);  // time scale 0
  EXPECT_EQ(scaled.value, 0.0F);
  EXPECT_FLOAT_EQ(unscaled.value, 5.0F);
  tweens.Update(0.25F, 0.5F);
  EXPECT_FLOAT_EQ(scaled.value, 2.5F);
  EXPECT_EQ(unscaled.value, 10.0F);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
  struct Case {
    float from;
    float to;
    RotateMode mode;
    bool relative;
    float halfWay;
  };
  // Fast takes the short way: 350 to 10 climbs 20 degrees through 360, and 10 to 350 falls 20
  // through 0. FastBeyond360 keeps whole turns, and so does a relative end: 90 + 360 = 450, with
  // 270 half way.
  const Case cases[] = {
      {350.0F, 10.0F, RotateMode::Fast, false, 360.0F},
      {10.0F, 350.0F, RotateMode::Fast, false, 0.0F},
      {0.0F, 720.0F, RotateMode::FastBeyond360, false, 360.0F},
      {90.0F, 360.0F, RotateMode::Fast, true, 270.0F},
  };
  for (const Case& c : cases) {
    float angle = c.from;
    tweens.ToRotation([&] { return angle; }, [&](float d) { angle = d; }, c.to, 1.0F, &angle, c.mode)
        .SetEase(Ease::Linear)
        .SetRelative(c.relative);
    Run(0.5F);
    EXPECT_FLOAT_EQ(angle, c.halfWay) << c.from << " to " << c.to;
    Run(0.5F);
    // The final angle is the one asked for, not its equivalent on the way: 350 to 10 passes 360
    // but ends on 10, not 370.
    EXPECT_EQ(angle, c.relative ? c.from + c.to : c.to);
  }
}

TEST_F(TweenTest, ThrowingSetterKillsOnlyItsTween) {
  std::vector<std::string> errors;
  Log::SetQuiet(true);
  int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  Probe p;
  // Created first, so the test also shows that the exception does not stop the tween advanced
  // after it in the same update.
  tweens.To([] { return 0.0F; }, [](float) { throw std::runtime_error("no sprite"); }, 1.0F, 1.0F);
  Linear(p, 10.0F, 1.0F);
  Run(0.5F);
  // A second update would log a second error if the failed tween were still alive.
  Run(0.5F);
  // The log is shared by the whole program and the listener refers to a local vector, so both
  // settings are undone before the ASSERT below, which may leave the test early.
  Log::RemoveListener(listener);
  Log::SetQuiet(false);
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("no sprite"), std::string::npos);
  EXPECT_EQ(p.value, 10.0F);
  EXPECT_EQ(tweens.Count(), 0U);
}

// Adds a child under a parent that sits at (10, 0), so mixing up world and local positions shows
// in the numbers. The references are initialised in order of declaration, so scene must stay first
// and each object after the one it is taken from.
struct TransformTweenTest : TweenTest {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = parent.CreateChild("child");
  Transform& transform = child.transform();

  void SetUp() override { parent.transform().SetPosition({10.0F, 0.0F}); }
};

TEST_F(TransformTweenTest, BuildersTweenTheTransformAndTargetIt) {
  tweens.Move(transform, {12.0F, 4.0F}, 1.0F).SetEase(Ease::Linear);
  tweens.Scale(transform, 3.0F, 1.0F).SetEase(Ease::Linear);
  tweens.RotateLocal(transform, 90.0F, 1.0F).SetEase(Ease::Linear);
  Run(0.5F);
  EXPECT_FLOAT_EQ(transform.Position().x, 11.0F);  // from the world position (10, 0)
  EXPECT_FLOAT_EQ(transform.Position().y, 2.0F);
  EXPECT_FLOAT_EQ(transform.LocalScale().x, 2.0F);
  EXPECT_FLOAT_EQ(transform.LocalRotation(), 45.0F);
  EXPECT_TRUE(tweens.IsTweening(&transform));
  // All three builders use the transform as target without being told to.
  EXPECT_EQ(tweens.Kill(&transform, true), 3);
  // World (12, 4) less the parent's (10, 0).
  EXPECT_EQ(transform.LocalPosition(), (Vector2{2.0F, 4.0F}));
  EXPECT_EQ(transform.LocalScale(), (Vector2{3.0F, 3.0F}));
  EXPECT_EQ(transform.LocalRotation(), 90.0F);

  tweens.MoveLocal(transform, {-1.0F, 0.0F}, 0.5F);
  Run(0.5F);
  EXPECT_EQ(transform.LocalPosition(), (Vector2{-1.0F, 0.0F}));
}

TEST_F(TransformTweenTest, PathSpreadsTimeBySegmentLength) {
  transform.SetPosition({0.0F, 0.0F});
  // Lengths 1 and 3: half the time is one unit into the second segment.
  tweens.Path(transform, {{1.0F, 0.0F}, {1.0F, 3.0F}}, 2.0F).SetEase(Ease::Linear);
  Run(1.0F);
  EXPECT_NEAR(transform.Position().x, 1.0F, 1e-5F);
  EXPECT_NEAR(transform.Position().y, 1.0F, 1e-5F);
  // The path moves 2 units per second, so 1.25 s is 2.5 units: 1 along the first segment and 1.5
  // up the second.
  Run(0.25F);
  EXPECT_NEAR(transform.Position().y, 1.5F, 1e-5F);
  Run(1.0F);
  EXPECT_EQ(transform.Position(), (Vector2{1.0F, 3.0F}));
}

TEST_F(TransformTweenTest, RelativePathYoyosBackToItsStart) {
  transform.SetPosition({5.0F, 5.0F});
  // Relative waypoints are all offsets from the start, not from each other: the path runs (5, 5),
  // (7, 5), (7, 7).
  tweens.Path(transform, {{2.0F, 0.0F}, {2.0F, 2.0F}}, 1.0F)
      .SetEase(Ease::Linear)
      .SetRelative()
      .SetLoops(2, LoopType::Yoyo);
  Run(1.0F);
  // The turning point of the yoyo is hit exactly, without a jump to the start.
  EXPECT_EQ(transform.Position(), (Vector2{7.0F, 7.0F}));
  Run(0.25F);  // coming back: half way along the second segment
  EXPECT_NEAR(transform.Position().x, 7.0F, 1e-5F);
  EXPECT_NEAR(transform.Position().y, 6.0F, 1e-5F);
  Run(1.0F);
  EXPECT_EQ(transform.Position(), (Vector2{5.0F, 5.0F}));
}

TEST_F(TransformTweenTest, CurvedPathPassesThroughItsWaypoints) {
  transform.SetPosition({0.0F, 0.0F});
  tweens.Path(transform, {{1.0F, 1.0F}, {2.0F, 0.0F}}, 1.0F, PathType::CatmullRom).SetEase(Ease::Linear);
  Run(0.25F);
  // A quarter of the way along; x and y would be equal on the straight line.
  Vector2 quarter = transform.Position();
  // On the curve, not on the straight line from (0, 0) to (1, 1).
  EXPECT_GT(quarter.y - quarter.x, 0.02F);
  Run(0.25F);  // the path is symmetric, so half the length is the middle waypoint
  EXPECT_NEAR(transform.Position().x, 1.0F, 1e-3F);
  EXPECT_NEAR(transform.Position().y, 1.0F, 1e-3F);
  Run(0.5F);
  EXPECT_EQ(transform.Position(), (Vector2{2.0F, 0.0F}));
}

TEST(TweenSceneTest, SceneFramesAdvanceTweensOnGameTime) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  Transform& t = object.transform();
  scene.tweens().Move(t, {4.0F, 0.0F}, 1.0F).SetEase(Ease::Linear);
  Vector2 menu{0.0F, 0.0F};
  scene.tweens()
      .To([&] { return menu; }, [&](Vector2 v) { menu = v; }, Vector2{0.0F, 8.0F}, 1.0F)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  scene.RunFrame(0.25);
  EXPECT_FLOAT_EQ(t.Position().x, 1.0F);
  scene.time().timeScale = 0.0F;
  scene.RunFrame(0.25);
  EXPECT_FLOAT_EQ(t.Position().x, 1.0F) << "paused game time";
  EXPECT_FLOAT_EQ(menu.y, 4.0F) << "unscaled time goes on";
  scene.time().timeScale = 1.0F;
  // The paused frame did not count for the transform: 0.25 s before it and 0.75 s here make up its
  // full second.
  for (int i = 0; i < 3; ++i) scene.RunFrame(0.25);
  EXPECT_EQ(t.Position(), (Vector2{4.0F, 0.0F}));
  EXPECT_EQ(scene.tweens().Count(), 0U);
}

}  // namespace
}  // namespace engine
