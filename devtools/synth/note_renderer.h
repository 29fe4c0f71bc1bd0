// Playing one note of an instrument into samples.
#pragma once

#include <cstdint>
#include <vector>

#include "devtools/synth/patch.h"

namespace devtools::synth {

struct NoteRequest {
  double frequency = 440.0;
  double hold = 0.2;  // seconds until release
  double velocity = 1.0;
  uint64_t seed = 1;
};

// The note as mono samples starting at its onset; silent tails are cut.
std::vector<float> RenderNote(const Patch& patch, const NoteRequest& note, int rate);

}  // namespace devtools::synth
