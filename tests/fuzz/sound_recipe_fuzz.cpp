// Feeds arbitrary bytes to the sound recipe reader and lays out the score of whatever it reads:
// only std::runtime_error may come out. The recipe sits in the shipped sounds folder, so a
// "library" reference reaches the shared instruments.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "devtools/synth/recipe.h"
#include "devtools/synth/score.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    devtools::synth::Recipe recipe = devtools::synth::ParseRecipe(text, SANDCAT_CONTENT_DIR "/sounds/fuzz.json");
    devtools::synth::BuildScore(recipe);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
