// One story sequence as its content file describes it: a few panels shown one after another,
// each a backdrop, actors (pictures and the cat) that move, spin, bob or pop in, a camera pan,
// streams of grains poured into the running sand world and blasts into it, and a caption key from
// the "Main" table.
//
// The files are content/story/intro.json, outro1.json and outro2.json. Every field is checked
// when a file is read; a problem is a std::runtime_error naming the file, the panel, the element
// and the field ("intro.json: panel 2: actor 1: \"to\" must be a pair of numbers [x, y]").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "game/sand/grain_type.h"
#include "game/services/game_flow.h"

namespace game {

// A move of an actor (or of the camera) from its place to `to`, over part of its panel.
struct StoryMotion {
  engine::Vector2 to;
  float delay = 0.0F;
  // Zero: the rest of the panel.
  float duration = 0.0F;
  engine::Ease ease = engine::Ease::InOutSine;
};

struct StoryActor {
  // A picture of the art folder; empty for the cat, which is built from its rig.
  std::string art;
  bool cat = false;
  // The cat's face (FaceType's names).
  std::string face = "Normal";
  engine::Vector2 at;
  // World units: the picture's height (its width follows), or the cat's scale.
  float height = 1.0F;
  int order = 0;
  bool flip = false;
  std::optional<StoryMotion> move;
  // Degrees turned over the move (or the panel).
  float spin = 0.0F;
  // An endless gentle bob of this height (world units), one way per `bobPeriod` seconds.
  float bob = 0.0F;
  float bobPeriod = 0.8F;
  // Seconds into the panel at which it grows into view; negative: there from the start.
  float pop = -1.0F;
  // Seconds into the panel at which it shrinks out of view; negative: it stays.
  float vanish = -1.0F;
};

// Grains poured from a line of `width` world units centred on `at`, from `start` to `stop`
// seconds into the panel.
struct StorySandStream {
  engine::Vector2 at;
  float width = 0.5F;
  GrainType type = GrainType::Normal;
  engine::Color color{0.93F, 0.78F, 0.45F, 1.0F};
  float start = 0.0F;
  float stop = 0.0F;
  int grainsPerFrame = 6;
};

// A blast into the sand world at `time` seconds into the panel, as a bomb's: grains blown away and
// thrown; `radius` in world units.
struct StorySandBlast {
  engine::Vector2 at;
  float time = 0.0F;
  float radius = 1.5F;
};

struct StoryPanel {
  float duration = 4.0F;
  // A key of the "Main" string table, in brackets ("[STORY_INTRO_1]").
  std::string caption;
  std::string backdrop;
  // World units; the height follows the picture.
  float backdropWidth = 20.0F;
  engine::Vector2 cameraFrom;
  engine::Vector2 cameraTo;
  std::vector<StoryActor> actors;
  std::vector<StorySandStream> sand;
  std::vector<StorySandBlast> blasts;
};

struct StorySequence {
  std::vector<StoryPanel> panels;

  static constexpr int MinPanels = 4;
  static constexpr int MaxPanels = 6;
  static constexpr float MaxDuration = 30.0F;

  float Duration() const;
  // Every picture the sequence shows, each once, in order of first use.
  std::vector<std::string> ArtNames() const;

  // Throws std::runtime_error naming the file, the element and the field.
  static StorySequence LoadFile(const std::string& path);
  static StorySequence Parse(const std::string& text, const std::string& fileName);
  static std::string DefaultPath(StoryType type);
  static const char* FileName(StoryType type);
};

}  // namespace game
