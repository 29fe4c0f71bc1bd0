// What a level file (content/levels/level_NN.json) describes, read and checked in full before any
// object is made, so a broken file is refused with its name, the element and the field and
// nothing of it reaches the scene. Reading touches no scene state, so it may run on a worker
// thread; building the object tree is the main thread's (LevelBuilder).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/image.h"
#include "game/sand_view/sand_sprite.h"
#include "game/tools/level_tool_data.h"

namespace game {

struct LevelTemplate {
  // A terrain outline filled with the theme's look, or, with a colour, a plain block of grains.
  struct SandShape {
    std::string name;
    std::vector<engine::Vector2> points;
    SandSpriteFlags flags = SandSpriteFlags::Pinned;
    std::optional<engine::Color32> color;
  };
  struct Goal {
    uint32_t id = 0;
    engine::Vector2 position;
    engine::Vector2 size;
  };
  struct Cat {
    uint32_t id = 0;
    engine::Vector2 position;
    // 1 looks right, -1 left.
    float look = 1.0F;
  };
  struct Crate {
    engine::Vector2 position;
    float rotation = 0.0F;
    float size = 0.6F;
  };
  struct Star {
    engine::Vector2 position;
  };
  // Where an entry portal sends the cat: it leaves along the portal's left, rotated by rotation
  // degrees; it may travel to position + moveOffset and back in moveTime seconds and turn once
  // every rotationTime seconds (0: still).
  struct ExitPortal {
    engine::Vector2 position;
    float rotation = 0.0F;
    engine::Vector2 moveOffset;
    float moveTime = 0.0F;
    float rotationTime = 0.0F;
  };
  struct SkullBox {
    engine::Vector2 position;
  };

  std::string name;
  std::vector<LevelToolData> tools;
  std::vector<SandShape> sand;
  std::vector<Goal> goals;
  std::vector<Cat> cats;
  std::vector<Crate> crates;
  std::optional<Star> star;
  std::optional<ExitPortal> exitPortal;
  std::vector<SkullBox> skullBoxes;
  // Polygons where no tool may act.
  std::vector<std::vector<engine::Vector2>> closedAreas;

  // Throws std::runtime_error naming the file, the element and the field.
  static LevelTemplate LoadFile(const std::string& path);
  static LevelTemplate Parse(const std::string& text, const std::string& where);
  // A scene of terrain alone in the same form: "name" and "sand" (at least one shape) and no
  // other field, as the title's landscape is written. The same errors as a level file's.
  static LevelTemplate LoadTerrainFile(const std::string& path);
  static LevelTemplate ParseTerrain(const std::string& text, const std::string& where);
};

}  // namespace game
