#include "engine/audio/audio_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

using audio_test::LogTap;
using audio_test::Tone;
using ::testing::HasSubstr;

// Everything a game does with a source, on whatever device the source got.
void DriveEverything(AudioSource& source) {
  AudioClip tone = Tone(441.0F, 0.2F);
  source.SetClip(tone);
  source.SetLoop(true);
  source.SetVolume(0.7F);
  source.SetPitch(1.2F);
  source.Play();
  source.PlayOneShot(tone, 0.5F);
  source.Pause();
  source.UnPause();
  source.SetLoop(false);
  source.Stop();
  source.Play();
}

TEST(AudioDeviceTest, WithoutASoundDeviceEverythingRunsSilentAfterOneLogLine) {
  LogTap log;
  AudioDevice device("Sandcat test: no such output");
  EXPECT_FALSE(device.Available());
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_THAT(log.lines[0], HasSubstr("silent"));

  AudioSource source(device);
  DriveEverything(source);
  // In silence no time passes: a started clip stays started until it is stopped.
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0F);
  EXPECT_EQ(source.OneShotsPlaying(), 0);
  source.Pause();
  EXPECT_TRUE(source.IsPaused());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(device.SampleRate(), 0);
  EXPECT_EQ(log.lines.size(), 1U);
}

TEST(AudioDeviceTest, ASilentDeviceLogsNothing) {
  LogTap log;
  AudioDevice device{SilentOutput{}};
  AudioSource source(device);
  DriveEverything(source);
  EXPECT_FALSE(device.Available());
  EXPECT_TRUE(log.lines.empty());
}

TEST(AudioDeviceTest, TheDefaultOutputEitherOpensOrFallsBackQuietly) {
  // ./test selects OpenAL's null driver; a machine without that setting and without a sound
  // card takes the silent path. Neither may crash or say more than one line.
  LogTap log;
  AudioDevice device;
  EXPECT_LE(log.lines.size(), device.Available() ? 0U : 1U);
  EXPECT_EQ(device.Available(), !device.Name().empty());
  AudioSource source(device);
  DriveEverything(source);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioDeviceTest, CurrentIsSilentUntilSetAndAfterItsDeviceCloses) {
  EXPECT_FALSE(AudioDevice::Current().Available());
  auto device = std::make_unique<AudioDevice>(LoopbackOutput{});
  AudioDevice::SetCurrent(device.get());
  EXPECT_EQ(&AudioDevice::Current(), device.get());
  AudioSource source;  // finds the current device by itself
  source.SetClip(Tone(441.0F, 0.5F));
  source.Play();
  device->Render(2048);
  EXPECT_TRUE(source.IsPlaying());

  device.reset();
  EXPECT_FALSE(AudioDevice::Current().Available());
  EXPECT_FALSE(source.IsPlaying());
  AudioDevice::SetCurrent(nullptr);
}

TEST(AudioDeviceTest, OnlyALoopbackDeviceRenders) {
  AudioDevice loopback{LoopbackOutput{22050}};
  ASSERT_TRUE(loopback.IsLoopback());
  EXPECT_EQ(loopback.SampleRate(), 22050);
  EXPECT_EQ(loopback.Render(100).size(), 200U);
  AudioDevice silent{SilentOutput{}};
  EXPECT_THROW(silent.Render(100), std::logic_error);
}

}  // namespace
}  // namespace engine
