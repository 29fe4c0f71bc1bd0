// Turns a recipe's sounds, tracks and arranged sections into timed notes.
#pragma once

#include <vector>

#include "devtools/synth/note_renderer.h"
#include "devtools/synth/recipe.h"

namespace devtools::synth {

struct NoteEvent {
  const Patch* patch = nullptr;
  double time = 0.0;  // seconds
  NoteRequest note;
  Placement placement;
};

// In time order. Swing and humanising are applied; nothing is wrapped yet.
std::vector<NoteEvent> BuildScore(const Recipe& recipe);

}  // namespace devtools::synth
