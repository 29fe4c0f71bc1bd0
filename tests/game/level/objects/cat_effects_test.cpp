/*
 * Feeds made-up collisions straight into the cat's hit handler and watches three results: the
 * number of one-shot sounds playing, whether the angry face is active, and the time of the last
 * sound. No physics runs, so a hit's speed is exactly what the test passes in, and time moves only
 * through scene.RunFrame. A hit must be fast enough and far enough in time from the last one that
 * counted.
 */
#include "game/level/objects/cat_effects.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collision2d.h"
#include "game/level/objects/cat_face.h"
#include "game/services/sounds_manager.h"

namespace game {
namespace {

// The using declaration makes the collision handler public, so the tests can call it directly.
class EffectsProbe : public CatEffects {
 public:
  using CatEffects::OnCollisionEnter2D;
};

struct CatEffectsTest : ::testing::Test {
  engine::AudioDevice device{engine::LoopbackOutput{44100}};  // time passes only when rendered
  engine::Scene scene;
  SoundsManager* sounds = nullptr;
  EffectsProbe* effects = nullptr;
  engine::GameObject* angry = nullptr;

  void SetUp() override {
    engine::AudioDevice::SetCurrent(&device);
    sounds = &scene.CreateObject("Sounds").AddComponent<SoundsManager>();
    SoundsManager::Clips clips;
    // One second of mono sound. As nothing renders the device, a started clip never ends, and
    // Plays() adds up all hits since the last Stop().
    clips.hit = engine::AudioClip::FromSamples("hit", std::vector<float>(44100, 0.1F), 1, 44100);
    sounds->SetClips(clips);
    engine::GameObject& cat = scene.CreateObject("Cat");
    engine::GameObject& normal = cat.CreateChild("normal");
    angry = &cat.CreateChild("angry");
    angry->SetActive(false);
    auto& face = cat.AddComponent<CatFace>();
    // The order matters: the second entry is the face shown after a hit.
    face.SetFaces({&normal, angry});
    effects = &cat.AddComponent<EffectsProbe>();
    effects->SetCatFace(&face);
    effects->SetSoundsManager(sounds);
    // Past the first 0.1 s, which counts as just after a hit at time 0.
    for (int i = 0; i < 4; ++i) scene.RunFrame(0.25);
  }
  void TearDown() override {
    // The scene goes first, while the audio device is still the current one.
    scene.Clear();
    engine::AudioDevice::SetCurrent(nullptr);
  }
  void Hit(engine::Vector2 relativeVelocity) {
    engine::Collision2D collision;
    collision.relativeVelocity = relativeVelocity;
    effects->OnCollisionEnter2D(collision);
  }
  int Plays() const { return sounds->OneShotSource().OneShotsPlaying(); }
};

TEST_F(CatEffectsTest, OnlyHitsFasterThanThreeReact) {
  struct Case {
    engine::Vector2 velocity;
    bool reacts;
  };
  // The limit is on the length of the velocity and is exclusive: exactly 3 does nothing in either
  // direction, while (2.2, 2.2) has length 3.11 and reacts although neither part reaches 3.
  for (const Case& c : {Case{{0.0F, 2.9F}, false}, Case{{3.0F, 0.0F}, false}, Case{{0.0F, -3.0F}, false},
                        Case{{0.0F, -3.01F}, true}, Case{{2.2F, 2.2F}, true}}) {
    SCOPED_TRACE(::testing::Message() << c.velocity.x << ", " << c.velocity.y);
    // Clears what the previous case left behind. The quarter second then puts the next hit beyond
    // the 0.1 s gap and gives it a new time stamp.
    sounds->OneShotSource().Stop();
    angry->SetActive(false);
    scene.RunFrame(0.25);
    double before = effects->LastTimeSoundPlayed();
    Hit(c.velocity);
    EXPECT_EQ(Plays(), c.reacts ? 1 : 0);
    EXPECT_EQ(angry->ActiveSelf(), c.reacts);
    EXPECT_EQ(effects->LastTimeSoundPlayed() != before, c.reacts);
  }
}

TEST_F(CatEffectsTest, HitsCloserThanATenthOfASecondReactOnce) {
  Hit({0.0F, -5.0F});
  scene.RunFrame(0.05);
  Hit({0.0F, -5.0F});
  EXPECT_EQ(Plays(), 1);
  scene.RunFrame(0.06);
  // This is only 0.06 s after the second hit, so it plays only if the ignored hit did not restart
  // the gap.
  Hit({0.0F, -5.0F});
  EXPECT_EQ(Plays(), 2) << "0.11 s after the first";
}

// Had the weak knock been counted, the strong one 0.05 s later would fall inside the gap and stay
// silent.
TEST_F(CatEffectsTest, WeakKnocksLeaveTheClockAlone) {
  Hit({0.0F, -1.0F});
  scene.RunFrame(0.05);
  Hit({0.0F, -5.0F});
  EXPECT_EQ(Plays(), 1);
}

TEST_F(CatEffectsTest, TheAngryFaceLastsHalfASecond) {
  Hit({4.0F, 0.0F});
  ASSERT_TRUE(angry->ActiveSelf());
  scene.RunFrame(0.25);
  EXPECT_TRUE(angry->ActiveSelf());
  scene.RunFrame(0.25);
  EXPECT_FALSE(angry->ActiveSelf());
}

TEST_F(CatEffectsTest, WithoutSoundsTheCatStillReacts) {
  effects->SetSoundsManager(nullptr);
  Hit({0.0F, -5.0F});
  EXPECT_TRUE(angry->ActiveSelf());
}

}  // namespace
}  // namespace game
