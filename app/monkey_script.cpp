#include "app/monkey_script.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace app {
namespace {

using nlohmann::json;

// SplitMix64: tiny, and the same numbers on every platform, unlike the standard distributions.
class Dice {
 public:
  explicit Dice(uint64_t seed) : _state(seed) {}
  uint64_t Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // In [low, high].
  long long Between(long long low, long long high) {
    return low + static_cast<long long>(Next() % static_cast<uint64_t>(high - low + 1));
  }
  bool Chance(int percent) { return Between(1, 100) <= percent; }

 private:
  uint64_t _state;
};

// Keys the screens and the sandbox answer to, and a few nothing does.
constexpr std::array Keys{"space", "enter", "backspace", "tab", "left", "right", "up", "down", "1", "2", "3",
                          "4",     "5",     "6",         "b",   "c",    "f",     "r",  "t",    "x", "z", "f1"};

// Escape leads back a screen and quits from the title: spaced out, the taps between them bring
// the game forward again, so a run seldom ends before its script.
constexpr int EventsBetweenEscapes = 100;

class Writer {
 public:
  explicit Writer(const MonkeyOptions& options) : _options(options), _dice(options.seed) {}

  std::string Script() {
    for (int i = 0; i < _options.events; ++i) {
      int roll = static_cast<int>(_dice.Between(1, 100));
      if (roll <= 45)
        Tap();
      else if (roll <= 70)
        Drag();
      else if (roll <= 75)
        Press();
      else if (roll <= 88)
        KeyPress(Keys[static_cast<size_t>(_dice.Between(0, Keys.size() - 1))]);
      else if (roll <= 90 && i - _lastEscape > EventsBetweenEscapes)
        Escape(i);
      else
        _frame += _dice.Between(5, 45);  // a pause, for fades and walks to finish
      _frame += _dice.Between(0, 6);
    }
    // One action a line, so a crash's script reads (and cuts down) by hand.
    std::string text = "{\"seed\": " + std::to_string(_options.seed) + ", \"actions\": [\n";
    for (size_t i = 0; i < _actions.size(); ++i) text += "  " + _actions[i].dump() + (i + 1 < _actions.size() ? ",\n" : "\n");
    return text + "]}\n";
  }

 private:
  // Anywhere in the window, a few pixels past its edges now and then, and sometimes on the spot
  // of the last touch, as a double tap would be.
  std::array<long long, 2> Point() {
    if (_dice.Chance(10)) return _last;
    const long long margin = _dice.Chance(5) ? 40 : 0;
    _last = {_dice.Between(-margin, _options.width - 1 + margin), _dice.Between(-margin, _options.height - 1 + margin)};
    return _last;
  }

  void Add(const char* type, json argument, int finger = 0) {
    json action{{"frame", _frame}, {type, std::move(argument)}};
    if (finger != 0) action["finger"] = finger;
    _actions.push_back(std::move(action));
  }

  void Tap() {
    Add("down", Point());
    _frame += _dice.Between(1, 3);
    Add("up", true);
  }

  void Press() {
    Add("down", Point());
    _frame += _dice.Between(10, 60);
    Add("up", true);
  }

  // A stroke of straight steps; now and then a second finger taps while the first is down.
  void Drag() {
    std::array<long long, 2> at = Point();
    Add("down", at);
    const long long steps = _dice.Between(2, 30);
    const long long step = _dice.Between(2, 40);
    const long long dx = _dice.Between(-step, step);
    const long long dy = _dice.Between(-step, step);
    const long long secondAt = _dice.Chance(8) ? _dice.Between(1, steps) : -1;
    bool second = false;
    for (long long i = 1; i <= steps; ++i) {
      ++_frame;
      at = {at[0] + dx, at[1] + dy};
      Add("move", at);
      if (second) Add("up", true, 1);
      second = i == secondAt;
      if (second) Add("down", Point(), 1);
    }
    ++_frame;
    if (second) Add("up", true, 1);
    Add("up", true);
  }

  void Escape(int event) {
    KeyPress("escape");
    _lastEscape = event;
  }

  void KeyPress(const char* name) {
    Add("key", name);
    // A key goes up in the next frame: nothing else may press it before then.
    _frame += 2;
  }

  const MonkeyOptions& _options;
  Dice _dice;
  json _actions = json::array();
  long long _frame = 0;
  int _lastEscape = -EventsBetweenEscapes - 1;
  std::array<long long, 2> _last{0, 0};
};

}  // namespace

std::string MonkeyScript(const MonkeyOptions& options) { return Writer(options).Script(); }

}  // namespace app
