// What a sandbox slot keeps: every grain as it lies (kind, colour, flags), the crates and cats as
// bodies, and the theme. It is written as a level file's document ("name", "crates", "cats", as a
// level file has them) with two fields of its own: "theme" and "grains", since loose sand and
// acid, which players pour, have no terrain flag in a level file.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/image.h"
#include "game/level/themes/level_theme.h"
#include "game/sand/grain_type.h"

namespace engine {
class GameObject;
}

namespace game {

class SandWorldPro;

struct SandboxScene {
  struct SavedGrain {
    int x = 0;
    int y = 0;
    GrainType type = GrainType::Normal;
    engine::Color32 pixel;
    bool flammable = false;
    bool destructible = false;
    bool erasable = false;
    // A lava grain's burn power; 0 for the other kinds.
    int power = 0;
    bool operator==(const SavedGrain&) const = default;
  };
  struct Body {
    engine::Vector2 position;
    float rotation = 0.0F;
  };

  LevelTheme theme = LevelTheme::Meadow;
  std::vector<SavedGrain> grains;
  std::vector<Body> crates;
  std::vector<Body> cats;

  // The grid under syncLock, row by row from the bottom, and the bodies among `props` (objects
  // named "Crate" or "Cat"; others and those being destroyed are left out).
  static SandboxScene Capture(SandWorldPro& world, const std::vector<engine::GameObject*>& props, LevelTheme theme);
  // Clears the map and lays the grains as they were; bodies are the caller's to spawn.
  void LayGrains(SandWorldPro& world) const;

  std::string ToJson(const std::string& name) const;
  // Every field is checked; a problem throws std::runtime_error starting with `where`. Grains
  // outside a width x height grid or two on one cell are refused, not dropped.
  static SandboxScene Parse(const std::string& text, const std::string& where, int width, int height);
};

}  // namespace game
