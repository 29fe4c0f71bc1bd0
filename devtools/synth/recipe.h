// A recipe: everything needed to render one clip, read from a JSON file. The format is
// described in content/sounds/README.md.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/synth/notes.h"
#include "devtools/synth/patch.h"

namespace devtools::synth {

// Pan and send levels left unset take the patch's.
struct Placement {
  double pan = 0.0;
  double reverb = 0.0;
  double echo = 0.0;
};

struct SoundEvent {
  const Patch* patch = nullptr;
  double at = 0.0;  // seconds
  double frequency = 261.63;
  double hold = 0.2;
  double velocity = 1.0;
  Placement placement;
};

enum class TrackKind { Notes, Chords, Steps };
enum class ChordStyle { Block, Up, Down, UpDown, Root, RootFifth };

struct Track {
  std::string where;  // for messages: "sections.A.tracks[2]"
  const Patch* patch = nullptr;
  TrackKind kind = TrackKind::Notes;
  Line<LineEvent> notes;
  Line<ChordSpan> chords;
  Line<StepHit> steps;
  bool hasSteps = false;
  ChordStyle style = ChordStyle::Block;
  int lowest = 60;    // chords are voiced from here up
  int stepNote = 60;  // what a plain step track plays
  int transpose = 0;
  double velocity = 1.0;
  double gate = 0.9;  // the share of each note's length held before release
  double at = 0.0;    // seconds; tracks outside sections only
  Placement placement;
};

struct Section {
  int bars = 4;
  std::vector<Track> tracks;
};

struct Range {
  double low = 0.0;
  double high = 0.0;
};

// Short filtered noise bursts scattered in time: pouring sand, debris, sparkle.
struct GrainCloud {
  double start = 0.0;
  double end = 1.0;
  double density = 200.0;  // grains per second
  Range duration{0.002, 0.01};
  Range frequency{1000.0, 6000.0};
  double q = 1.5;
  Range gainDb{-24.0, -12.0};
  Range pan{0.0, 0.0};
  Envelope envelope;  // over the cloud's life
  Placement placement;
  uint64_t seed = 0;
};

struct FilterStage {
  FilterType type = FilterType::Lowpass;
  double cutoff = 1000.0;
  double q = 0.707;
  double gainDb = 0.0;
};

struct Wobble {
  double rate = 1.0;  // Hz; in a loop, rounded to whole cycles of the loop
  double depth = 0.2;
};

// Continuous filtered noise with a slow flutter.
struct NoiseBed {
  Wave colour = Wave::Pink;
  double start = 0.0;
  double end = 1.0;
  std::vector<FilterStage> filters;
  double gain = 1.0;
  Envelope envelope;
  std::vector<Wobble> wobbles;
  Placement placement;
  uint64_t seed = 0;
};

enum class EffectType { Reverb, Echo, Filter, Saturate, Compress, Limit, Gain };

struct EffectParams {
  EffectType type = EffectType::Gain;
  FilterStage filter;
  double mix = 1.0;  // inserts: wet level added to the dry signal
  double room = 0.5;
  double damp = 0.5;
  double width = 1.0;
  double predelay = 0.0;
  double delay = 0.25;  // seconds
  double feedback = 0.3;
  double dampHz = 5000.0;
  bool pingPong = false;
  double drive = 1.0;
  double threshold = -18.0;
  double ratio = 3.0;
  double attack = 0.005;
  double release = 0.15;
  double lookahead = 0.002;
  double gainDb = 0.0;
};

struct Recipe {
  std::string path;
  std::string name;  // the file stem
  int rate = 44100;
  int channels = 1;
  uint64_t seed = 1;
  bool loop = false;
  double length = 0.0;  // seconds; 0: as long as the sounds plus the tail
  double tail = 0.3;    // seconds kept after the last sound for echoes and reverb
  double tempo = 120.0;
  int beatsPerBar = 4;
  double swing = 0.0;
  double swingUnit = 0.5;
  double humanizeTime = 0.0;
  double humanizeVelocity = 0.0;

  std::map<std::string, Patch> patches;  // a map, so tracks can point at its entries
  std::vector<std::unique_ptr<Patch>> inlinePatches;
  std::vector<SoundEvent> sounds;
  std::vector<Track> tracks;
  std::map<std::string, Section> sections;
  std::vector<std::string> arrangement;
  std::vector<GrainCloud> grains;
  std::vector<NoiseBed> beds;
  bool hasReverb = false;
  EffectParams reverb;  // the send effects
  bool hasEcho = false;
  EffectParams echo;
  std::vector<EffectParams> master;

  double peakDb = -1.0;
  double loudnessDb = -16.0;
  double quality = 0.4;

  double SecondsPerBeat() const { return 60.0 / tempo; }
  // Beats of the whole arrangement.
  double ArrangementBeats() const;
};

// Throws std::runtime_error "path: field: problem" for anything missing, misspelt or out of range.
Recipe LoadRecipe(const std::string& path);
// The same from text already read; path names it and is where "library" is found from.
Recipe ParseRecipe(const std::string& text, const std::string& path);

}  // namespace devtools::synth
