/*
 * Lays a recipe's sounds, tracks and arranged sections out as one list of notes timed in seconds.
 * ScoreBuilder expands each track in beats, cuts it to its section, and passes the start and end
 * of each note through Clock, which applies tempo and swing. Single sounds are already in seconds
 * and bypass the clock. Once everything is collected the list is sorted, and only then does
 * Humanize hand out seeds and random offsets, since both depend on a note's place in the list.
 */
#include "devtools/synth/score.h"

#include <algorithm>
#include <cmath>

namespace devtools::synth {
namespace {

// Absorbs rounding in beat sums, so a position a hair under a boundary counts as being on it.
constexpr double kSlack = 1e-9;

// Beats to seconds, with swing: each pair of swing units is split long-short.
class Clock {
 public:
  explicit Clock(const Recipe& r) : _secondsPerBeat(r.SecondsPerBeat()), _swing(r.swing), _unit(r.swingUnit) {}

  // With a unit of 0.5 and swing 0.2, beat 0.5 moves to 0.6 and beat 0.75 to 0.8, while beat 1.0
  // stays put. Pair boundaries never move, so swing does not change the tempo. The unit must be
  // above zero when swing is on, as the pair length divides the beat.
  double Seconds(double beat) const {
    if (_swing <= 0.0) return beat * _secondsPerBeat;
    double pair = 2.0 * _unit;
    double k = std::floor(beat / pair + kSlack);
    double r = beat - k * pair;
    double warped = r < _unit ? r * (1.0 + _swing) : _unit * (1.0 + _swing) + (r - _unit) * (1.0 - _swing);
    return (k * pair + warped) * _secondsPerBeat;
  }

 private:
  double _secondsPerBeat;
  double _swing;
  double _unit;
};

// Good for a single Build, which moves the events out. It keeps a reference to the recipe, which
// must outlive it.
class ScoreBuilder {
 public:
  explicit ScoreBuilder(const Recipe& recipe) : _recipe(recipe), _clock(recipe) {}

  std::vector<NoteEvent> Build() {
    for (const auto& sound : _recipe.sounds) {
      // The seed of 0 is a placeholder that Humanize replaces.
      NoteEvent e{sound.patch, sound.at, {sound.frequency, sound.hold, sound.velocity, 0}, sound.placement};
      _events.push_back(e);
    }
    // The track's own start is an offset in seconds added after the clock, so it does not shift
    // where swing falls.
    for (const auto& track : _recipe.tracks) AddTrack(track, 0.0, -1.0, track.at);
    double beat = 0.0;
    for (const auto& name : _recipe.arrangement) {
      const Section& section = _recipe.sections.at(name);
      // Four bars of 4 beats make 16, so the next section starts 16 beats later, whether or not
      // this one has tracks.
      double beats = section.bars * _recipe.beatsPerBar;
      for (const auto& track : section.tracks) AddTrack(track, beat, beats, 0.0);
      beat += beats;
    }
    // Stable, so notes at the same time keep the order they were added in and get the same seeds
    // on each render.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
    Humanize();
    return std::move(_events);
  }

 private:
  // `span` < 0: play the track's line once; otherwise repeat it to fill `span` beats.
  void AddTrack(const Track& track, double startBeat, double span, double offsetSeconds) {
    double lineBeats = LineBeats(track);
    if (lineBeats <= 0.0) return;
    double total = span < 0.0 ? lineBeats : span;
    // A 6-beat line in 16 beats needs 3 passes, the last cut short by Emit. The slack stops a
    // ratio that rounds to just over 4 from adding a fifth pass.
    int repeats = static_cast<int>(std::ceil(total / lineBeats - kSlack));
    for (int r = 0; r < repeats; ++r) {
      double base = r * lineBeats;
      Emit(track, base, total, startBeat, offsetSeconds);
    }
  }

  // A step pattern sets the repeat length even on a chord track; the chords then cycle under it on
  // their own length.
  static double LineBeats(const Track& track) {
    if (track.hasSteps) return track.steps.beats;
    return track.kind == TrackKind::Chords ? track.chords.beats : track.notes.beats;
  }

  void Emit(const Track& track, double base, double total, double startBeat, double offset) {
    auto add = [&](double beat, double length, int midi, double velocity) {
      if (beat >= total - kSlack) return;
      // Notes are cut at the end of the span: at beat 15 of 16, a length of 4 becomes 1. The gate
      // then shortens what is left.
      length = std::min(length, total - beat);
      double start = _clock.Seconds(startBeat + beat);
      // The end goes through the clock as well as the start, so swing also stretches or shrinks
      // the note's length.
      double end = _clock.Seconds(startBeat + beat + length * track.gate);
      NoteRequest note{MidiToHz(midi + track.transpose), end - start, velocity * track.velocity, 0};
      _events.push_back(NoteEvent{track.patch, offset + start, note, track.placement});
    };
    if (!track.hasSteps && track.kind == TrackKind::Notes) {
      for (const auto& e : track.notes.events)
        for (int midi : e.notes) add(base + e.beat, e.length, midi, e.velocity);
      return;
    }
    if (!track.hasSteps) {
      for (const auto& span : track.chords.events)
        for (int midi : ChordNotes(track, span.chord, 0)) add(base + span.beat, span.length, midi, span.velocity);
      return;
    }
    if (track.kind == TrackKind::Steps) {
      for (const auto& hit : track.steps.events) add(base + hit.beat, hit.length, track.stepNote, hit.velocity);
      return;
    }
    const ChordSpan* current = nullptr;
    int index = 0;
    for (const auto& hit : track.steps.events) {
      // The chord line runs from the section start, repeating on its own length.
      const ChordSpan* span = ChordAt(track, base + hit.beat);
      // Spans are compared by address, so a new span restarts the pattern even if it holds the
      // same chord. A gap without a chord restarts it too.
      if (span != current) index = 0;
      current = span;
      if (span == nullptr) continue;
      for (int midi : ChordNotes(track, span->chord, index))
        add(base + hit.beat, hit.length, midi, hit.velocity * span->velocity);
      ++index;
    }
  }

  static const ChordSpan* ChordAt(const Track& track, double beat) {
    const auto& line = track.chords;
    if (line.beats <= 0.0) return nullptr;
    // Wraps into the chord line: beat 9.5 of an 8-beat line looks up 1.5. A span includes its
    // start but not its end, so adjacent chords never both match.
    double within = std::fmod(beat + kSlack, line.beats);
    for (const auto& span : line.events)
      if (within >= span.beat && within < span.beat + span.length) return &span;
    return nullptr;
  }

  // The notes one hit of a chord track plays; `index` counts hits since the chord began.
  static std::vector<int> ChordNotes(const Track& track, const Chord& chord, int index) {
    std::vector<int> voiced = VoiceChord(chord, track.lowest);
    if (voiced.empty()) return voiced;
    // The lowest note of the root's pitch class at or above `lowest`. For lowest 40 and root 0,
    // the remainder is -4, made 8, giving 48. The second modulo is needed because % keeps the sign
    // in C++.
    int root = track.lowest + ((chord.root - track.lowest % 12) % 12 + 12) % 12;
    int n = static_cast<int>(voiced.size());
    switch (track.style) {
      case ChordStyle::Block:
        return voiced;
      case ChordStyle::Up:
        return {voiced[index % n]};
      case ChordStyle::Down:
        return {voiced[n - 1 - index % n]};
      case ChordStyle::UpDown: {
        // Three notes give a period of 4 and the order 0, 1, 2, 1, so neither end is struck twice.
        // A single note would give period 0, hence the minimum of 1.
        int period = std::max(1, 2 * n - 2);
        int i = index % period;
        return {voiced[i < n ? i : period - i]};
      }
      case ChordStyle::Root:
        return {root};
      case ChordStyle::RootFifth:
        return {index % 2 == 0 ? root : root + 7};
    }
    return voiced;
  }

  void Humanize() {
    if (_recipe.humanizeTime <= 0.0 && _recipe.humanizeVelocity <= 0.0) {
      for (size_t i = 0; i < _events.size(); ++i) _events[i].note.seed = MixSeed(_recipe.seed, i);
      return;
    }
    Random random(MixSeed(_recipe.seed, 0xC0FFEE));
    for (size_t i = 0; i < _events.size(); ++i) {
      NoteEvent& e = _events[i];
      e.note.seed = MixSeed(_recipe.seed, i);
      // Both random numbers are drawn even if one amount is zero, so changing one amount leaves
      // the other's pattern alone. Times are held at 0 so no note starts before the clip.
      e.time = std::max(0.0, e.time + random.Bipolar() * _recipe.humanizeTime);
      e.note.velocity *= 1.0 + random.Bipolar() * _recipe.humanizeVelocity;
    }
  }

  const Recipe& _recipe;
  Clock _clock;
  std::vector<NoteEvent> _events;
};

}  // namespace

std::vector<NoteEvent> BuildScore(const Recipe& recipe) { return ScoreBuilder(recipe).Build(); }

}  // namespace devtools::synth
