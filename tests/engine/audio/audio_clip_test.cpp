/*
 * Exercises both ways of making a clip: decoding an Ogg Vorbis file and converting float samples.
 * The good files are generated fixtures, which must exist before the tests run. Their decoded
 * shape and channel order are checked directly, and the bytes of one are also cut short in a
 * scratch folder to provoke load errors. The remaining tests cover the conversion to 16-bit
 * samples and what makes two clips equal.
 */
#include "engine/audio/audio_clip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

std::string Fixture(const std::string& name) { return std::string(SANDCAT_GENERATED_DIR) + "/test_sounds/" + name; }

// A file that cannot be opened gives an empty string, not an error, so callers that need content
// check the size.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A frame is one sample for each channel, so the length in seconds is frames / rate: 33075 / 22050
// = 1.5 s for the stereo fixture.
struct ClipShape {
  const char* file;
  int channels;
  int rate;
  size_t frames;
};

class GeneratedClipTest : public ::testing::TestWithParam<ClipShape> {};

TEST_P(GeneratedClipTest, DecodesWithItsShape) {
  const ClipShape& shape = GetParam();
  AudioClip clip = AudioClip::Load(Fixture(shape.file));
  EXPECT_EQ(clip.Channels(), shape.channels);
  EXPECT_EQ(clip.SampleRate(), shape.rate);
  EXPECT_EQ(clip.Frames(), shape.frames);
  // Samples counts the channels separately: 33075 stereo frames make 66150 samples.
  EXPECT_EQ(clip.Samples().size(), shape.frames * shape.channels);
  EXPECT_NEAR(clip.Length(), static_cast<double>(shape.frames) / shape.rate, 1e-6);
  EXPECT_EQ(clip.Name(), fs::path(shape.file).stem().string());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GeneratedClipTest,
                         ::testing::Values(ClipShape{"stereo_tone.ogg", 2, 22050, 33075},
                                           ClipShape{"mono_blip.ogg", 1, 44100, 11025}));

TEST(AudioClipTest, StereoFramesKeepLeftAndRightApart) {
  // The fixture's tone is panned hard left: a mix-up of interleaving would spread it over both.
  AudioClip clip = AudioClip::Load(Fixture("stereo_tone.ogg"));
  double left = 0.0;
  double right = 0.0;
  const auto& s = clip.Samples();
  // Samples alternate left and right, so each step of two reads one frame and adds its squares to
  // the two energies.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    left += static_cast<double>(s[i]) * s[i];
    right += static_cast<double>(s[i + 1]) * s[i + 1];
  }
  // A ratio is used because lossy Vorbis coding can leave a trace in the silent channel; 1000 in
  // energy is 30 dB. The strict comparison also fails if both channels are silent.
  EXPECT_GT(left, 1000.0 * right);
}

// A scratch folder per test for broken files.
class AudioClipLoadErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("sandcat-clip-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // "no error" contains neither the path nor the problem, so a broken file that loads fails the
  // matcher. An exception of another type is not caught here and fails the test.
  static std::string LoadError(const std::string& path) {
    try {
      AudioClip::Load(path);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no error";
  }

  fs::path folder;
};

TEST_F(AudioClipLoadErrorTest, NamesTheFileAndTheProblem) {
  std::string good = ReadBytes(Fixture("mono_blip.ogg"));
  // Without this check an unreadable fixture would leave the cut files below empty, and they would
  // no longer test a torn stream.
  ASSERT_GT(good.size(), 200U);
  struct Case {
    std::string path;
    std::string problem;
  };
  // The broken files are written while this list is built. For the last one, rfind finds the start
  // of the final Ogg page; its fixed header takes 27 bytes, so keeping 30 leaves almost nothing
  // after it.
  std::vector<Case> cases{
      {(folder / "missing.ogg").string(), "cannot open"},
      {Write("text.ogg", "this is not audio at all, just some words"), "not an Ogg Vorbis file"},
      {Write("empty.ogg", ""), "not an Ogg Vorbis file"},
      // Cut inside the headers: the stream can be recognised but not set up.
      {Write("torn.ogg", good.substr(0, 100)), "Vorbis"},
      // Headers whole, the only audio page cut: a clip of nothing would play as silence.
      {Write("cut.ogg", good.substr(0, good.rfind("OggS") + 30)), "holds no audio"},
  };
  for (const auto& c : cases) EXPECT_THAT(LoadError(c.path), AllOf(HasSubstr(c.path), HasSubstr(c.problem)));
}

TEST(AudioClipTest, FromSamplesClampsAndRejectsBadShapes) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  // Values are clamped to -1..1, scaled by 32767 and rounded: 0.5 gives 16383.5, stored as 16384,
  // and -2 gives -32767. NaN becomes 0. Four samples in two channels make two frames.
  AudioClip clip = AudioClip::FromSamples("made", {0.5F, -2.0F, 2.0F, nan}, 2, 8000);
  EXPECT_EQ(clip.Frames(), 2U);
  EXPECT_EQ(clip.Samples(), (std::vector<int16_t>{16384, -32767, 32767, 0}));
  EXPECT_THROW(AudioClip::FromSamples("x", {0.1F}, 3, 8000), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromSamples("x", {0.1F}, 1, 0), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromSamples("x", {0.1F}, 2, 8000), std::invalid_argument);  // half a frame
}

TEST(AudioClipTest, CopiesAreTheSameClipAndLoadsAreNot) {
  AudioClip a = AudioClip::Load(Fixture("mono_blip.ogg"));
  AudioClip copy = a;
  AudioClip again = AudioClip::Load(Fixture("mono_blip.ogg"));
  EXPECT_EQ(a, copy);
  // Equality means being the same clip, not holding the same samples: two loads of one file are
  // different clips.
  EXPECT_FALSE(a == again);
  EXPECT_FALSE(AudioClip().Valid());
  EXPECT_EQ(AudioClip().Length(), 0.0F);
}

}  // namespace
}  // namespace engine
