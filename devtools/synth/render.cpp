/*
 * Turns a recipe into interleaved samples at their final level. Render mixes the score's notes,
 * then grains and beds, into one Mixer, runs the echo and reverb sends back into its dry bus, and
 * applies the master chain to that bus in place. One-shots are lengthened before the sends and
 * trimmed after the master chain, while loops keep their exact frame count throughout. Measure
 * then reads the interleaved result, and Render derives one gain from it for all samples.
 */
#include "devtools/synth/render.h"

#include <algorithm>
#include <cmath>

#include "devtools/synth/effects.h"
#include "devtools/synth/mixer.h"
#include "devtools/synth/note_renderer.h"
#include "devtools/synth/score.h"
#include "devtools/synth/texture.h"

namespace devtools::synth {
namespace {

constexpr double kFadeSeconds = 0.02;
constexpr double kSilenceBelowPeakDb = -60.0;
constexpr double kDcCutoffHz = 12.0;

void RunEffect(Effect& effect, Stereo& audio, bool loop) {
  if (loop)
    ProcessLoop(effect, audio);
  else
    effect.Process(audio);
}

// Walks the target's length, so `source` must have at least as many frames.
void AddInto(Stereo& target, const Stereo& source) {
  for (size_t i = 0; i < target.Frames(); ++i) {
    target.left[i] += source.left[i];
    target.right[i] += source.right[i];
  }
}

// Each send is processed in place on its own bus and then added to the dry mix. The reverb
// therefore never hears the echo's output, and the order of the two blocks does not matter to
// either effect.
void ApplySends(const Recipe& recipe, Mixer& mixer) {
  bool loop = mixer.Looping();
  Stereo& dry = mixer.Dry();
  if (recipe.hasEcho) {
    auto echo = MakeEffect(recipe.echo, recipe.rate, true);
    RunEffect(*echo, mixer.EchoSend(), loop);
    AddInto(dry, mixer.EchoSend());
  }
  if (recipe.hasReverb) {
    auto reverb = MakeEffect(recipe.reverb, recipe.rate, true);
    RunEffect(*reverb, mixer.ReverbSend(), loop);
    AddInto(dry, mixer.ReverbSend());
  }
}

// The master effects see the mix with its peak at full scale, so their thresholds and drives
// mean the same in every recipe, however loud its parts came out.
void ScaleToFullScale(Stereo& audio) {
  float peak = 0.0F;
  for (size_t i = 0; i < audio.Frames(); ++i)
    peak = std::max({peak, std::abs(audio.left[i]), std::abs(audio.right[i])});
  // A silent mix has nothing to scale, and dividing by its zero peak would fill it with NaN.
  if (peak <= 0.0F) return;
  for (size_t i = 0; i < audio.Frames(); ++i) {
    // Both channels share one divisor, which keeps the stereo balance.
    audio.left[i] /= peak;
    audio.right[i] /= peak;
  }
}

void ApplyMaster(const Recipe& recipe, Stereo& audio, bool loop) {
  ScaleToFullScale(audio);
  for (const auto& params : recipe.master) {
    auto effect = MakeEffect(params, recipe.rate, false);
    RunEffect(*effect, audio, loop);
  }
  // Nothing below hearing stays in, and no offset: speakers cannot play it and it wastes headroom.
  EffectParams dc;
  // The blocker comes after the recipe's own effects, so it also takes out any offset they add.
  dc.type = EffectType::Filter;
  dc.filter = {FilterType::Highpass, kDcCutoffHz, 0.707, 0.0};
  auto blocker = MakeEffect(dc, recipe.rate, false);
  RunEffect(*blocker, audio, loop);
}

// A one-shot ends where it falls silent, with a short fade so the cut never clicks.
void TrimTail(Stereo& audio, int rate, double fixedLength) {
  size_t end = audio.Frames();
  // A fixed length can only shorten the audio and skips the silence search. At 44100 Hz, 0.5 s
  // keeps at most 22050 frames.
  if (fixedLength > 0.0) {
    end = std::min(end, static_cast<size_t>(std::llround(fixedLength * rate)));
  } else {
    float peak = 0.0F;
    for (size_t i = 0; i < end; ++i) peak = std::max({peak, std::abs(audio.left[i]), std::abs(audio.right[i])});
    // The floor follows the clip's own peak: -60 dB is a thousandth, so a peak of 0.5 trims
    // trailing frames while both channels stay under 0.0005. An all-zero clip has a floor of 0,
    // which no sample is below, and so keeps its length.
    auto floor = static_cast<float>(peak * DbToGain(kSilenceBelowPeakDb));
    while (end > 1 && std::abs(audio.left[end - 1]) < floor && std::abs(audio.right[end - 1]) < floor) --end;
  }
  audio.Resize(end);
  // Clips shorter than the fade are faded over their whole length. With no frames the loop is
  // skipped, so the division by `fade` never sees zero.
  auto fade = std::min(end, static_cast<size_t>(kFadeSeconds * rate));
  for (size_t i = 0; i < fade; ++i) {
    auto g = static_cast<float>(i) / static_cast<float>(fade);
    // Counts backwards from the end: i = 0 silences the last frame, and the gain rises towards the
    // start of the fade.
    audio.left[end - 1 - i] *= g;
    audio.right[end - 1 - i] *= g;
  }
}

std::vector<float> Interleave(const Stereo& audio, int channels) {
  std::vector<float> out;
  out.reserve(audio.Frames() * channels);
  for (size_t i = 0; i < audio.Frames(); ++i) {
    if (channels == 1) {
      // Mono folds both sides at equal power: 0.5 in each channel becomes about 0.707. The fold
      // can raise the peak, so levels have to be measured after it.
      out.push_back(static_cast<float>((audio.left[i] + audio.right[i]) * std::sqrt(0.5)));
    } else {
      out.push_back(audio.left[i]);
      out.push_back(audio.right[i]);
    }
  }
  return out;
}

}  // namespace

Rendered Render(const Recipe& recipe, const double* fixedGainDb) {
  // Zero frames tells the mixer that this is a one-shot.
  size_t loopFrames = recipe.loop ? static_cast<size_t>(std::llround(recipe.length * recipe.rate)) : 0;
  Mixer mixer(recipe.rate, loopFrames);
  std::vector<NoteEvent> score = BuildScore(recipe);
  double contentEnd = 0.0;
  for (const auto& e : score) {
    std::vector<float> note = RenderNote(*e.patch, e.note, recipe.rate);
    mixer.Add(note, e.time, e.placement);
    contentEnd = std::max(contentEnd, e.time + static_cast<double>(note.size()) / recipe.rate);
  }
  // In a one-shot the textures may run as long as the last note rings, even past the recipe's
  // length. In a loop they stop at the loop's length.
  double span = recipe.loop ? recipe.length : std::max(recipe.length, contentEnd);
  for (const auto& cloud : recipe.grains) {
    RenderGrains(cloud, recipe.seed, span, mixer);
    contentEnd = std::max(contentEnd, std::min(cloud.end, span) + 0.05);
  }
  for (const auto& bed : recipe.beds) {
    RenderBed(bed, recipe.seed, span, mixer);
    // The 1.4 matches the release allowance RenderBed uses to size its noise; change both together
    // or the end of a bed no longer fits.
    contentEnd = std::max(contentEnd, std::min(bed.end, span) + bed.envelope.release * 1.4);
  }
  // Must happen before the sends run, so echo and reverb have room to ring on after the last
  // sound. TrimTail later removes what stays unused.
  if (!recipe.loop)
    mixer.Extend(static_cast<size_t>((std::max(recipe.length, contentEnd) + recipe.tail) * recipe.rate));

  ApplySends(recipe, mixer);
  Stereo& audio = mixer.Dry();
  ApplyMaster(recipe, audio, recipe.loop);
  if (!recipe.loop) TrimTail(audio, recipe.rate, recipe.length);

  Rendered out;
  out.rate = recipe.rate;
  out.channels = recipe.channels;
  out.samples = Interleave(audio, recipe.channels);
  Levels levels = Measure(out.samples, out.channels, out.rate);
  double toLoudness = recipe.loudnessDb - levels.loudnessDb;
  double toCeiling = recipe.peakDb - levels.peakDb;
  // The smaller gain wins. With 6 dB missing to the loudness target but only 2 dB of room under
  // the ceiling, the clip gets 2 dB and counts as peak limited. A fixed gain is applied as given,
  // without looking at the ceiling.
  out.gainDb = fixedGainDb != nullptr ? *fixedGainDb : std::min(toLoudness, toCeiling);
  out.peakLimited = fixedGainDb == nullptr && toCeiling < toLoudness;
  auto gain = static_cast<float>(DbToGain(out.gainDb));
  for (auto& s : out.samples) s *= gain;
  return out;
}

Levels Measure(const std::vector<float>& interleaved, int channels, int rate) {
  Levels levels;
  size_t frames = interleaved.size() / channels;
  // Empty input keeps the defaults of -240 dB; `channels` must not be zero, as it divides above.
  if (frames == 0) return levels;
  double peak = 0.0;
  std::vector<double> sums(channels, 0.0);
  for (size_t i = 0; i < interleaved.size(); ++i) {
    peak = std::max(peak, static_cast<double>(std::abs(interleaved[i])));
    sums[i % channels] += interleaved[i];
  }
  levels.peakDb = GainToDb(peak);
  for (double s : sums) levels.dcOffset = std::max(levels.dcOffset, std::abs(s / frames));

  // Loudness is weighted as broadcast meters weight it (ITU-R BS.1770: a treble lift and a
  // rumble cut), so a boom full of deep bass does not pass for loud. Mean square over 50 ms
  // windows; the quiet ones (below -70 dB, or 10 dB under the average of the rest) do not count,
  // so a short effect with a long soft tail is judged by its body.
  std::vector<float> weighted(interleaved);
  for (int c = 0; c < channels; ++c) {
    // Fresh filters for each channel, because their state carries over from sample to sample and
    // must not mix the sides.
    Biquad shelf;
    Biquad rumble;
    shelf.Set(FilterType::HighShelf, 1681.0, 0.707, rate, 4.0);
    rumble.Set(FilterType::Highpass, 38.0, 0.5, rate);
    for (size_t i = c; i < weighted.size(); i += channels)
      weighted[i] = static_cast<float>(rumble.Process(shelf.Process(weighted[i])));
  }
  // At least one frame, or the loop below would never advance. At 48000 Hz a window is 2400
  // frames.
  auto window = std::max<size_t>(1, static_cast<size_t>(0.05 * rate));
  std::vector<double> powers;
  for (size_t start = 0; start < frames; start += window) {
    size_t end = std::min(frames, start + window);
    double sum = 0.0;
    for (size_t i = start * channels; i < end * channels; ++i) sum += static_cast<double>(weighted[i]) * weighted[i];
    // The last window may be short, so it is averaged over its own sample count.
    powers.push_back(sum / static_cast<double>((end - start) * channels));
  }
  auto gatedMean = [&powers](double threshold) {
    double sum = 0.0;
    int count = 0;
    for (double p : powers)
      if (p > threshold) sum += p, ++count;
    return count > 0 ? sum / count : 0.0;
  };
  double absolute = std::pow(10.0, -70.0 / 10.0);
  double mean = gatedMean(absolute);
  // The second pass drops windows under a tenth of the first pass's mean. Powers 0.1, 0.1 and
  // 0.001 average 0.067, the 0.001 falls below 0.0067, and the result is 0.1, or -10 dB.
  double gated = gatedMean(std::max(absolute, mean * 0.1));
  levels.loudnessDb = gated > 0.0 ? 10.0 * std::log10(gated) : -240.0;
  return levels;
}

}  // namespace devtools::synth
