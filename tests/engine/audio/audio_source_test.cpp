// AudioSource on a loopback device: what it plays is mixed into memory and measured.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

using audio_test::Frequency;
using audio_test::Peak;
using audio_test::Rms;
using audio_test::SoundingFrames;
using audio_test::Tone;

constexpr int kRate = 44100;

// The cast drops any fraction of a frame. Half a second is 22050 frames.
int Frames(double seconds) { return static_cast<int>(seconds * kRate); }

class AudioSourceTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test measures a device that
  // did not open.
  void SetUp() override { ASSERT_TRUE(device.Available()) << "the loopback device did not open"; }

  // Rendering is also the clock of these tests: the loopback device moves on only by the frames
  // asked of it. Calls that ignore the result just let that much sound time pass.
  std::vector<float> Render(double seconds) { return device.Render(Frames(seconds)); }

  // The source plays on the fixture's device and is destroyed at the end of the test body, before
  // that device.
  std::unique_ptr<AudioSource> SourceWith(const AudioClip& clip) {
    auto source = std::make_unique<AudioSource>(device);
    source->SetClip(clip);
    return source;
  }

  AudioDevice device{LoopbackOutput{kRate}};
};

TEST_F(AudioSourceTest, VolumeScalesWhatIsHeard) {
  AudioClip tone = Tone(441.0F, 1.0F);
  auto full = SourceWith(tone);
  full->Play();
  double fullRms = Rms(Render(0.3), Frames(0.05));
  // Both sources mix into one output, so the first is stopped and a little time rendered before
  // the second is measured. Otherwise its sound could be counted in the half-volume level.
  full->Stop();
  Render(0.05);

  auto half = SourceWith(tone);
  half->SetVolume(0.5F);
  half->Play();
  double halfRms = Rms(Render(0.3), Frames(0.05));
  // Only the ratio of the two levels matters below; this check makes sure it is not taken between
  // two near silences.
  EXPECT_GT(fullRms, 0.1);
  EXPECT_NEAR(halfRms / fullRms, 0.5, 0.02);
}

TEST_F(AudioSourceTest, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
  auto source = SourceWith(Tone(441.0F, 0.5F));
  source->SetPitch(2.0F);
  source->Play();
  // At pitch 2 the 0.5 s tone lasts 0.25 s, so it is still playing after this 0.2 s and ends 0.05
  // s into the next render. Its 441 Hz is heard as 882 Hz.
  std::vector<float> early = Render(0.2);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(Frequency(early, kRate), 882.0, 15.0);
  std::vector<float> rest = Render(0.2);
  EXPECT_FALSE(source->IsPlaying());
  // The first render counts in full because the source was still playing at its end; the second
  // adds only its sounding frames, for 0.2 + 0.05 = 0.25 s.
  double heard = static_cast<double>(Frames(0.2) + SoundingFrames(rest)) / kRate;
  EXPECT_NEAR(heard, 0.25, 0.01);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopGoesBackToTheStart) {
  auto source = SourceWith(Tone(441.0F, 2.0F));
  source->Play();
  Render(0.3);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.3, 0.03);

  source->Pause();
  EXPECT_TRUE(source->IsPaused());
  EXPECT_FALSE(source->IsPlaying());
  float paused = source->Time();
  // The device runs on for 0.3 s while the source is paused, yet the source's own time must not
  // move.
  std::vector<float> silence = Render(0.3);
  EXPECT_LT(Rms(silence, Frames(0.02)), 1e-4);
  EXPECT_FLOAT_EQ(source->Time(), paused);

  source->UnPause();
  Render(0.2);
  EXPECT_TRUE(source->IsPlaying());
  // The paused stretch is not counted: the place is about 0.3 + 0.2 = 0.5 s, although 0.8 s have
  // been rendered.
  EXPECT_NEAR(source->Time(), paused + 0.2, 0.03);

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->IsPaused());
  EXPECT_EQ(source->Time(), 0.0F);
  source->UnPause();  // only a paused source resumes
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayStartsOverFromAnyState) {
  auto source = SourceWith(Tone(441.0F, 2.0F));
  source->Play();
  Render(0.5);
  source->Pause();
  // Play on a paused source starts over instead of resuming, so the time after the next render is
  // near 0.1 s and not 0.6 s.
  source->Play();
  Render(0.1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.1, 0.03);
  // Play on a playing source rewinds as well, and the new place is reported at once, without a
  // render in between.
  source->Play();
  EXPECT_LT(source->Time(), 0.03);
}

TEST_F(AudioSourceTest, ClipWithoutLoopEndsByItself) {
  auto source = SourceWith(Tone(441.0F, 0.2F));
  source->Play();
  std::vector<float> out = Render(0.4);
  EXPECT_FALSE(source->IsPlaying());
  // A clip that ran out reports time 0, not its length of 0.2 s.
  EXPECT_EQ(source->Time(), 0.0F);
  EXPECT_NEAR(static_cast<double>(SoundingFrames(out)) / kRate, 0.2, 0.01);
}

TEST_F(AudioSourceTest, LoopRepeatsUntilClearedThenFinishesThePass) {
  auto source = SourceWith(Tone(441.0F, 0.1F));
  source->SetLoop(true);
  source->Play();
  // With passes of 0.1 s, 0.35 s covers three whole passes and half of the fourth.
  std::vector<float> looping = Render(0.35);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GT(Rms(looping, Frames(0.25)), 0.1);  // sounding in its fourth pass

  // About 0.05 s of the fourth pass is left when the loop is cleared. The tail may therefore sound
  // for 0.05 s, with 0.01 s of slack, but not for another full pass.
  source->SetLoop(false);
  EXPECT_TRUE(source->IsPlaying());  // plays on to the end of this pass
  std::vector<float> tail = Render(0.2);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_LE(SoundingFrames(tail), static_cast<size_t>(Frames(0.06)));
}

TEST_F(AudioSourceTest, OneShotsStartedTogetherAddUp) {
  AudioClip blip = Tone(441.0F, 0.3F, 0.2F);
  auto single = std::make_unique<AudioSource>(device);
  single->PlayOneShot(blip);
  double one = Peak(Render(0.1));
  // Together with the 0.1 s above this outlasts the 0.3 s blip, so the single shot is over before
  // the three begin.
  Render(0.3);

  auto shots = std::make_unique<AudioSource>(device);
  // No render comes between the starts, so the three shots enter the same mix.
  for (int i = 0; i < 3; ++i) shots->PlayOneShot(blip);
  EXPECT_EQ(shots->OneShotsPlaying(), 3);
  // Copies started in the same mix line up sample for sample: three times the level of one.
  EXPECT_NEAR(Peak(Render(0.1)) / one, 3.0, 0.1);
  Render(0.3);
  EXPECT_EQ(shots->OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, OneShotsDoNotInterruptTheClip) {
  AudioClip music = Tone(220.0F, 1.0F);
  auto source = SourceWith(music);
  source->Play();
  Render(0.1);
  source->PlayOneShot(Tone(880.0F, 0.1F));
  Render(0.2);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), music);
  // The clip's time is 0.1 + 0.2 = 0.3 s: the one-shot neither replaces the clip nor moves its
  // place.
  EXPECT_NEAR(source->Time(), 0.3, 0.03);
}

TEST_F(AudioSourceTest, TheOldestOneShotMakesWayWhenAllVoicesAreBusy) {
  auto source = std::make_unique<AudioSource>(device);
  AudioClip blip = Tone(441.0F, 1.0F);
  // Nothing is rendered between the starts, so no shot can finish by itself. The last three starts
  // find every voice busy, and the count must stay at the limit.
  for (int i = 0; i < AudioSource::MaxOneShots + 3; ++i) source->PlayOneShot(blip);
  EXPECT_EQ(source->OneShotsPlaying(), AudioSource::MaxOneShots);
}

// At pitch 2 the 1 s shot lasts 0.5 s, and the renders add up to 0.4 s, so it is still sounding
// when measured the second time. The later SetPitch leaves it at 2 x 441 = 882 Hz, while the later
// SetVolume halves its level.
TEST_F(AudioSourceTest, VolumeAppliesToOneShotsWhilePitchIsTakenAtTheStart) {
  auto source = std::make_unique<AudioSource>(device);
  source->SetPitch(2.0F);
  source->PlayOneShot(Tone(441.0F, 1.0F), 0.5F);
  std::vector<float> before = Render(0.2);
  source->SetVolume(0.5F);
  source->SetPitch(1.0F);
  Render(0.05);  // gain changes glide over a few milliseconds
  std::vector<float> after = Render(0.15);
  EXPECT_NEAR(Rms(after) / Rms(before, Frames(0.05)), 0.5, 0.03);
  EXPECT_NEAR(Frequency(after, kRate), 882.0, 20.0);
}

TEST_F(AudioSourceTest, AnotherClipStopsThePlayingOneAndTheSameClipChangesNothing) {
  AudioClip first = Tone(441.0F, 1.0F);
  auto source = SourceWith(first);
  source->Play();
  Render(0.1);
  // Setting an equal clip is no change, so playback goes on. The clip set next is a different one
  // and stops it.
  source->SetClip(first);
  EXPECT_TRUE(source->IsPlaying());
  source->SetClip(Tone(220.0F, 1.0F));
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip(AudioClip());
  source->Play();  // no clip: nothing to play
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSourceSettingsTest, VolumeAndPitchStayInRange) {
  AudioDevice silent{SilentOutput{}};
  AudioSource source(silent);
  float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float given;
    float volume;
    float pitch;
  };
  // Each row follows the last: NaN keeps what was there.
  const Case cases[] = {{0.3F, 0.3F, 0.3F}, {-1.0F, 0.0F, AudioSource::MinPitch}, {nan, 0.0F, AudioSource::MinPitch},
                        {1.5F, 1.0F, 1.5F}, {9.0F, 1.0F, AudioSource::MaxPitch},  {nan, 1.0F, AudioSource::MaxPitch}};
  // One number goes to both setters, which have different limits: 1.5 becomes volume 1 but stays
  // pitch 1.5. The source is kept from row to row, so the order of the rows matters to the NaN
  // ones.
  for (const auto& c : cases) {
    source.SetVolume(c.given);
    source.SetPitch(c.given);
    EXPECT_FLOAT_EQ(source.Volume(), c.volume) << "given " << c.given;
    EXPECT_FLOAT_EQ(source.Pitch(), c.pitch) << "given " << c.given;
  }
}

TEST_F(AudioSourceTest, DeactivatingItsObjectStopsTheSource) {
  Scene scene;
  GameObject& object = scene.CreateObject("Sounds");
  // The component is given the fixture's device explicitly, so the renders below advance it.
  // Deactivating its object must end both the clip and the one-shots.
  AudioSource& source = object.AddComponent<AudioSource>(device);
  source.SetClip(Tone(441.0F, 1.0F));
  source.Play();
  source.PlayOneShot(Tone(880.0F, 1.0F));
  Render(0.05);
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.OneShotsPlaying(), 0);
}

TEST(AudioSourceDeviceTest, SourcesOutliveTheirDeviceSafely) {
  // The device is held by pointer so that the test can destroy it while the source and the clip
  // still exist.
  auto device = std::make_unique<AudioDevice>(LoopbackOutput{kRate});
  AudioClip tone = Tone(441.0F, 1.0F);
  AudioSource source(*device);
  source.SetClip(tone);
  source.Play();
  source.PlayOneShot(tone);
  device->Render(Frames(0.05));
  device.reset();
  EXPECT_FALSE(source.IsPlaying());
  // With the device gone, each of these calls must still return normally, and the time must read 0
  // after Stop.
  source.SetVolume(0.5F);
  source.Play();
  source.PlayOneShot(tone);
  source.Pause();
  source.Stop();
  EXPECT_EQ(source.Time(), 0.0F);
}

TEST(AudioSourceDeviceTest, ClipsFreedWhileTheDeviceLivesReleaseTheirBuffers) {
  // Each clip plays and is dropped; were buffers kept or freed while attached, OpenAL would
  // refuse new ones or leave sources playing freed memory.
  AudioDevice device{LoopbackOutput{kRate}};
  AudioSource source(device);
  // A tone of 0.05 s is 2205 frames and each round renders 256, so the clip is still in mid-play
  // when the next one replaces it. A one-shot would need about nine rounds to finish, so several
  // overlap.
  for (int i = 0; i < 50; ++i) {
    source.SetClip(Tone(300.0F + i, 0.05F));
    source.Play();
    source.PlayOneShot(Tone(600.0F + i, 0.05F));
    device.Render(256);
  }
  source.SetClip(AudioClip());
  source.Stop();
  // After 100 short clips have come and gone, a new one must still get a buffer and be heard.
  source.SetClip(Tone(441.0F, 0.5F));
  source.Play();
  EXPECT_GT(Rms(device.Render(Frames(0.1)), Frames(0.02)), 0.1);
}

}  // namespace
}  // namespace engine
