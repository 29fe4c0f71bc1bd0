/*
 * Turns a story's JSON text into a StorySequence and refuses content that breaks a rule. LoadFile
 * reads the file and hands the text to Parse, which walks from the root to the panels and from
 * each panel to its actors, streams and blasts, with one reader function per kind of object. The
 * readers share no mutable state: each gets a JsonElement for lookup and failure messages, and
 * returns a finished value. Failures are exceptions, so a caller gets a complete sequence or none.
 * Stream and blast times are limited by their own panel's duration, which is therefore read before
 * them.
 */
#include "game/story/story_sequence.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/content_folder.h"
#include "engine/json/json_element.h"
#include "game/level/loading/level_json.h"

namespace game {
namespace {

using Json = nlohmann::json;

// The view shows about 18 x 8.4 units; pictures may start or end a little outside it.
constexpr float Reach = 16.0F;
// Upper limit of "grainsPerFrame". The player makes one CreateGrain call per grain, so raising
// this raises the cost of each frame of pouring.
constexpr int MaxGrainsPerFrame = 60;

// The spellings a file may use for "ease"; Named rejects one that is not listed here, even if the
// engine has such an ease.
constexpr std::pair<const char*, engine::Ease> Eases[] = {
    {"Linear", engine::Ease::Linear},       {"InSine", engine::Ease::InSine},
    {"OutSine", engine::Ease::OutSine},     {"InOutSine", engine::Ease::InOutSine},
    {"InQuad", engine::Ease::InQuad},       {"OutQuad", engine::Ease::OutQuad},
    {"InOutQuad", engine::Ease::InOutQuad}, {"OutCubic", engine::Ease::OutCubic},
    {"OutBack", engine::Ease::OutBack},     {"OutBounce", engine::Ease::OutBounce},
    {"InBack", engine::Ease::InBack},       {"OutElastic", engine::Ease::OutElastic},
};
constexpr const char* Faces[] = {"Normal", "Angry", "Shocked", "Sad", "Happy"};
// Takes the spelling from GrainTypeName, so the name used in content cannot drift from the type's
// own name.
constexpr std::pair<const char*, GrainType> Poured(GrainType type) { return {GrainTypeName(type), type}; }
// Only these four types can be poured; a stream naming another grain type fails until it is added
// here.
constexpr std::pair<const char*, GrainType> PouredGrains[] = {Poured(GrainType::Normal), Poured(GrainType::Water),
                                                              Poured(GrainType::Lava), Poured(GrainType::Acid)};

using engine::JsonElement;

// Both ends of the range are accepted. A missing field gives the fallback without a range check,
// so callers must pass a sensible one.
float Number(const JsonElement& at, const char* field, float fallback, float min, float max) {
  const Json* value = at.Find(field);
  if (value == nullptr) return fallback;
  auto number = static_cast<float>(at.Number(*value, field));
  if (number < min || number > max)
    at.FailField(field, "must lie between " + Json(min).dump() + " and " + Json(max).dump() + ", not " + value->dump());
  return number;
}

// Takes a value the caller has already found. The code after the first check dereferences the
// pair, so it relies on FailField throwing.
engine::Vector2 Point(const JsonElement& at, const Json& value, const char* field) {
  std::optional<engine::Vector2> p = engine::JsonNumberPair(value);
  if (!p) at.FailField(field, "must be a pair of numbers [x, y]");
  // Phrased as "not within reach" because comparisons with NaN are false: a NaN would be refused
  // as well. (-16, 16) passes, (16.5, 0) does not.
  if (!(std::abs(p->x) <= Reach && std::abs(p->y) <= Reach))
    at.FailField(field, value.dump() + " lies too far from the view (x and y from -16 to 16)");
  return *p;
}

engine::Vector2 PointOr(const JsonElement& at, const char* field, engine::Vector2 fallback) {
  const Json* value = at.Find(field);
  return value == nullptr ? fallback : Point(at, *value, field);
}

// An absent optional field gives an empty string while a present but empty one is an error, so
// callers can read an empty result as "not given".
std::string Text(const JsonElement& at, const char* field, bool required) {
  const Json* value = required ? &at.Require(field) : at.Find(field);
  if (value == nullptr) return {};
  if (!value->is_string() || value->get<std::string>().empty()) at.FailField(field, "must be a non-empty text");
  return value->get<std::string>();
}

std::string ArtName(const JsonElement& at, const char* field, bool required) {
  std::string name = Text(at, field, required);
  // A name, never a path: the pictures all come from the art folder.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      at.FailField(field, "must name a picture of the art folder (letters, digits, _), not \"" + name + "\"");
  return name;
}

bool Flag(const JsonElement& at, const char* field) {
  const Json* value = at.Find(field);
  return value != nullptr && at.Bool(*value, field);
}

// Matching is exact, letter case included: "insine" is refused although "InSine" is known. An
// absent field gives the fallback. Nothing is returned after FailField, so that call must throw.
template <typename T, size_t N>
T Named(const JsonElement& at, const char* field, const std::pair<const char*, T> (&names)[N], T fallback) {
  std::string name = Text(at, field, false);
  if (name.empty()) return fallback;
  for (const auto& [known, value] : names)
    if (name == known) return value;
  at.FailField(field, "\"" + name + "\" is not one the story knows");
}

// An object with only the fields given.
void Fields(const JsonElement& at, std::initializer_list<std::string_view> allowed) {
  at.RequireObject();
  at.OnlyFields(allowed);
}

// Call only once "to" is known to exist: at() would otherwise throw the JSON library's own error,
// without the element's name. A duration of zero is kept as it is; AnimateActor turns it into the
// time left in the panel.
StoryMotion Motion(const JsonElement& at) {
  StoryMotion motion;
  motion.to = Point(at, at.Value().at("to"), "to");
  motion.delay = Number(at, "delay", 0.0F, 0.0F, StorySequence::MaxDuration);
  motion.duration = Number(at, "duration", 0.0F, 0.0F, StorySequence::MaxDuration);
  motion.ease = Named(at, "ease", Eases, engine::Ease::InOutSine);
  return motion;
}

// Needs actor.cat to be set already. Without the field the actor keeps its default face.
void ReadFace(const JsonElement& at, StoryActor& actor) {
  const Json* face = at.Find("face");
  if (face == nullptr) return;
  if (!actor.cat) at.Fail("\"face\" is for the cat only");
  actor.face = Text(at, "face", true);
  bool known = false;
  for (const char* name : Faces) known = known || actor.face == name;
  if (!known) at.FailField("face", face->dump() + " must be Normal, Angry, Shocked, Sad or Happy");
}

StoryActor Actor(const JsonElement& at) {
  Fields(at, {"art", "cat", "face", "at", "height", "order", "flip", "to", "delay", "duration", "ease", "spin", "bob",
              "bobPeriod", "pop", "vanish"});
  StoryActor actor;
  actor.cat = Flag(at, "cat");
  // A picture is required unless the actor is the cat, so the flag has to be read first.
  actor.art = ArtName(at, "art", !actor.cat);
  if (actor.cat && !actor.art.empty()) at.Fail("an actor is either the cat or a picture (\"art\"), not both");
  ReadFace(at, actor);
  actor.at = Point(at, at.Require("at"), "at");
  actor.height = Number(at, "height", 1.0F, 0.05F, 20.0F);
  // Read as a float and cut toward zero: 2.9 becomes 2 and -2.9 becomes -2.
  actor.order = static_cast<int>(Number(at, "order", 0.0F, -100.0F, 100.0F));
  actor.flip = Flag(at, "flip");
  if (at.Find("to") != nullptr) {
    actor.move = Motion(at);
  } else if (at.Find("delay") || at.Find("duration") || at.Find("ease")) {
    at.Fail("\"delay\", \"duration\" and \"ease\" belong to a move: \"to\" is missing");
  }
  actor.spin = Number(at, "spin", 0.0F, -3600.0F, 3600.0F);
  actor.bob = Number(at, "bob", 0.0F, 0.0F, 2.0F);
  actor.bobPeriod = Number(at, "bobPeriod", 0.8F, 0.1F, 10.0F);
  // The range starts at -1 so that a file may also write "no pop" explicitly; the player treats a
  // negative time as none.
  actor.pop = Number(at, "pop", -1.0F, -1.0F, StorySequence::MaxDuration);
  actor.vanish = Number(at, "vanish", -1.0F, -1.0F, StorySequence::MaxDuration);
  // Equal times fail too: pop 2 with vanish 2 is refused, pop 2 with vanish 2.5 passes. Without a
  // pop (-1), a vanish at 0 is valid.
  if (actor.vanish >= 0.0F && actor.vanish <= actor.pop) at.Fail("\"vanish\" must come after \"pop\"");
  return actor;
}

// Alpha is not part of the field: a colour that is read gets alpha 1.
engine::Color GrainColor(const JsonElement& at, engine::Color fallback) {
  const Json* value = at.Find("color");
  if (value == nullptr) return fallback;
  const char* problem = "must be three numbers [r, g, b] from 0 to 1";
  if (!value->is_array() || value->size() != 3) at.FailField("color", problem);
  float rgb[3];
  for (int i = 0; i < 3; ++i) {
    const Json& c = (*value)[i];
    if (!c.is_number() || c.get<float>() < 0.0F || c.get<float>() > 1.0F) at.FailField("color", problem);
    rgb[i] = c.get<float>();
  }
  // Pure red is the grid's key colour for an empty cell: nudged off it.
  if (rgb[0] == 1.0F && rgb[1] == 0.0F && rgb[2] == 0.0F) rgb[1] = 0.01F;
  return {rgb[0], rgb[1], rgb[2], 1.0F};
}

StorySandStream Stream(const JsonElement& at, float panelDuration) {
  Fields(at, {"at", "width", "type", "color", "start", "stop", "grainsPerFrame"});
  StorySandStream stream;
  stream.at = Point(at, at.Require("at"), "at");
  stream.width = Number(at, "width", 0.5F, 0.05F, 16.0F);
  stream.type = Named(at, "type", PouredGrains, GrainType::Normal);
  stream.color = GrainColor(at, stream.color);
  stream.start = Number(at, "start", 0.0F, 0.0F, panelDuration);
  // The start just read is the lower limit, so it must be read first. In a 4 s panel with start 3,
  // a stop of 2 fails and a missing stop becomes 4.
  stream.stop = Number(at, "stop", panelDuration, stream.start, panelDuration);
  stream.grainsPerFrame = static_cast<int>(Number(at, "grainsPerFrame", 6.0F, 1.0F, MaxGrainsPerFrame));
  return stream;
}

StorySandBlast Blast(const JsonElement& at, float panelDuration) {
  Fields(at, {"at", "time", "radius"});
  StorySandBlast blast;
  blast.at = Point(at, at.Require("at"), "at");
  blast.time = Number(at, "time", 0.0F, 0.0F, panelDuration);
  blast.radius = Number(at, "radius", 1.5F, 0.1F, 6.0F);
  return blast;
}

// An absent list gives an empty vector. Items keep the file's order, which AnimatePanel needs to
// match actors to their objects by index.
template <typename T, typename Read>
std::vector<T> List(const JsonElement& at, const char* field, const char* item, Read&& read) {
  std::vector<T> items;
  if (const Json* list = at.Find(field)) at.Each(*list, field, item, [&](const JsonElement& e) { items.push_back(read(e)); });
  return items;
}

StoryPanel Panel(const JsonElement& at) {
  Fields(at, {"duration", "caption", "backdrop", "backdropWidth", "camera", "actors", "sand", "blasts"});
  StoryPanel panel;
  panel.duration = Number(at, "duration", 4.0F, 1.0F, 10.0F);
  panel.caption = Text(at, "caption", true);
  // front() and back() are valid because Text has refused an empty caption. A lone "[" fails here,
  // its last character being "[" too.
  if (panel.caption.front() != '[' || panel.caption.back() != ']')
    at.FailField("caption", "must be a key of the string table in brackets, as \"[STORY_INTRO_1]\"");
  panel.backdrop = ArtName(at, "backdrop", true);
  panel.backdropWidth = Number(at, "backdropWidth", 20.0F, 4.0F, 40.0F);
  if (const Json* camera = at.Find("camera")) {
    JsonElement view = at.Child(*camera, "camera");
    Fields(view, {"from", "to"});
    panel.cameraFrom = PointOr(view, "from", {});
    // Without "to" the camera stays at "from", so "from" is read first; the player then starts no
    // pan.
    panel.cameraTo = PointOr(view, "to", panel.cameraFrom);
  }
  panel.actors = List<StoryActor>(at, "actors", "actor", Actor);
  panel.sand = List<StorySandStream>(at, "sand", "sand", [&](const JsonElement& s) { return Stream(s, panel.duration); });
  panel.blasts = List<StorySandBlast>(at, "blasts", "blast", [&](const JsonElement& b) { return Blast(b, panel.duration); });
  return panel;
}

}  // namespace

float StorySequence::Duration() const {
  float total = 0.0F;
  for (const StoryPanel& panel : panels) total += panel.duration;
  return total;
}

// The player loads one sprite per name returned here and finds it again by that name, so a name
// left out would leave its renderer without a picture. Cats are skipped because they have none.
std::vector<std::string> StorySequence::ArtNames() const {
  std::vector<std::string> names;
  auto add = [&names](const std::string& name) {
    for (const std::string& known : names)
      if (known == name) return;
    names.push_back(name);
  };
  for (const StoryPanel& panel : panels) {
    add(panel.backdrop);
    for (const StoryActor& actor : panel.actors)
      if (!actor.cat) add(actor.art);
  }
  return names;
}

StorySequence StorySequence::Parse(const std::string& text, const std::string& fileName) {
  Json json = level_json::ParseText(text, fileName);
  JsonElement root(json, fileName);
  Fields(root, {"panels"});
  const Json& panels = root.Require("panels");
  if (!panels.is_array() || panels.size() < MinPanels || panels.size() > MaxPanels)
    root.FailField("panels", "must list " + std::to_string(MinPanels) + " to " + std::to_string(MaxPanels) + " panels");
  StorySequence sequence;
  root.Each(panels, "panels", "panel", [&](const JsonElement& panel) { sequence.panels.push_back(Panel(panel)); });
  // The limits on single panels would allow 6 x 10 = 60 s, so the sum has its own check: four
  // panels of 8 s make 32 and fail, six of 5 s make 30 and pass.
  if (sequence.Duration() > MaxDuration)
    root.Fail("the panels last " + std::to_string(sequence.Duration()) + " s, more than a story may (" +
                       std::to_string(static_cast<int>(MaxDuration)) + " s)");
  return sequence;
}

StorySequence StorySequence::LoadFile(const std::string& path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
  // the name.
  std::string name = path.substr(path.find_last_of('/') + 1);
  return Parse(level_json::ReadText(path), name);
}

// The intro leaves the switch for the shared return, which also serves a value outside the enum.
// With no default label, compilers can warn when a new type is not handled.
const char* StorySequence::FileName(StoryType type) {
  switch (type) {
    case StoryType::Outro1:
      return "outro1.json";
    case StoryType::Outro2:
      return "outro2.json";
    case StoryType::Intro:
      break;
  }
  return "intro.json";
}

std::string StorySequence::DefaultPath(StoryType type) {
  return engine::ContentFolder() + "/story/" + FileName(type);
}

}  // namespace game
