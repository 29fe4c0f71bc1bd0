/*
 * Turns JSON objects into patches, layers, envelopes and filter stages, checking names and ranges
 * on the way. ParsePatch is the way in for an instrument: it reads the patch-wide fields, then
 * gives ParseLayer either the items of "layers" or the patch object itself. ParseWave,
 * ParseEnvelope and ParseFilterStage also serve the recipe parser for beds, grains and effects.
 * RejectUnknown has to follow the last read of an object, so helpers that read only some of its
 * fields leave that call to their caller.
 */
#include "devtools/synth/patch_reader.h"

#include <map>

namespace devtools::synth {
namespace {

using nlohmann::json;

void ParseLayerFilter(JsonReader r, FilterParams& f) {
  f.type = ParseFilterType(r);
  f.cutoff = r.Number("cutoff", f.cutoff, 10.0, 40000.0);
  f.cutoffEnd = r.Number("to", 0.0, 0.0, 40000.0);
  // Zero means the cutoff stays put, so the range above has to start there, which also lets in
  // values too low for a filter. This closes the gap: 5 fails here, while 0 and 10 pass.
  if (f.cutoffEnd > 0.0 && f.cutoffEnd < 10.0) r.Fail("to", "must be at least 10 Hz");
  f.sweepTime = r.Number("time", f.sweepTime, 0.001, 60.0);
  f.q = r.Number("q", f.q, 0.05, 40.0);
  f.keyTrack = r.Number("track", 0.0, -2.0, 2.0);
  r.RejectUnknown();
}

// "harmonics" and "partials" may both be given; the lists are then joined, harmonics first. With
// neither, the result is empty and the layer keeps its wave.
std::vector<Partial> ParsePartials(JsonReader& r) {
  std::vector<Partial> partials;
  if (r.Has("harmonics")) {
    const json& list = r.Value().at("harmonics");
    if (!list.is_array() || list.empty()) r.Fail("harmonics", "must be a list of gains");
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_number()) r.Fail("harmonics", "must be a list of gains");
      // The place in the list sets the ratio: [1, 0, 0.25] gives ratios 1, 2 and 3, so a gain of 0
      // holds the place of a harmonic that should be silent.
      partials.push_back({static_cast<double>(i + 1), list[i].get<double>(), 1.0});
    }
  }
  if (r.Has("partials")) {
    const json& list = r.Value().at("partials");
    if (!list.is_array() || list.empty()) r.Fail("partials", "must be a list of [ratio, gain, decay scale]");
    for (const auto& item : list) {
      if (!item.is_array() || item.size() < 2 || item.size() > 3)
        r.Fail("partials", "each partial is [ratio, gain] or [ratio, gain, decay scale]");
      for (const auto& n : item)
        if (!n.is_number()) r.Fail("partials", "each partial is [ratio, gain] or [ratio, gain, decay scale]");
      // Relies on the checks above: at least two items, all of them numbers. A missing third item
      // leaves the decay scale at 1.
      Partial p{item[0].get<double>(), item[1].get<double>(), item.size() == 3 ? item[2].get<double>() : 1.0};
      if (p.ratio <= 0.0 || p.decayScale <= 0.0) r.Fail("partials", "ratios and decay scales must be positive");
      partials.push_back(p);
    }
  }
  return partials;
}

// Does not call RejectUnknown, because in the single-layer form the same object also holds patch
// fields such as "pan". For the same reason the layer's loudness is "level", as "gain" belongs to
// the patch.
LayerParams ParseLayer(JsonReader& r) {
  LayerParams layer;
  layer.wave = ParseWave(r, "wave", Wave::Sine);
  layer.pulseWidth = r.Number("width", 0.5, 0.05, 0.95);
  layer.partials = ParsePartials(r);
  layer.unison = r.Integer("unison", 1, 1, 8);
  layer.detuneCents = r.Number("detune", 0.0, 0.0, 100.0);
  layer.ratio = r.Number("ratio", 1.0, 0.01, 64.0);
  layer.fixedHz = r.Number("hz", 0.0, 0.0, 20000.0);
  layer.delay = r.Number("delay", 0.0, 0.0, 10.0);
  layer.gain = DbToGain(r.Number("level", 0.0, -96.0, 24.0));
  layer.drive = r.Number("drive", 0.0, 0.0, 20.0);
  layer.envelope = ParseEnvelope(r, layer.envelope);
  layer.decayKeyTrack = r.Number("keyDecay", 0.0, -2.0, 2.0);
  if (r.Has("filter")) ParseLayerFilter(r.Object("filter"), layer.filter);
  // An empty "fm" object is enough to switch FM on: ratio and index then default to 1, while a
  // layer without the object keeps 0 for both. An empty "sweep" likewise starts 12 semitones off,
  // and an empty "vibrato" gives 10 cents at 5 Hz.
  if (r.Has("fm")) {
    JsonReader fm = r.Object("fm");
    layer.fmRatio = fm.Number("ratio", 1.0, 0.01, 64.0);
    layer.fmIndex = fm.Number("index", 1.0, 0.0, 50.0);
    layer.fmIndexEnd = fm.Number("to", 0.0, 0.0, 50.0);
    layer.fmTime = fm.Number("time", 0.0, 0.0, 60.0);
    fm.RejectUnknown();
    if (layer.wave != Wave::Sine) r.Fail("fm", "only sine layers take FM");
  }
  if (r.Has("sweep")) {
    JsonReader sweep = r.Object("sweep");
    layer.sweepSemitones = sweep.Number("from", 12.0, -96.0, 96.0);
    layer.sweepTime = sweep.Number("time", 0.05, 0.001, 30.0);
    sweep.RejectUnknown();
  }
  if (r.Has("vibrato")) {
    JsonReader vib = r.Object("vibrato");
    layer.vibratoRate = vib.Number("rate", 5.0, 0.0, 100.0);
    layer.vibratoCents = vib.Number("cents", 10.0, 0.0, 1200.0);
    layer.vibratoDelay = vib.Number("delay", 0.0, 0.0, 30.0);
    vib.RejectUnknown();
  }
  if (r.Has("pluck")) {
    JsonReader pluck = r.Object("pluck");
    layer.pluckBrightness = pluck.Number("brightness", 0.5, 0.0, 1.0);
    layer.pluckDecay = pluck.Number("decay", 1.5, 0.01, 30.0);
    pluck.RejectUnknown();
  }
  return layer;
}

}  // namespace

Wave ParseWave(JsonReader& r, const std::string& key, Wave fallback) {
  static const std::map<std::string, Wave> waves{
      {"sine", Wave::Sine},     {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
      {"square", Wave::Square}, {"pulse", Wave::Pulse},       {"white", Wave::White},
      {"pink", Wave::Pink},     {"brown", Wave::Brown},       {"pluck", Wave::Pluck}};
  if (!r.Has(key)) return fallback;
  std::string name = r.Text(key);
  auto found = waves.find(name);
  if (found == waves.end())
    r.Fail(key, "\"" + name + "\" is not a wave (sine triangle saw square pulse white pink brown pluck)");
  // Reached only with a match, since Fail throws.
  return found->second;
}

// There is no word for FilterType::None; a layer gets that only by having no "filter" object.
FilterType ParseFilterType(JsonReader& r) {
  static const std::map<std::string, FilterType> types{
      {"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass},
      {"peak", FilterType::Peak},       {"lowshelf", FilterType::LowShelf}, {"highshelf", FilterType::HighShelf}};
  std::string name = r.Text("type");
  auto found = types.find(name);
  if (found == types.end())
    r.Fail("type", "\"" + name + "\" is not a filter (lowpass highpass bandpass peak lowshelf highshelf)");
  return found->second;
}

// The envelope passed in supplies the defaults, so callers with different needs share one reader,
// and a field left out keeps the caller's value.
Envelope ParseEnvelope(JsonReader& r, Envelope env) {
  env.attack = r.Number("attack", env.attack, 0.0, 30.0);
  env.decay = r.Number("decay", env.decay, 0.0001, 60.0);
  env.sustain = r.Number("sustain", env.sustain, 0.0, 1.0);
  env.release = r.Number("release", env.release, 0.0, 30.0);
  return env;
}

// Ends with RejectUnknown, so a caller that keeps other fields in the same object must read them
// first, as ParseEffect does with "effect" and "mix".
FilterStage ParseFilterStage(JsonReader& r) {
  FilterStage stage;
  stage.type = ParseFilterType(r);
  stage.cutoff = r.Number("cutoff", stage.cutoff, 10.0, 40000.0);
  stage.q = r.Number("q", stage.q, 0.05, 40.0);
  stage.gainDb = r.Number("gain", 0.0, -48.0, 48.0);
  r.RejectUnknown();
  return stage;
}

Patch ParsePatch(JsonReader r, const std::string& name) {
  Patch patch;
  patch.name = name;
  patch.gain = DbToGain(r.Number("gain", 0.0, -96.0, 24.0));
  patch.pan = r.Number("pan", 0.0, -1.0, 1.0);
  patch.reverb = r.Number("reverb", 0.0, 0.0, 4.0);
  patch.echo = r.Number("echo", 0.0, 0.0, 4.0);
  if (r.Has("layers")) {
    for (auto& layer : r.Objects("layers")) {
      patch.layers.push_back(ParseLayer(layer));
      layer.RejectUnknown();
    }
    if (patch.layers.empty()) r.Fail("layers", "needs at least one layer");
  } else {
    // Patch and layer fields share one object here, so the check for unknown fields waits until
    // both sets have been read.
    patch.layers.push_back(ParseLayer(r));
  }
  r.RejectUnknown();
  return patch;
}

}  // namespace devtools::synth
