// Reading instruments and the filters and envelopes that recipes share, from checked JSON.
#pragma once

#include <string>

#include "devtools/synth/json_reader.h"
#include "devtools/synth/patch.h"
#include "devtools/synth/recipe.h"

namespace devtools::synth {

Wave ParseWave(JsonReader& r, const std::string& key, Wave fallback);
FilterType ParseFilterType(JsonReader& r);
// Fields attack, decay, sustain and release over the defaults given.
Envelope ParseEnvelope(JsonReader& r, Envelope env);
FilterStage ParseFilterStage(JsonReader& r);
// One layer in the object itself, or several under "layers".
Patch ParsePatch(JsonReader r, const std::string& name);

}  // namespace devtools::synth
