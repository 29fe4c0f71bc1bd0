// sandcat_synth: renders a sound recipe (JSON) into an Ogg Vorbis file.
//
//   sandcat_synth RECIPE.json OUT.ogg [--quiet] [--gain DB]
//
// --gain replaces levelling by a fixed gain, so parts of a mix rendered alone compare in level.
// Prints one line with the clip's length, peak, loudness and, for loops, how smoothly the end
// meets the start. The same recipe always gives the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "devtools/synth/ogg_vorbis.h"
#include "devtools/synth/recipe.h"
#include "devtools/synth/render.h"

namespace devtools::synth {
namespace {

constexpr double kLevelToleranceDb = 0.15;
constexpr int kEncodeAttempts = 5;

uint32_t Fnv1a(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

void WriteAtomically(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path + ": cannot write");
  }
  std::filesystem::rename(temporary, path);
}

// Where the bend of the waveform across the seam (the second difference at the last and first
// frames, with the loop wrapped around) ranks among the bends everywhere else: a click bends
// harder than almost anything in the clip, so near 100 % is a click and anything up to the high
// nineties is as smooth as the rest.
double SeamPercentile(const std::vector<float>& samples, int channels) {
  size_t frames = samples.size() / channels;
  if (frames < 4) return 0.0;
  auto at = [&](size_t frame, int c) { return static_cast<double>(samples[(frame % frames) * channels + c]); };
  auto bend = [&](size_t frame) {  // frame >= 1
    double most = 0.0;
    for (int c = 0; c < channels; ++c)
      most = std::max(most, std::abs(at(frame + 1, c) - 2.0 * at(frame, c) + at(frame - 1, c)));
    return most;
  };
  double seam = std::max(bend(frames - 1), bend(frames));  // around the last frame and the first
  size_t below = 0;
  for (size_t i = 1; i + 1 < frames; ++i)
    if (bend(i) < seam) ++below;
  return 100.0 * static_cast<double>(below) / static_cast<double>(frames - 2);
}

int Run(const std::string& recipePath, const std::string& outputPath, bool quiet, const double* fixedGain) {
  Recipe recipe = LoadRecipe(recipePath);
  Rendered rendered = Render(recipe, fixedGain);
  if (Measure(rendered.samples, recipe.channels, recipe.rate).peakDb < -120.0)
    throw std::runtime_error(recipePath + ": the recipe makes no sound");

  EncodeOptions options{recipe.channels, recipe.rate, recipe.quality, Fnv1a(recipe.name), recipe.name};
  std::string bytes;
  std::vector<float> decoded;
  Levels levels;
  // Lossy coding smooths some peaks and sharpens others, so the level is settled on what a
  // player will decode: towards the loudness target, never past the peak ceiling.
  for (int attempt = 0;; ++attempt) {
    bytes = EncodeOggVorbis(rendered.samples, options);
    int channels = 0;
    int rate = 0;
    decoded = DecodeOggVorbis(bytes, channels, rate);
    levels = Measure(decoded, channels, rate);
    double toCeiling = recipe.peakDb - levels.peakDb;
    double correction = fixedGain != nullptr ? 0.0 : std::min(recipe.loudnessDb - levels.loudnessDb, toCeiling);
    if (std::abs(correction) < kLevelToleranceDb || attempt + 1 == kEncodeAttempts) {
      if (toCeiling < -kLevelToleranceDb && fixedGain == nullptr)
        throw std::runtime_error(recipePath + ": the encoded clip keeps peaking above its ceiling");
      rendered.peakLimited =
          fixedGain == nullptr && toCeiling < recipe.loudnessDb - levels.loudnessDb + kLevelToleranceDb;
      break;
    }
    rendered.gainDb += correction;
    auto gain = static_cast<float>(std::pow(10.0, correction / 20.0));
    for (auto& s : rendered.samples) s *= gain;
  }
  WriteAtomically(outputPath, bytes);

  if (!quiet) {
    std::printf("%-16s %6.2f s %s, peak %5.1f dBFS, loudness %5.1f dB, dc %.5f, gain %+5.1f dB%s", recipe.name.c_str(),
                static_cast<double>(rendered.Frames()) / recipe.rate, recipe.channels == 2 ? "stereo" : "mono  ",
                levels.peakDb, levels.loudnessDb, levels.dcOffset, rendered.gainDb,
                rendered.peakLimited ? " (peak-limited)" : "");
    if (recipe.loop)
      std::printf(", seam at %.1f %% (%.1f %% before encoding)", SeamPercentile(decoded, recipe.channels),
                  SeamPercentile(rendered.samples, recipe.channels));
    std::printf("\n");
  }
  return 0;
}

}  // namespace
}  // namespace devtools::synth

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool quiet = std::erase(args, std::string("--quiet")) > 0;
  double gain = 0.0;
  bool fixedGain = false;
  if (auto at = std::find(args.begin(), args.end(), "--gain"); at != args.end() && at + 1 != args.end()) {
    gain = std::atof((at + 1)->c_str());
    fixedGain = true;
    args.erase(at, at + 2);
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: sandcat_synth RECIPE.json OUT.ogg [--quiet] [--gain DB]\n");
    return 2;
  }
  try {
    return devtools::synth::Run(args[0], args[1], quiet, fixedGain ? &gain : nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sandcat_synth: %s\n", e.what());
    return 1;
  }
}
