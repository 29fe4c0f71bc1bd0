// The text notation of tracks: notes, chords and step patterns, all measured in beats.
//
//   notes:  "C5:.5 E5 G5:1 | C5+E5+G5:2*0.7 r:2 |"  pitch (or pitches joined by +, or r for a
//           rest), then :length in beats (default: the previous length, 1 at first) and
//           *velocity (default 1). Bar lines are optional; where given, each bar must be full.
//   chords: "C:4 | Am:2 F:2 | G7:4"  chord symbols (root, then m 7 maj7 m7 6 m6 sus2 sus4 dim aug
//           add9) with the same lengths and bar lines.
//   steps:  "X..x ..o. x_x. ...."  one step each (a quarter beat unless told): X accent, x
//           normal, o ghost, _ holds the previous hit one step longer, . or - rests.
//           Spaces are ignored and bar lines checked as above.
//
// Parse errors are std::invalid_argument naming the token or bar.
#pragma once

#include <string>
#include <vector>

namespace devtools::synth {

// MIDI number of "C4" (60), "F#5", "Bb3", "E-1"...
int ParseNoteName(const std::string& text);

struct Chord {
  int root = 0;  // pitch class, C = 0
  std::vector<int> intervals;
  bool rest = false;
};
Chord ParseChordSymbol(const std::string& text);
// The chord's tones placed within the octave from `lowest` up, ascending: a close voicing
// that moves little from chord to chord.
std::vector<int> VoiceChord(const Chord& chord, int lowest);

struct LineEvent {
  double beat = 0.0;
  double length = 1.0;
  std::vector<int> notes;  // MIDI; empty for a rest
  double velocity = 1.0;
};
struct ChordSpan {
  double beat = 0.0;
  double length = 1.0;
  Chord chord;
  double velocity = 1.0;
};
struct StepHit {
  double beat = 0.0;
  double length = 0.25;
  double velocity = 1.0;
};

template <typename Event>
struct Line {
  std::vector<Event> events;
  double beats = 0.0;  // the whole line, rests included
};

Line<LineEvent> ParseNoteLine(const std::string& text, int beatsPerBar);
Line<ChordSpan> ParseChordLine(const std::string& text, int beatsPerBar);
Line<StepHit> ParseSteps(const std::string& text, double stepBeats, int beatsPerBar);

}  // namespace devtools::synth
