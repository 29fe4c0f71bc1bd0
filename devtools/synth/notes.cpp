/*
 * Parses the text of tracks into events placed in beats. Note and chord lines share one tokenizer,
 * which handles lengths, velocities and bar lines and leaves the head of each token to a callback;
 * step patterns are read character by character instead. Both keep a running total of beats that
 * serves as the next event's start and ends up as the line's length. Any error is thrown at once,
 * so no partial line is returned.
 */
#include "devtools/synth/notes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace devtools::synth {
namespace {

// Lengths such as 0.333333 or 0.1 do not add up exactly in binary, so a full bar may miss its
// total by a hair.
constexpr double kBeatSlack = 1e-6;

[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument(message); }

int PitchClass(char letter) {
  static const std::map<char, int> classes{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  auto found = classes.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  return found == classes.end() ? -1 : found->second;
}

// Reads a root letter with its accidentals from `text` at `pos`; -1 when there is none.
int ReadRoot(const std::string& text, size_t& pos) {
  if (pos >= text.size()) return -1;
  int pc = PitchClass(text[pos]);
  if (pc < 0) return -1;
  ++pos;
  while (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) pc += text[pos++] == '#' ? 1 : -1;
  return pc;
}

// `token` is only for the message, so the error shows the whole token and not just the bad piece.
double ParseNumber(const std::string& text, const std::string& token) {
  try {
    size_t used = 0;
    double value = std::stod(text, &used);
    // stod stops quietly at the first odd character and accepts "inf" and "nan"; both are refused
    // here. The throw lands in the catch below, so every failure gets the same message.
    if (used != text.size() || !std::isfinite(value)) throw std::invalid_argument(text);
    return value;
  } catch (const std::exception&) {
    Fail("\"" + token + "\": \"" + text + "\" is not a number");
  }
}

// Tracks bar lines: each bar between two of them must add up to the bar's beats.
class BarCheck {
 public:
  explicit BarCheck(int beatsPerBar) : _beatsPerBar(beatsPerBar) {}
  void Add(double beats) { _inBar += beats; }
  // Closes the current bar and starts the next at zero. Beats after the last bar line are not
  // checked.
  void BarLine() {
    ++_bar;
    if (std::abs(_inBar - _beatsPerBar) > kBeatSlack) {
      std::ostringstream text;
      text << "bar " << _bar << " holds " << _inBar << " beats, not " << _beatsPerBar;
      Fail(text.str());
    }
    _inBar = 0.0;
  }

 private:
  int _beatsPerBar;
  double _inBar = 0.0;
  int _bar = 0;
};

// Splits "head:length*velocity" tokens and lays them end to end.
template <typename Event>
Line<Event> ParseTimedTokens(const std::string& text, int beatsPerBar,
                             const std::function<void(const std::string&, const std::string&, Event&)>& readHead) {
  Line<Event> line;
  BarCheck bars(beatsPerBar);
  // Lives outside the loop so that a length carries over: "C5:.5 E5 G5:1" gives 0.5, 0.5 and 1.
  // Velocity sits in the fresh event and returns to its default with each token.
  double length = 1.0;
  std::istringstream words(text);
  std::string token;
  while (words >> token) {
    if (token == "|") {
      bars.BarLine();
      continue;
    }
    Event event;
    std::string head = token;
    // The velocity must come off before the length: "G5:2*0.7" becomes "G5:2" and then "G5".
    // Cutting at the colon first would hand "2*0.7" to ParseNumber, which refuses it.
    size_t star = head.find('*');
    if (star != std::string::npos) {
      event.velocity = ParseNumber(head.substr(star + 1), token);
      if (event.velocity < 0.0 || event.velocity > 2.0) Fail("\"" + token + "\": velocity must be within 0..2");
      head.resize(star);
    }
    size_t colon = head.find(':');
    if (colon != std::string::npos) {
      length = ParseNumber(head.substr(colon + 1), token);
      if (length <= 0.0) Fail("\"" + token + "\": length must be positive");
      head.resize(colon);
    }
    if (head.empty()) Fail("\"" + token + "\": nothing to play");
    readHead(head, token, event);
    // Rests take this path too, so they become events and move the next start forward.
    event.beat = line.beats;
    event.length = length;
    line.beats += length;
    bars.Add(length);
    line.events.push_back(std::move(event));
  }
  return line;
}

bool IsRest(const std::string& head) { return head == "r" || head == "-"; }

}  // namespace

int ParseNoteName(const std::string& text) {
  size_t pos = 0;
  int pc = ReadRoot(text, pos);
  if (pc < 0 || pos >= text.size()) Fail("\"" + text + "\" is not a note such as C4, F#5 or Bb3");
  std::string octaveText = text.substr(pos);
  bool digits = !octaveText.empty();
  for (size_t i = 0; i < octaveText.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(octaveText[i])) && !(i == 0 && octaveText[i] == '-')) digits = false;
  // A lone minus passes the loop above but holds no number for stoi.
  if (!digits || octaveText == "-") Fail("\"" + text + "\" is not a note such as C4, F#5 or Bb3");
  int octave = std::stoi(octaveText);
  // C4 gives (4 + 1) * 12 + 0 = 60, and E-1 gives 4. Accidentals may cross the octave: B#4 is 60 +
  // 12 = 72, the same as C5.
  int midi = (octave + 1) * 12 + pc;
  if (midi < 0 || midi > 127) Fail("\"" + text + "\" is outside the playable range");
  return midi;
}

Chord ParseChordSymbol(const std::string& text) {
  Chord chord;
  if (IsRest(text)) {
    chord.rest = true;
    return chord;
  }
  // The whole remainder of the symbol must match, so "m" cannot catch "m7"; the empty name is the
  // plain major chord.
  static const std::vector<std::pair<std::string, std::vector<int>>> qualities{
      {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}}, {"m6", {0, 3, 7, 9}}, {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},     {"dim", {0, 3, 6}},    {"aug", {0, 4, 8}},   {"add9", {0, 2, 4, 7}},
      {"7", {0, 4, 7, 10}},    {"6", {0, 4, 7, 9}},   {"m", {0, 3, 7}},     {"", {0, 4, 7}}};
  size_t pos = 0;
  int pc = ReadRoot(text, pos);
  if (pc < 0) Fail("\"" + text + "\" is not a chord such as C, Am, G7 or Fmaj7");
  std::string quality = text.substr(pos);
  for (const auto& [name, intervals] : qualities)
    if (quality == name) {
      // B# reads as 12 and folds to 0.
      chord.root = ((pc % 12) + 12) % 12;
      chord.intervals = intervals;
      return chord;
    }
  Fail("\"" + text + "\": unknown chord quality \"" + quality + "\"");
}

std::vector<int> VoiceChord(const Chord& chord, int lowest) {
  std::vector<int> notes;
  if (chord.rest) return notes;
  for (int interval : chord.intervals) {
    int pc = (chord.root + interval) % 12;
    // Finds the first note at or above `lowest` with this pitch class. For C major from 55 (a G),
    // C is 5 steps up, E 9 and G 0, giving 55, 60, 64 after sorting. The added 12 is needed
    // because % keeps the sign of a negative difference.
    int note = lowest + ((pc - lowest % 12) % 12 + 12) % 12;
    notes.push_back(note);
  }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

Line<LineEvent> ParseNoteLine(const std::string& text, int beatsPerBar) {
  return ParseTimedTokens<LineEvent>(text, beatsPerBar, [](const std::string& head, const std::string&, LineEvent& e) {
    // Leaves `notes` empty; the event still takes up its length.
    if (IsRest(head)) return;
    std::istringstream parts(head);
    std::string part;
    while (std::getline(parts, part, '+')) e.notes.push_back(ParseNoteName(part));
  });
}

Line<ChordSpan> ParseChordLine(const std::string& text, int beatsPerBar) {
  return ParseTimedTokens<ChordSpan>(text, beatsPerBar, [](const std::string& head, const std::string&, ChordSpan& e) {
    e.chord = ParseChordSymbol(head);
  });
}

// Each character other than a space or bar line lasts one step. With quarter-beat steps, "X_.x"
// gives a hit at 0 lasting 0.5 and one at 0.75 lasting 0.25, in a line of 1 beat.
Line<StepHit> ParseSteps(const std::string& text, double stepBeats, int beatsPerBar) {
  if (stepBeats <= 0.0) Fail("a step must last more than 0 beats");
  Line<StepHit> line;
  BarCheck bars(beatsPerBar);
  bool held = false;  // the step before was a hit or held one
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '|') {
      bars.BarLine();
      continue;
    }
    double velocity = 0.0;
    switch (c) {
      case 'X':
        velocity = 1.0;
        break;
      case 'x':
        velocity = 0.8;
        break;
      case 'o':
        velocity = 0.45;
        break;
      case '_':
        // Also guarantees that there is an event for back() to lengthen. `held` stays true, so
        // several holds may follow each other.
        if (!held) Fail("_ must follow a hit");
        line.events.back().length += stepBeats;
        break;
      case '.':
      case '-':
        held = false;
        break;
      default:
        Fail(std::string("'") + c + "' is not a step (X x o _ . -)");
    }
    // Holds and rests leave velocity at 0, so they add no event and only move time on.
    if (velocity > 0.0) {
      line.events.push_back(StepHit{line.beats, stepBeats, velocity});
      held = true;
    }
    line.beats += stepBeats;
    bars.Add(stepBeats);
  }
  return line;
}

}  // namespace devtools::synth
