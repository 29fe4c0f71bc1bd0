// The game's sounds and music as the build renders them: every clip decodes, none clips, loops
// meet themselves without a click, and loudness is even, so no recipe change slips through
// sounding broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

enum class Kind { Effect, Loop, Music, Jingle };

struct Expected {
  const char* name;
  Kind kind;
  int channels;
  float minSeconds;
  float maxSeconds;
};

const Expected kClips[] = {
    {"teleport", Kind::Effect, 1, 0.05F, 1.5F},
    {"bomb_1", Kind::Effect, 1, 0.05F, 1.5F},
    {"bomb_2", Kind::Effect, 1, 0.05F, 1.5F},
    {"bomb_3", Kind::Effect, 1, 0.05F, 1.5F},
    {"button_positive", Kind::Effect, 1, 0.05F, 1.5F},
    {"button_negative", Kind::Effect, 1, 0.05F, 1.5F},
    {"button_light", Kind::Effect, 1, 0.05F, 1.5F},
    {"star", Kind::Effect, 1, 0.05F, 1.5F},
    {"hit", Kind::Effect, 1, 0.05F, 1.5F},
    {"sand_loop", Kind::Loop, 1, 0.5F, 1.5F},
    {"music_title", Kind::Music, 2, 30.0F, 60.0F},
    {"music_map", Kind::Music, 2, 30.0F, 60.0F},
    {"music_level", Kind::Music, 2, 30.0F, 60.0F},
    {"victory", Kind::Jingle, 2, 1.5F, 5.0F},
};

AudioClip LoadClip(const std::string& name) {
  return AudioClip::Load(std::string(SANDCAT_GENERATED_DIR) + "/sounds/" + name + ".ogg");
}

// Picks one channel out of the interleaved samples by starting at its index and stepping by the
// channel count. Dividing by 32768 brings a stored 16384 to 0.5, the scale on which the peak,
// offset and tail limits below are written.
std::vector<double> Channel(const AudioClip& clip, int channel) {
  std::vector<double> out;
  const auto& s = clip.Samples();
  for (size_t i = channel; i < s.size(); i += clip.Channels()) out.push_back(s[i] / 32768.0);
  return out;
}

// The tiny floor keeps the logarithm finite, so zero power reads as -240 dB instead of minus
// infinity. A power of 0.1 gives -10 dB.
double Db(double power) { return 10.0 * std::log10(std::max(power, 1e-24)); }

// A biquad, for the loudness weighting below.
struct Biquad {
  // z1 and z2 carry the filter's memory from one sample to the next, so a filter belongs to a
  // single channel and must see its samples in order.
  double b0, b1, b2, a1, a2, z1 = 0.0, z2 = 0.0;
  double Process(double x) {
    double y = b0 * x + z1;
    // z1 takes the old z2, so it has to be updated before z2 is overwritten.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The cookbook high shelf and high-pass, normalised by a0.
Biquad HighShelf(double hz, double gainDb, double rate) {
  // The divisor is 40 because the shelf reaches a squared at the top of the spectrum: 4 dB gives a
  // = 1.259, and 1.259 squared is 1.585, which is 4 dB in amplitude.
  double a = std::pow(10.0, gainDb / 40.0), w = 2.0 * std::numbers::pi * hz / rate, c = std::cos(w);
  double root = 2.0 * std::sqrt(a) * std::sin(w) / (2.0 * 0.707);
  double a0 = (a + 1.0) - (a - 1.0) * c + root;
  return {a * ((a + 1.0) + (a - 1.0) * c + root) / a0, -2.0 * a * ((a - 1.0) + (a + 1.0) * c) / a0,
          a * ((a + 1.0) + (a - 1.0) * c - root) / a0, 2.0 * ((a - 1.0) - (a + 1.0) * c) / a0,
          ((a + 1.0) - (a - 1.0) * c - root) / a0};
}
Biquad HighPass(double hz, double q, double rate) {
  double w = 2.0 * std::numbers::pi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
  // The three feed-forward terms add up to zero, so a constant offset is removed completely.
  return {(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

// ITU-R BS.1770's weighting (a treble lift, a rumble cut), then the mean power of the 50 ms
// windows no more than 10 dB under the average: loudness as meters judge it.
double Loudness(const AudioClip& clip) {
  std::vector<double> power;
  // A twentieth of a second: 2205 frames at 44.1 kHz.
  size_t window = clip.SampleRate() / 20;
  std::vector<std::vector<double>> weighted;
  for (int c = 0; c < clip.Channels(); ++c) {
    // New filters for each channel, so no memory leaks from the left channel into the right.
    Biquad shelf = HighShelf(1681.0, 4.0, clip.SampleRate());
    Biquad rumble = HighPass(38.0, 0.5, clip.SampleRate());
    std::vector<double> samples = Channel(clip, c);
    for (double& x : samples) x = rumble.Process(shelf.Process(x));
    weighted.push_back(std::move(samples));
  }
  for (size_t start = 0; start < clip.Frames(); start += window) {
    // The last window may be shorter. It is divided by its own length below, so a partial window
    // isn't mistaken for a quiet one.
    size_t end = std::min(clip.Frames(), start + window);
    double sum = 0.0;
    for (const auto& samples : weighted)
      for (size_t i = start; i < end; ++i) sum += samples[i] * samples[i];
    // Power is averaged over the channels, not summed, so a stereo clip with the same signal on
    // both sides measures the same as its mono version.
    power.push_back(sum / static_cast<double>((end - start) * weighted.size()));
  }
  auto gatedMean = [&](double floor) {
    double sum = 0.0;
    int count = 0;
    for (double p : power)
      if (p > floor) sum += p, ++count;
    // With no window above the floor the result is 0, which avoids a division by zero and ends up
    // as -240 dB.
    return count > 0 ? sum / count : 0.0;
  };
  // The first pass drops near silence below -70 dB, the second whatever lies under a tenth of that
  // mean. Windows of 0.01, 0.01 and 0.0001 average 0.0067, so the floor becomes 0.00067, the third
  // window drops out and the result is 0.01, or -20 dB.
  double mean = gatedMean(1e-7);
  return Db(gatedMean(std::max(1e-7, mean * 0.1)));
}

// How the bend of the waveform across the seam ranks among all its bends, in percent.
double SeamRank(const std::vector<double>& x) {
  size_t n = x.size();
  // The bend is the second difference of three neighbouring samples. Indices wrap, so the last
  // sample is followed by the first, and adding n before subtracting 1 keeps the unsigned index
  // from going below zero.
  auto bend = [&](size_t i) { return std::abs(x[(i + 1) % n] - 2.0 * x[i % n] + x[(i + n - 1) % n]); };
  double seam = std::max(bend(n - 1), bend(0));
  size_t below = 0;
  // Ranks against the n - 2 inner samples, whose bends don't cross the seam. With n = 1002 and 995
  // smaller bends the rank is 99.5, which already fails the limit in the test.
  for (size_t i = 1; i + 1 < n; ++i)
    if (bend(i) < seam) ++below;
  return 100.0 * static_cast<double>(below) / static_cast<double>(n - 2);
}

class GeneratedSoundTest : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedSoundTest, DecodesCleanly) {
  const Expected& e = GetParam();
  AudioClip clip = LoadClip(e.name);
  EXPECT_EQ(clip.Channels(), e.channels);
  EXPECT_EQ(clip.SampleRate(), 44100);
  EXPECT_GE(clip.Length(), e.minSeconds);
  EXPECT_LE(clip.Length(), e.maxSeconds);

  // Channels are judged one by one, so a fault on one side can't be averaged away by the other.
  for (int c = 0; c < clip.Channels(); ++c) {
    std::vector<double> x = Channel(clip, c);
    double peak = 0.0;
    double mean = 0.0;
    for (double v : x) peak = std::max(peak, std::abs(v)), mean += v;
    mean /= static_cast<double>(x.size());
    EXPECT_LT(peak, 0.97) << "clipping on channel " << c;
    EXPECT_GT(peak, 0.3) << "far too quiet on channel " << c;
    EXPECT_LT(std::abs(mean), 0.002) << "DC offset on channel " << c;

    if (e.kind == Kind::Loop || e.kind == Kind::Music) {
      EXPECT_LT(SeamRank(x), 99.5) << "a click where the loop starts over, channel " << c;
      continue;
    }
    // One-shots start at once and fade out rather than stop dead.
    size_t onset = std::find_if(x.begin(), x.end(), [](double v) { return std::abs(v) > 0.01; }) - x.begin();
    // Ten milliseconds, 441 samples at 44.1 kHz. If nothing exceeds 0.01 the search returns the
    // clip's full length, so a silent clip fails here as well.
    EXPECT_LT(onset, clip.SampleRate() / 100U) << "starts late";
    double tail = 0.0;
    size_t last = clip.SampleRate() / 100U;
    for (size_t i = x.size() - last; i < x.size(); ++i) tail = std::max(tail, std::abs(x[i]));
    EXPECT_LT(tail, 0.01) << "ends abruptly";
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, GeneratedSoundTest, ::testing::ValuesIn(kClips),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(GeneratedSoundsTest, LoudnessIsEvenAndMusicSitsBelowTheEffects) {
  std::map<Kind, std::vector<std::pair<std::string, double>>> levels;
  for (const auto& e : kClips) levels[e.kind].emplace_back(e.name, Loudness(LoadClip(e.name)));
  // Returns the gap between the loudest and quietest clip and hands back the group's mean through
  // the reference, so effects and music hold their values only after the two spread checks have
  // run.
  auto spread = [](const std::vector<std::pair<std::string, double>>& group, double& mean) {
    mean = 0.0;
    double low = 1e9, high = -1e9;
    for (const auto& [name, db] : group) mean += db, low = std::min(low, db), high = std::max(high, db);
    mean /= static_cast<double>(group.size());
    return high - low;
  };
  double effects = 0.0;
  double music = 0.0;
  EXPECT_LT(spread(levels[Kind::Effect], effects), 2.0);
  EXPECT_LT(spread(levels[Kind::Music], music), 1.5);
  EXPECT_GT(effects - music, 2.0);
  EXPECT_LT(effects - music, 8.0);
  // The pouring loop plays under everything while the player pours: quieter than an effect.
  EXPECT_LT(levels[Kind::Loop][0].second, effects - 2.0);
  // With effects at -16 dB and music at -20 dB the midpoint is -18 dB, so the jingle may lie
  // between -21 and -15 dB.
  EXPECT_NEAR(levels[Kind::Jingle][0].second, (effects + music) / 2.0, 3.0);
}

}  // namespace
}  // namespace engine
