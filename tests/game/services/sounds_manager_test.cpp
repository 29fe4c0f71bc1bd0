/*
 * Tests how music fades and changes, how clips that come late are handled, and how volumes and
 * pitches are set. The fixture makes its audio device the current one, then puts a SoundsManager
 * into a scene with settings and clips and runs one frame. Tests ask it for music or effects, move
 * time on by running frames of a thirtieth of a second, and read the state of its sources.
 * Expected volumes follow from the time run so far, so the durations in a test belong together.
 */
#include "game/services/sounds_manager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "game/services/sound_button.h"

namespace game {
namespace {

namespace fs = std::filesystem;
constexpr double Frame = 1.0 / 30.0;

// 44100 equal samples at a rate of 44100 make one second of sound.
engine::AudioClip Tone(const std::string& name) {
  return engine::AudioClip::FromSamples(name, std::vector<float>(44100, 0.1F), 1, 44100);
}

struct SoundsManagerTest : ::testing::Test {
  // One folder per test and process: ctest runs the cases side by side.
  fs::path folder = fs::temp_directory_path() /
                    ("sandcat_sounds_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     "_" + std::to_string(::getpid()));
  engine::AudioDevice device{engine::SilentOutput{}};
  std::unique_ptr<engine::Settings> settings;
  engine::Scene scene;
  // Owned by the scene, so it must not be used after TearDown has cleared the scene.
  SoundsManager* sounds = nullptr;
  // Kept here as well, so that tests can compare the clip of a source with the one that was handed
  // in.
  SoundsManager::Clips clips;

  void SetUp() override {
    fs::remove_all(folder);
    // Set before Make creates the first manager, so that the device is there when its sources come
    // to life.
    engine::AudioDevice::SetCurrent(&device);
    settings = std::make_unique<engine::Settings>(folder.string());
    clips.titleScreen = Tone("title");
    clips.levelSelect = Tone("map");
    clips.game1 = Tone("level");
    clips.victory = Tone("victory");
    clips.sand = Tone("sand");
    clips.bomb = {Tone("b1"), Tone("b2")};
    sounds = &Make();
  }
  void TearDown() override {
    // The scene goes first, while the device is still current and the settings still exist, so
    // components can use both as they are destroyed.
    scene.Clear();
    engine::AudioDevice::SetCurrent(nullptr);
    fs::remove_all(folder);
  }
  // Settings and clips are given before the first frame runs. A test can call this again to get a
  // second manager, as after a restart.
  SoundsManager& Make() {
    auto& s = scene.CreateObject("Sounds").AddComponent<SoundsManager>();
    s.SetSettings(settings.get());
    s.SetClips(clips);
    scene.RunFrame(Frame);
    return s;
  }
  engine::AudioSource& Music() { return sounds->MusicSource(); }
  void Seconds(double s) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.6 seconds are 18 frames.
    for (int i = 0; i < static_cast<int>(s * 30.0 + 0.5); ++i) scene.RunFrame(Frame);
  }
};

TEST_F(SoundsManagerTest, TheSameLoopingMusicGoesOnUndisturbed) {
  sounds->PlayLevelSelectMusic();
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Music().Volume(), 1.0F);
  sounds->PlayLevelSelectMusic();
  Seconds(0.2);
  // A fade would show by now, since 0.2 seconds of a one-second fade-out take away about a fifth
  // of the volume.
  EXPECT_FLOAT_EQ(Music().Volume(), 1.0F) << "no fade";
  EXPECT_EQ(Music().Clip(), clips.levelSelect);
}

TEST_F(SoundsManagerTest, ChangingMusicFadesOutThenIn) {
  sounds->PlayLevelSelectMusic();
  Seconds(1.0);
  sounds->PlayTitleScreenMusic();
  Seconds(0.5);
  EXPECT_EQ(Music().Clip(), clips.levelSelect) << "still fading out";
  // Half of a one-second fade-out is over. One frame changes the volume by about 0.033, so the
  // tolerance covers being one frame off.
  EXPECT_NEAR(Music().Volume(), 0.5F, 0.05F);
  Seconds(0.55);
  EXPECT_EQ(Music().Clip(), clips.titleScreen);
  // 1.05 seconds have passed since the change: the fade-out took the first one, and the new clip
  // has had only about 0.05 seconds to rise.
  EXPECT_LT(Music().Volume(), 0.2F) << "fading in from silence";
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Music().Volume(), 1.0F);
  EXPECT_TRUE(Music().Loop());
}

TEST_F(SoundsManagerTest, MusicAfterAFadeOutStartsAtOnceFromSilence) {
  sounds->PlayGameMusic();
  Seconds(1.0);
  sounds->FadeOutMusic(0.5F);
  Seconds(0.6);
  EXPECT_TRUE(Music().IsPaused());
  sounds->PlayVictoryMusic();
  Seconds(0.1);
  // Only 0.1 seconds have passed. With a fade-out first, the old clip would still be set here.
  EXPECT_EQ(Music().Clip(), clips.victory) << "no fade-out first";
  EXPECT_FALSE(Music().Loop());
  // The same looping music after a fade-out comes back too, rather than staying silent.
  sounds->FadeOutMusic(0.2F);
  Seconds(0.3);
  sounds->PlayGameMusic();
  sounds->FadeOutMusic(0.1F);
  Seconds(0.2);
  sounds->PlayGameMusic();
  // Long enough for the whole one-second fade-in, so full volume can be expected.
  Seconds(1.1);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_FLOAT_EQ(Music().Volume(), 1.0F);
}

// Clips decoded beside the first frames arrive after the screens have asked for their music.
TEST_F(SoundsManagerTest, ClipsArrivingLateStartTheMusicAskedForMeanwhile) {
  struct Case {
    const char* name;
    void (*ask)(SoundsManager&);
    // Names a field of Clips, so the expected clip is read from the fixture's own set with
    // clips.*expected. Null means that nothing may play.
    engine::AudioClip SoundsManager::Clips::*expected;
  };
  // Of two requests the later one counts, and a fade-out cancels the request before it.
  const Case cases[] = {
      {"title", [](SoundsManager& s) { s.PlayTitleScreenMusic(); }, &SoundsManager::Clips::titleScreen},
      {"title then map", [](SoundsManager& s) { s.PlayTitleScreenMusic(); s.PlayLevelSelectMusic(); },
       &SoundsManager::Clips::levelSelect},
      {"level faded out", [](SoundsManager& s) { s.PlayGameMusic(); s.FadeOutMusic(0.1F); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built by hand and not with Make, because Make hands over the clips at once.
    auto& late = scene.CreateObject(std::string("Late ") + c.name).AddComponent<SoundsManager>();
    late.SetSettings(settings.get());
    scene.RunFrame(Frame);
    c.ask(late);
    Seconds(0.5);
    EXPECT_FALSE(late.MusicSource().IsPlaying()) << "nothing to play yet";
    late.SetClips(clips);
    Seconds(1.2);
    if (c.expected == nullptr) {
      EXPECT_FALSE(late.MusicSource().IsPlaying());
      continue;
    }
    EXPECT_TRUE(late.MusicSource().IsPlaying());
    EXPECT_EQ(late.MusicSource().Clip(), clips.*c.expected);
    EXPECT_FLOAT_EQ(late.MusicSource().Volume(), 1.0F) << "faded in";
  }
}

TEST_F(SoundsManagerTest, VolumesAreKeptAsChosenAcrossARestart) {
  sounds->SetMusicVolume(0.4F);
  sounds->SetSoundVolume(0.6F);
  EXPECT_FLOAT_EQ(Music().Volume(), 0.4F);
  EXPECT_FLOAT_EQ(sounds->OneShotSource().Volume(), 0.6F);
  // The sound volume has to reach both effect sources, the one-shot source and the sand source.
  EXPECT_FLOAT_EQ(sounds->SandSource().Volume(), 0.6F);
  scene.SendApplicationPause(true);  // the game saves when it goes to the background
  settings = std::make_unique<engine::Settings>(folder.string());
  SoundsManager& again = Make();
  EXPECT_FLOAT_EQ(again.MusicVolume(), 0.4F);
  EXPECT_FLOAT_EQ(again.SoundVolume(), 0.6F);
}

TEST_F(SoundsManagerTest, EffectsPickTheirPitchFromTheirRange) {
  struct Case {
    void (SoundsManager::*play)();
    float min, max;
  };
  const std::vector<Case> cases{{&SoundsManager::PlayButtonPositive, 0.75F, 1.25F},
                                {&SoundsManager::PlayButtonLight, 0.75F, 1.0F},
                                {&SoundsManager::PlayBomb, 0.5F, 1.0F},
                                {&SoundsManager::PlayStar, 0.75F, 1.0F}};
  SoundsManager& manager = *sounds;
  for (const Case& c : cases) {
    // Both start outside all the ranges, so the first pitch replaces them.
    float low = 10.0F, high = 0.0F;
    for (int i = 0; i < 200; ++i) {
      (manager.*c.play)();
      float p = manager.OneShotSource().Pitch();
      low = std::min(low, p);
      high = std::max(high, p);
    }
    EXPECT_GE(low, c.min);
    EXPECT_LE(high, c.max);
    // If pitches are spread evenly over a range 0.5 wide, 200 draws all miss its lowest tenth with
    // a chance of 0.9 to the power of 200, less than one in a billion.
    EXPECT_LT(low, c.min + 0.05F) << "the range is used, not a point in it";
    EXPECT_GT(high, c.max - 0.05F);
  }
}

TEST_F(SoundsManagerTest, TheSandLoopEndsAfterItsPass) {
  sounds->StartSand(GrainType::Normal);
  EXPECT_TRUE(sounds->SandPlaying());
  EXPECT_TRUE(sounds->SandSource().Loop());
  sounds->StopSand();
  EXPECT_FALSE(sounds->SandSource().Loop()) << "only the loop flag goes: the pass plays out";
  // The clip stays on the source after the stop, as the pass still needs it.
  EXPECT_EQ(sounds->SandSource().Clip(), clips.sand);
}

TEST_F(SoundsManagerTest, SoundButtonClicksEvenWhenTheButtonDoesNothing) {
  auto object = std::make_unique<engine::GameObject>("button");
  auto& button = object->AddComponent<engine::ui::Button>();
  auto& sound = object->AddComponent<SoundButton>(false);
  engine::Container container;
  container.BindInstance(*sounds);
  // The same object is bound a second time under its GameSounds interface, so it can be asked for
  // by either type.
  container.BindInstance<GameSounds>(*sounds);
  container.Inject(static_cast<engine::Injectable&>(sound));
  scene.Add(std::move(object));
  // Far outside the expected range, so a pitch within it can only come from the click and not from
  // an earlier value.
  sounds->OneShotSource().SetPitch(3.0F);
  // The test adds no handler of its own to the button, so the sound must come from the component
  // beside it.
  button.OnClick.Raise();
  float p = sounds->OneShotSource().Pitch();
  EXPECT_GE(p, 0.75F);
  EXPECT_LE(p, 1.25F);
}

}  // namespace
}  // namespace game
