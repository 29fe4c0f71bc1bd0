// Random input for robustness runs: taps, drags, long presses, a second finger now and then,
// keys and pauses, spread over the whole window (a little past its edges too). It knows nothing
// of the screens, so whatever screen a tap opens gets the same treatment. The same seed always
// gives the same script.
#pragma once

#include <cstdint>
#include <string>

namespace app {

struct MonkeyOptions {
  uint64_t seed = 1;
  // Taps, drags, presses, keys and pauses: each counts as one event.
  int events = 500;
  int width = 1280;
  int height = 592;
};

// An action script (the README's format) as JSON text, with the seed in a "seed" field.
std::string MonkeyScript(const MonkeyOptions& options);

}  // namespace app
