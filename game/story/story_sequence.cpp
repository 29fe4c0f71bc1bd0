#include "game/story/story_sequence.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/content_folder.h"
#include "game/level/loading/level_json.h"

namespace game {
namespace {

using Json = nlohmann::json;
using level_json::Fail;

// The view shows about 18 x 8.4 units; pictures may start or end a little outside it.
constexpr float Reach = 16.0F;
constexpr int MaxGrainsPerFrame = 60;

constexpr std::pair<const char*, engine::Ease> Eases[] = {
    {"Linear", engine::Ease::Linear},       {"InSine", engine::Ease::InSine},
    {"OutSine", engine::Ease::OutSine},     {"InOutSine", engine::Ease::InOutSine},
    {"InQuad", engine::Ease::InQuad},       {"OutQuad", engine::Ease::OutQuad},
    {"InOutQuad", engine::Ease::InOutQuad}, {"OutCubic", engine::Ease::OutCubic},
    {"OutBack", engine::Ease::OutBack},     {"OutBounce", engine::Ease::OutBounce},
    {"InBack", engine::Ease::InBack},       {"OutElastic", engine::Ease::OutElastic},
};
constexpr const char* Faces[] = {"Normal", "Angry", "Shocked", "Sad", "Happy"};
constexpr std::pair<const char*, GrainType> Poured(GrainType type) { return {GrainTypeName(type), type}; }
constexpr std::pair<const char*, GrainType> PouredGrains[] = {Poured(GrainType::Normal), Poured(GrainType::Water),
                                                              Poured(GrainType::Lava), Poured(GrainType::Acid)};

std::string Quoted(const char* field) { return std::string("\"") + field + "\""; }

const Json* Find(const Json& object, const char* field) {
  auto it = object.find(field);
  return it == object.end() ? nullptr : &*it;
}

void OnlyFields(const Json& object, std::initializer_list<const char*> allowed, const std::string& where) {
  if (!object.is_object()) Fail(where, "must be an object");
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* name : allowed) known = known || it.key() == name;
    if (!known) Fail(where, "unknown field \"" + it.key() + "\"");
  }
}

float Number(const Json& object, const char* field, const std::string& where, float fallback, float min, float max) {
  const Json* value = Find(object, field);
  if (value == nullptr) return fallback;
  if (!value->is_number() || !std::isfinite(value->get<double>())) Fail(where, Quoted(field) + " must be a number");
  float number = value->get<float>();
  if (number < min || number > max)
    Fail(where, Quoted(field) + " must lie between " + Json(min).dump() + " and " + Json(max).dump() + ", not " +
                    value->dump());
  return number;
}

engine::Vector2 Point(const Json& value, const char* field, const std::string& where) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    Fail(where, Quoted(field) + " must be a pair of numbers [x, y]");
  engine::Vector2 p{value[0].get<float>(), value[1].get<float>()};
  if (!(std::abs(p.x) <= Reach && std::abs(p.y) <= Reach))
    Fail(where, Quoted(field) + " " + value.dump() + " lies too far from the view (x and y from -16 to 16)");
  return p;
}

engine::Vector2 PointOr(const Json& object, const char* field, const std::string& where, engine::Vector2 fallback) {
  const Json* value = Find(object, field);
  return value == nullptr ? fallback : Point(*value, field, where);
}

std::string Text(const Json& object, const char* field, const std::string& where, bool required) {
  const Json* value = Find(object, field);
  if (value == nullptr) {
    if (required) Fail(where, Quoted(field) + " is missing");
    return {};
  }
  if (!value->is_string() || value->get<std::string>().empty())
    Fail(where, Quoted(field) + " must be a non-empty text");
  return value->get<std::string>();
}

std::string ArtName(const Json& object, const char* field, const std::string& where, bool required) {
  std::string name = Text(object, field, where, required);
  // A name, never a path: the pictures all come from the art folder.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      Fail(where, Quoted(field) + " must name a picture of the art folder (letters, digits, _), not \"" + name + "\"");
  return name;
}

bool Flag(const Json& object, const char* field, const std::string& where) {
  const Json* value = Find(object, field);
  if (value == nullptr) return false;
  if (!value->is_boolean()) Fail(where, Quoted(field) + " must be true or false");
  return value->get<bool>();
}

template <typename T, size_t N>
T Named(const Json& object, const char* field, const std::string& where, const std::pair<const char*, T> (&names)[N],
        T fallback) {
  std::string name = Text(object, field, where, false);
  if (name.empty()) return fallback;
  for (const auto& [known, value] : names)
    if (name == known) return value;
  Fail(where, Quoted(field) + " \"" + name + "\" is not one the story knows");
}

StoryMotion Motion(const Json& object, const std::string& where) {
  StoryMotion motion;
  motion.to = Point(object.at("to"), "to", where);
  motion.delay = Number(object, "delay", where, 0.0F, 0.0F, StorySequence::MaxDuration);
  motion.duration = Number(object, "duration", where, 0.0F, 0.0F, StorySequence::MaxDuration);
  motion.ease = Named(object, "ease", where, Eases, engine::Ease::InOutSine);
  return motion;
}

StoryActor Actor(const Json& object, const std::string& where) {
  OnlyFields(object,
             {"art", "cat", "face", "at", "height", "order", "flip", "to", "delay", "duration", "ease", "spin", "bob",
              "bobPeriod", "pop", "vanish"},
             where);
  StoryActor actor;
  actor.cat = Flag(object, "cat", where);
  actor.art = ArtName(object, "art", where, !actor.cat);
  if (actor.cat && !actor.art.empty()) Fail(where, "an actor is either the cat or a picture (\"art\"), not both");
  if (const Json* face = Find(object, "face")) {
    if (!actor.cat) Fail(where, "\"face\" is for the cat only");
    actor.face = Text(object, "face", where, true);
    bool known = false;
    for (const char* name : Faces) known = known || actor.face == name;
    if (!known) Fail(where, "\"face\" " + face->dump() + " must be Normal, Angry, Shocked, Sad or Happy");
  }
  actor.at = Point(level_json::Require(object, "at", where), "at", where);
  actor.height = Number(object, "height", where, 1.0F, 0.05F, 20.0F);
  actor.order = static_cast<int>(Number(object, "order", where, 0.0F, -100.0F, 100.0F));
  actor.flip = Flag(object, "flip", where);
  if (Find(object, "to") != nullptr) {
    actor.move = Motion(object, where);
  } else if (Find(object, "delay") || Find(object, "duration") || Find(object, "ease")) {
    Fail(where, "\"delay\", \"duration\" and \"ease\" belong to a move: \"to\" is missing");
  }
  actor.spin = Number(object, "spin", where, 0.0F, -3600.0F, 3600.0F);
  actor.bob = Number(object, "bob", where, 0.0F, 0.0F, 2.0F);
  actor.bobPeriod = Number(object, "bobPeriod", where, 0.8F, 0.1F, 10.0F);
  actor.pop = Number(object, "pop", where, -1.0F, -1.0F, StorySequence::MaxDuration);
  actor.vanish = Number(object, "vanish", where, -1.0F, -1.0F, StorySequence::MaxDuration);
  if (actor.vanish >= 0.0F && actor.vanish <= actor.pop) Fail(where, "\"vanish\" must come after \"pop\"");
  return actor;
}

engine::Color GrainColor(const Json& object, const std::string& where, engine::Color fallback) {
  const Json* value = Find(object, "color");
  if (value == nullptr) return fallback;
  if (!value->is_array() || value->size() != 3) Fail(where, "\"color\" must be three numbers [r, g, b] from 0 to 1");
  float rgb[3];
  for (int i = 0; i < 3; ++i) {
    const Json& c = (*value)[i];
    if (!c.is_number() || c.get<float>() < 0.0F || c.get<float>() > 1.0F)
      Fail(where, "\"color\" must be three numbers [r, g, b] from 0 to 1");
    rgb[i] = c.get<float>();
  }
  // Pure red is the grid's key colour for an empty cell: nudged off it.
  if (rgb[0] == 1.0F && rgb[1] == 0.0F && rgb[2] == 0.0F) rgb[1] = 0.01F;
  return {rgb[0], rgb[1], rgb[2], 1.0F};
}

StorySandStream Stream(const Json& object, const std::string& where, float panelDuration) {
  OnlyFields(object, {"at", "width", "type", "color", "start", "stop", "grainsPerFrame"}, where);
  StorySandStream stream;
  stream.at = Point(level_json::Require(object, "at", where), "at", where);
  stream.width = Number(object, "width", where, 0.5F, 0.05F, 16.0F);
  stream.type = Named(object, "type", where, PouredGrains, GrainType::Normal);
  stream.color = GrainColor(object, where, stream.color);
  stream.start = Number(object, "start", where, 0.0F, 0.0F, panelDuration);
  stream.stop = Number(object, "stop", where, panelDuration, stream.start, panelDuration);
  stream.grainsPerFrame = static_cast<int>(Number(object, "grainsPerFrame", where, 6.0F, 1.0F, MaxGrainsPerFrame));
  return stream;
}

StorySandBlast Blast(const Json& object, const std::string& where, float panelDuration) {
  OnlyFields(object, {"at", "time", "radius"}, where);
  StorySandBlast blast;
  blast.at = Point(level_json::Require(object, "at", where), "at", where);
  blast.time = Number(object, "time", where, 0.0F, 0.0F, panelDuration);
  blast.radius = Number(object, "radius", where, 1.5F, 0.1F, 6.0F);
  return blast;
}

template <typename T, typename Read>
std::vector<T> List(const Json& object, const char* field, const std::string& where, const char* item, Read&& read) {
  std::vector<T> items;
  const Json* list = Find(object, field);
  if (list == nullptr) return items;
  if (!list->is_array()) Fail(where, Quoted(field) + " must be a list");
  for (size_t i = 0; i < list->size(); ++i)
    items.push_back(read((*list)[i], where + ": " + item + " " + std::to_string(i)));
  return items;
}

StoryPanel Panel(const Json& object, const std::string& where) {
  OnlyFields(object, {"duration", "caption", "backdrop", "backdropWidth", "camera", "actors", "sand", "blasts"}, where);
  StoryPanel panel;
  panel.duration = Number(object, "duration", where, 4.0F, 1.0F, 10.0F);
  panel.caption = Text(object, "caption", where, true);
  if (panel.caption.front() != '[' || panel.caption.back() != ']')
    Fail(where, "\"caption\" must be a key of the string table in brackets, as \"[STORY_INTRO_1]\"");
  panel.backdrop = ArtName(object, "backdrop", where, true);
  panel.backdropWidth = Number(object, "backdropWidth", where, 20.0F, 4.0F, 40.0F);
  if (const Json* camera = Find(object, "camera")) {
    std::string at = where + ": camera";
    OnlyFields(*camera, {"from", "to"}, at);
    panel.cameraFrom = PointOr(*camera, "from", at, {});
    panel.cameraTo = PointOr(*camera, "to", at, panel.cameraFrom);
  }
  panel.actors = List<StoryActor>(object, "actors", where, "actor", Actor);
  panel.sand = List<StorySandStream>(object, "sand", where, "sand",
                                     [&](const Json& s, const std::string& w) { return Stream(s, w, panel.duration); });
  panel.blasts = List<StorySandBlast>(object, "blasts", where, "blast",
                                      [&](const Json& b, const std::string& w) { return Blast(b, w, panel.duration); });
  return panel;
}

}  // namespace

float StorySequence::Duration() const {
  float total = 0.0F;
  for (const StoryPanel& panel : panels) total += panel.duration;
  return total;
}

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
  Json root = level_json::ParseText(text, fileName);
  OnlyFields(root, {"panels"}, fileName);
  const Json& panels = level_json::Require(root, "panels", fileName);
  if (!panels.is_array() || panels.size() < MinPanels || panels.size() > MaxPanels)
    Fail(fileName,
         "\"panels\" must list " + std::to_string(MinPanels) + " to " + std::to_string(MaxPanels) + " panels");
  StorySequence sequence;
  for (size_t i = 0; i < panels.size(); ++i)
    sequence.panels.push_back(Panel(panels[i], fileName + ": panel " + std::to_string(i)));
  if (sequence.Duration() > MaxDuration)
    Fail(fileName, "the panels last " + std::to_string(sequence.Duration()) + " s, more than a story may (" +
                       std::to_string(static_cast<int>(MaxDuration)) + " s)");
  return sequence;
}

StorySequence StorySequence::LoadFile(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  return Parse(level_json::ReadText(path), name);
}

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
