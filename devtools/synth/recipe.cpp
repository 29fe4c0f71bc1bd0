/*
 * Builds a Recipe from JSON text. LoadRecipe reads the file and passes its text to ParseRecipe,
 * which parses the JSON, runs RecipeParser over it and puts the recipe's path in front of error
 * messages. RecipeParser fills one Recipe in a fixed order, because later parts depend on earlier
 * ones: tracks and sounds point at patches, the arrangement names sections, and echoes timed in
 * beats need the tempo. Problems travel as RecipeError inside and leave as std::runtime_error.
 */
#include "devtools/synth/recipe.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "devtools/synth/json_reader.h"
#include "devtools/synth/patch_reader.h"

namespace devtools::synth {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Stands for "no end" in loops, in seconds. Grains and beds are read before CheckLength works out
// a loop's length from its arrangement, so the real end may not be known yet.
constexpr double kHuge = 1e9;

// Messages carry no path; LoadLibrary catches them and adds it.
json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw RecipeError("cannot open");
  try {
    return json::parse(in);
  } catch (const json::parse_error& e) {
    throw RecipeError(std::string("not valid JSON (") + e.what() + ")");
  }
}

// Holds only a reference to the recipe, which must outlive the parser. Helpers that are not static
// read settings already stored there or add inline patches to it.
class RecipeParser {
 public:
  explicit RecipeParser(Recipe& recipe) : _recipe(recipe) {}

  // The order matters. Timing and "loop" come first because tracks, grains, beds and echoes use
  // them; patches come before whatever plays them, sections before the arrangement, and
  // CheckLength last.
  void Parse(JsonReader& r, const fs::path& folder) {
    _recipe.rate = r.Integer("rate", 44100, 8000, 192000);
    _recipe.channels = r.Integer("channels", 1, 1, 2);
    // The range starts at 0, so the cast to unsigned cannot wrap, and its top of 1 << 30 still
    // fits an int.
    _recipe.seed = static_cast<uint64_t>(r.Integer("seed", 1, 0, 1 << 30));
    _recipe.loop = r.Boolean("loop", false);
    _recipe.length = r.Number("length", 0.0, 0.0, 600.0);
    _recipe.tail = r.Number("tail", 0.3, 0.0, 30.0);
    _recipe.tempo = r.Number("tempo", 120.0, 20.0, 2000.0);
    _recipe.beatsPerBar = r.Integer("beatsPerBar", 4, 1, 16);
    _recipe.swing = r.Number("swing", 0.0, 0.0, 0.45);
    _recipe.swingUnit = r.Number("swingUnit", 0.5, 0.0625, 4.0);
    if (r.Has("humanize")) {
      JsonReader h = r.Object("humanize");
      _recipe.humanizeTime = h.Number("time", 0.0, 0.0, 0.05);
      _recipe.humanizeVelocity = h.Number("velocity", 0.0, 0.0, 0.5);
      h.RejectUnknown();
    }
    // The library goes in before the recipe's own patches, so a patch of the same name below
    // replaces the library's. Both must be in place before sounds and tracks look patches up. The
    // path is relative to the recipe's folder, though an absolute one replaces it.
    if (r.Has("library")) LoadLibrary(r, folder / r.Text("library"));
    if (r.Has("patches")) {
      JsonReader patches = r.Object("patches");
      for (const auto& [name, value] : patches.Value().items()) {
        patches.Has(name);
        _recipe.patches[name] = ParsePatch(JsonReader(value, patches.Where() + "." + name), name);
      }
    }
    for (auto& s : r.Objects("sounds")) _recipe.sounds.push_back(ParseSound(s));
    // True allows "at". Tracks inside sections pass false, and since the field is then never read,
    // RejectUnknown refuses it.
    for (auto& t : r.Objects("tracks")) _recipe.tracks.push_back(ParseTrack(t, true));
    if (r.Has("sections")) ParseSections(r.Object("sections"));
    ParseArrangement(r);
    for (auto& g : r.Objects("grains")) _recipe.grains.push_back(ParseGrains(g));
    for (auto& b : r.Objects("beds")) _recipe.beds.push_back(ParseBed(b));
    if (r.Has("reverb")) {
      _recipe.hasReverb = true;
      _recipe.reverb = ParseEffect(r.Object("reverb"), EffectType::Reverb);
    }
    if (r.Has("echo")) {
      _recipe.hasEcho = true;
      _recipe.echo = ParseEffect(r.Object("echo"), EffectType::Echo);
    }
    // Kept in the order written. Without a fixed type, each item has to name its own in "effect".
    for (auto& m : r.Objects("master")) _recipe.master.push_back(ParseEffect(m, std::nullopt));
    if (r.Has("level")) {
      JsonReader level = r.Object("level");
      _recipe.peakDb = level.Number("peak", -1.0, -40.0, -0.1);
      _recipe.loudnessDb = level.Number("loudness", -16.0, -60.0, -3.0);
      level.RejectUnknown();
    }
    _recipe.quality = r.Number("quality", 0.4, -0.1, 1.0);
    r.RejectUnknown();
    CheckLength(r);
  }

 private:
  void LoadLibrary(JsonReader& r, const fs::path& path) {
    // Declared outside the try so that it outlives the readers below, which work on its contents.
    json library;
    try {
      library = ReadJson(path);
    } catch (const RecipeError& e) {
      r.Fail("library", path.string() + ": " + e.what());
    }
    JsonReader lib(library, "library " + path.filename().string());
    JsonReader patches = lib.Object("patches");
    for (const auto& [name, value] : patches.Value().items()) {
      // The result is dropped on purpose: asking for the name marks it as known, so RejectUnknown
      // below accepts it.
      patches.Has(name);
      _recipe.patches[name] = ParsePatch(JsonReader(value, patches.Where() + "." + name), name);
    }
    patches.RejectUnknown();
    // A library may hold nothing but "patches", so it cannot name a further library.
    lib.RejectUnknown();
  }

  // The pointer stays good while the recipe grows: map entries do not move when others are added,
  // and an inline patch sits on the heap, so a growing vector moves only its unique_ptr. Replacing
  // a map entry after this would change the sound of whatever already points at it.
  const Patch* FindPatch(JsonReader& r) {
    if (!r.Has("patch")) r.Fail("patch", "is missing");
    const json& value = r.Value().at("patch");
    if (value.is_object()) {
      _recipe.inlinePatches.push_back(std::make_unique<Patch>(ParsePatch(JsonReader(value, r.Where() + ".patch"), "")));
      return _recipe.inlinePatches.back().get();
    }
    std::string name = r.Text("patch");
    auto found = _recipe.patches.find(name);
    if (found == _recipe.patches.end()) r.Fail("patch", "no patch is called \"" + name + "\"");
    return &found->second;
  }

  // Settles the defaults now, so the Placement holds final values. With a patch reverb of 0.3, a
  // sound that says nothing gets 0.3 and one that says 0 gets none. Grains and beds have no patch
  // and pass null, which makes the defaults 0.
  static Placement ParsePlacement(JsonReader& r, const Patch* patch) {
    Placement p;
    p.pan = r.Number("pan", patch ? patch->pan : 0.0, -1.0, 1.0);
    p.reverb = r.Number("reverb", patch ? patch->reverb : 0.0, 0.0, 4.0);
    p.echo = r.Number("echo", patch ? patch->echo : 0.0, 0.0, 4.0);
    return p;
  }

  // Turns the note parser's std::invalid_argument into an error that names the field. No return is
  // needed after the catch because Fail always throws.
  int ReadNote(JsonReader& r, const std::string& key, const std::string& fallback) {
    std::string text = r.Text(key, fallback);
    try {
      return ParseNoteName(text);
    } catch (const std::invalid_argument& e) {
      r.Fail(key, e.what());
    }
  }

  SoundEvent ParseSound(JsonReader& r) {
    SoundEvent e;
    e.patch = FindPatch(r);
    e.at = r.Number("at", 0.0, 0.0, 600.0);
    if (r.Has("hz") && r.Has("note")) r.Fail("hz", "give either hz or note");
    // The fallback of 0 is never used, as "hz" is known to be present. With neither field the
    // sound plays C4.
    e.frequency = r.Has("hz") ? r.Number("hz", 0.0, 1.0, 20000.0) : MidiToHz(ReadNote(r, "note", "C4"));
    e.hold = r.Number("hold", 0.2, 0.0, 600.0);
    e.velocity = r.Number("velocity", 1.0, 0.0, 2.0);
    e.placement = ParsePlacement(r, e.patch);
    r.RejectUnknown();
    return e;
  }

  // The fields present decide the kind: notes alone, chords with or without steps, or steps alone.
  // The patch is found first because ParsePlacement takes its defaults from it.
  Track ParseTrack(JsonReader& r, bool topLevel) {
    Track t;
    t.where = r.Where();
    t.patch = FindPatch(r);
    int kinds = (r.Has("notes") ? 1 : 0) + (r.Has("chords") ? 1 : 0);
    if (kinds == 2) r.Fail("notes", "a track has notes or chords, not both");
    int bpb = _recipe.beatsPerBar;
    double step = r.Number("step", 0.25, 0.015625, 16.0);
    // Hands a field's text to one of the line parsers and reports its std::invalid_argument under
    // that field's name.
    auto parse = [&r](const std::string& key, const auto& read) {
      try {
        read(r.Text(key));
      } catch (const std::invalid_argument& e) {
        r.Fail(key, e.what());
      }
    };
    if (r.Has("notes")) parse("notes", [&](const std::string& text) { t.notes = ParseNoteLine(text, bpb); });
    if (r.Has("chords")) {
      t.kind = TrackKind::Chords;
      parse("chords", [&](const std::string& text) { t.chords = ParseChordLine(text, bpb); });
    }
    if (r.Has("steps")) {
      if (r.Has("notes")) r.Fail("steps", "a notes track has no steps");
      t.hasSteps = true;
      parse("steps", [&](const std::string& text) { t.steps = ParseSteps(text, step, bpb); });
      // Next to chords the kind stays Chords, and hasSteps is what tells that hits were given too.
      if (kinds == 0) t.kind = TrackKind::Steps;
    }
    if (kinds == 0 && !t.hasSteps) r.Fail("notes", "a track needs notes, chords or steps");
    t.style = ParseStyle(r);
    // Block is the default, so this lets through tracks that name no style, and also an explicit
    // "block" on any track.
    if (t.style != ChordStyle::Block && t.kind != TrackKind::Chords) r.Fail("style", "only chord tracks have a style");
    // Block, Root and RootFifth are accepted without steps; the three arpeggio styles are not.
    if ((t.style == ChordStyle::Up || t.style == ChordStyle::Down || t.style == ChordStyle::UpDown) && !t.hasSteps)
      r.Fail("style", "an arpeggio needs steps");
    t.lowest = ReadNote(r, "range", "C4");
    t.stepNote = ReadNote(r, "note", "C4");
    // The two add up in semitones: octave 1 with transpose -2 gives 10, and the limits together
    // allow -96 to 96.
    t.transpose = r.Integer("transpose", 0, -48, 48) + 12 * r.Integer("octave", 0, -4, 4);
    t.velocity = r.Number("velocity", 1.0, 0.0, 2.0);
    t.gate = r.Number("gate", 0.9, 0.01, 8.0);
    if (topLevel) t.at = r.Number("at", 0.0, 0.0, 600.0);
    t.placement = ParsePlacement(r, t.patch);
    r.RejectUnknown();
    return t;
  }

  static ChordStyle ParseStyle(JsonReader& r) {
    static const std::map<std::string, ChordStyle> styles{
        {"block", ChordStyle::Block},   {"up", ChordStyle::Up},     {"down", ChordStyle::Down},
        {"updown", ChordStyle::UpDown}, {"root", ChordStyle::Root}, {"rootfifth", ChordStyle::RootFifth}};
    std::string name = r.Text("style", "block");
    auto found = styles.find(name);
    if (found == styles.end()) r.Fail("style", "\"" + name + "\" is not a style (block up down updown root rootfifth)");
    return found->second;
  }

  // Sections may be defined without being played; ParseArrangement only asks that an arrangement
  // exists once there is a section.
  void ParseSections(JsonReader sections) {
    for (const auto& [name, value] : sections.Value().items()) {
      sections.Has(name);
      JsonReader s(value, sections.Where() + "." + name);
      Section section;
      section.bars = s.Integer("bars", 4, 1, 256);
      for (auto& t : s.Objects("tracks")) section.tracks.push_back(ParseTrack(t, false));
      s.RejectUnknown();
      // Moving the section leaves its tracks' patch pointers valid, since they lead into the
      // recipe's patches and not into the section.
      _recipe.sections[name] = std::move(section);
    }
  }

  void ParseArrangement(JsonReader& r) {
    if (!r.Has("arrangement")) {
      if (!_recipe.sections.empty()) r.Fail("arrangement", "is missing: which sections play, in order?");
      return;
    }
    const json& list = r.Value().at("arrangement");
    if (!list.is_array() || list.empty()) r.Fail("arrangement", "must be a list of section names");
    for (const auto& item : list) {
      if (!item.is_string()) r.Fail("arrangement", "must be a list of section names");
      std::string name = item.get<std::string>();
      // This check is what lets ArrangementBeats look sections up with at() without throwing.
      // Repeated names are fine and play again.
      if (!_recipe.sections.count(name)) r.Fail("arrangement", "no section is called \"" + name + "\"");
      _recipe.arrangement.push_back(name);
    }
  }

  GrainCloud ParseGrains(JsonReader& r) {
    GrainCloud g;
    g.start = r.Number("start", 0.0, 0.0, 600.0);
    // The lower limit is the start just read, so a cloud cannot be told to end before it begins.
    g.end = r.Number("end", _recipe.loop ? kHuge : 1.0, g.start, kHuge);
    g.density = r.Number("density", 200.0, 0.1, 20000.0);
    auto duration = r.Pair("duration", {0.002, 0.01}, 0.0002, 1.0);
    g.duration = {duration.first, duration.second};
    auto hz = r.Pair("hz", {1000.0, 6000.0}, 20.0, 20000.0);
    g.frequency = {hz.first, hz.second};
    g.q = r.Number("q", 1.5, 0.1, 40.0);
    auto gain = r.Pair("level", {-24.0, -12.0}, -96.0, 24.0);
    // Stays in decibels as a range, unlike a bed's "level", which becomes a single linear gain.
    g.gainDb = {gain.first, gain.second};
    // "spread" is the pan range of the grains, separate from the "pan" that ParsePlacement reads
    // for the cloud.
    auto pan = r.Pair("spread", {0.0, 0.0}, -1.0, 1.0);
    g.pan = {pan.first, pan.second};
    g.envelope = ParseEnvelope(r, Envelope{0.0, 1.0, 1.0, 0.01});
    g.placement = ParsePlacement(r, nullptr);
    g.seed = static_cast<uint64_t>(r.Integer("seed", 0, 0, 1 << 30));
    r.RejectUnknown();
    return g;
  }

  NoiseBed ParseBed(JsonReader& r) {
    NoiseBed b;
    b.colour = ParseWave(r, "noise", Wave::Pink);
    // ParseWave knows the tonal waves and pluck as well, so the choice is narrowed to the noises
    // here.
    if (b.colour != Wave::White && b.colour != Wave::Pink && b.colour != Wave::Brown)
      r.Fail("noise", "must be white, pink or brown");
    b.start = r.Number("start", 0.0, 0.0, 600.0);
    b.end = r.Number("end", _recipe.loop ? kHuge : 1.0, b.start, kHuge);
    for (auto& f : r.Objects("filters")) b.filters.push_back(ParseFilterStage(f));
    b.gain = DbToGain(r.Number("level", -12.0, -96.0, 24.0));
    b.envelope = ParseEnvelope(r, Envelope{0.01, 1.0, 1.0, 0.05});
    for (auto& w : r.Objects("wobble")) {
      // Values in braces are evaluated left to right, and both are read before RejectUnknown runs.
      b.wobbles.push_back({w.Number("rate", 1.0, 0.01, 100.0), w.Number("depth", 0.2, 0.0, 1.0)});
      w.RejectUnknown();
    }
    b.placement = ParsePlacement(r, nullptr);
    b.seed = static_cast<uint64_t>(r.Integer("seed", 0, 0, 1 << 30));
    r.RejectUnknown();
    return b;
  }

  // A fixed type is given for the two send effects, whose objects then need no "effect" field;
  // master inserts pass nullopt. Only the fields of the chosen type are read, so "room" on an echo
  // is refused as unknown.
  EffectParams ParseEffect(JsonReader r, std::optional<EffectType> fixed) {
    static const std::map<std::string, EffectType> types{
        {"reverb", EffectType::Reverb},     {"echo", EffectType::Echo},         {"filter", EffectType::Filter},
        {"saturate", EffectType::Saturate}, {"compress", EffectType::Compress}, {"limit", EffectType::Limit},
        {"gain", EffectType::Gain}};
    EffectParams e;
    if (fixed) {
      e.type = *fixed;
    } else {
      std::string name = r.Text("effect");
      auto found = types.find(name);
      if (found == types.end())
        r.Fail("effect", "\"" + name + "\" is not an effect (reverb echo filter saturate compress limit gain)");
      e.type = found->second;
    }
    // A send defaults to its full wet level, an insert to 0.3 added to the dry signal.
    e.mix = r.Number("mix", fixed ? 1.0 : 0.3, 0.0, 4.0);
    switch (e.type) {
      case EffectType::Reverb:
        e.room = r.Number("room", 0.5, 0.0, 1.0);
        e.damp = r.Number("damp", 0.5, 0.0, 1.0);
        e.width = r.Number("width", 1.0, 0.0, 1.0);
        e.predelay = r.Number("predelay", 0.0, 0.0, 0.5);
        break;
      case EffectType::Echo:
        // Beats become seconds at the recipe's tempo: 0.5 beats at 120 is 0.5 * 60 / 120 = 0.25 s.
        // "delay" is not read in this case, so giving both is an error.
        if (r.Has("beats"))
          e.delay = r.Number("beats", 0.5, 0.01, 16.0) * _recipe.SecondsPerBeat();
        else
          e.delay = r.Number("delay", 0.25, 0.001, 4.0);
        // Stays below 1 so that the repeats die away: at 0.3 they fall to 0.3, 0.09, 0.027 and so
        // on.
        e.feedback = r.Number("feedback", 0.3, 0.0, 0.95);
        // The same key as the reverb's "damp", but here it is a frequency in Hz instead of an
        // amount from 0 to 1.
        e.dampHz = r.Number("damp", 5000.0, 100.0, 20000.0);
        e.pingPong = r.Boolean("pingpong", false);
        break;
      case EffectType::Filter:
        e.filter = ParseFilterStage(r);
        // ParseFilterStage has already rejected unknown fields, so this skips the shared check at
        // the end.
        return e;
      case EffectType::Saturate:
        e.drive = r.Number("drive", 1.0, 0.01, 20.0);
        break;
      case EffectType::Compress:
        e.threshold = r.Number("threshold", -18.0, -60.0, 0.0);
        e.ratio = r.Number("ratio", 3.0, 1.0, 50.0);
        e.attack = r.Number("attack", 0.005, 0.0001, 1.0);
        e.release = r.Number("release", 0.15, 0.001, 5.0);
        break;
      case EffectType::Limit:
        // Threshold and release start from other defaults than for compress: -6 dB and 0.05 s
        // here, against -18 dB and 0.15 s.
        e.threshold = r.Number("threshold", -6.0, -40.0, 0.0);
        e.release = r.Number("release", 0.05, 0.001, 5.0);
        e.lookahead = r.Number("lookahead", 0.002, 0.0001, 0.05);
        break;
      case EffectType::Gain:
        e.gainDb = r.Number("gain", 0.0, -60.0, 24.0);
        break;
    }
    r.RejectUnknown();
    return e;
  }

  // A loop must take its length from exactly one source, "length" or the arrangement. A written
  // length of 0 counts as not given. Clips that do not loop skip this, and 0 there means as long
  // as the sounds plus the tail.
  void CheckLength(JsonReader& r) {
    if (!_recipe.loop) return;
    if (_recipe.length == 0.0 && _recipe.arrangement.empty())
      r.Fail("length", "a loop needs a length or an arrangement");
    if (_recipe.length > 0.0 && !_recipe.arrangement.empty())
      r.Fail("length", "a loop with an arrangement takes its length from it");
    // A length of 0 here means there is an arrangement. At tempo 120 with 4 beats a bar, sections
    // of 4 and 2 bars give 24 beats, or 12 s.
    if (_recipe.length == 0.0) _recipe.length = _recipe.ArrangementBeats() * _recipe.SecondsPerBeat();
  }

  Recipe& _recipe;
};

}  // namespace

// Goes through the arrangement, not the sections, so a section played twice counts twice and one
// never played adds nothing. An empty arrangement gives 0.
double Recipe::ArrangementBeats() const {
  double beats = 0.0;
  for (const auto& section : arrangement) beats += sections.at(section).bars * beatsPerBar;
  return beats;
}

Recipe LoadRecipe(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseRecipe(text, path);
}

// The path need not be opened here: it supplies the name ("sounds/hit.json" gives "hit"), the
// start of error messages and the folder for "library". A bare file name has an empty parent, so
// the library is then looked up from the working directory.
Recipe ParseRecipe(const std::string& text, const std::string& path) {
  Recipe recipe;
  recipe.path = path;
  recipe.name = fs::path(path).stem().string();
  try {
    json document;
    try {
      document = json::parse(text);
    } catch (const json::parse_error& e) {
      // Rethrown as RecipeError so that the outer handler adds the path in one place.
      throw RecipeError(std::string("not valid JSON (") + e.what() + ")");
    }
    JsonReader root(document, "");
    RecipeParser(recipe).Parse(root, fs::path(path).parent_path());
  } catch (const RecipeError& e) {
    // The second handler is for other JSON errors, such as a wrong type met where values are read
    // directly.
    throw std::runtime_error(path + ": " + e.what());
  } catch (const json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  // Recipe holds unique_ptrs, so it can be moved but not copied. A move keeps the addresses of map
  // entries and inline patches, so the patch pointers in sounds and tracks still hold for the
  // caller.
  return recipe;
}

}  // namespace devtools::synth
