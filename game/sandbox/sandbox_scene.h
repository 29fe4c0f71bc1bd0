// What a sandbox slot keeps: every grain as it lies (kind, colour, flags), the crates and cats as
// bodies, the placed tools and the theme. It is written as a level file's document ("name",
// "crates", "cats", "exitPortal", as a level file has them) with fields of its own: "theme",
// "placedTools" (mines, portals, attractors, which a level file leaves to the player) and
// "grains", since loose sand and acid, which players pour, have no terrain flag in a level file.
#pragma once

#include <cmath>
#include <optional>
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
  // The tools a finger places, by the names of their objects; Exit is the portals' one way out.
  enum class ToolKind { Mine, Portal, Attractor, Exit };
  struct PlacedTool {
    ToolKind kind = ToolKind::Mine;
    engine::Vector2 position;
    float rotation = 0.0F;
  };
  // "Mine", "Portal", "Attractor", "ExitPortal": the objects' names and the file's words.
  static const char* ToolKindName(ToolKind kind);
  static std::optional<ToolKind> ToolKindFromName(const std::string& name);

  // How far from the field's centre a body or tool may stand: the play field and a margin. One
  // beyond has fallen out of the world; it is neither kept nor read back.
  static constexpr engine::Vector2 Reach{24.0F, 16.0F};
  static bool WithinReach(engine::Vector2 p) { return std::abs(p.x) <= Reach.x && std::abs(p.y) <= Reach.y; }

  LevelTheme theme = LevelTheme::Meadow;
  std::vector<SavedGrain> grains;
  std::vector<Body> crates;
  std::vector<Body> cats;
  // The exit first when there is one: entry portals look for it when they start.
  std::vector<PlacedTool> tools;

  // The grid under syncLock, row by row from the bottom, and the bodies and tools among `props`
  // (objects named "Crate", "Cat" or a tool kind's name; others, inactive ones such as a mine
  // that went off, those out of reach and those being destroyed are left out).
  static SandboxScene Capture(SandWorldPro& world, const std::vector<engine::GameObject*>& props, LevelTheme theme);
  // The same without the grid.
  static SandboxScene CaptureObjects(const std::vector<engine::GameObject*>& props, LevelTheme theme);
  // Clears the map and lays the grains as they were; bodies are the caller's to spawn.
  void LayGrains(SandWorldPro& world) const;

  std::string ToJson(const std::string& name) const;
  // Every field is checked; a problem throws std::runtime_error starting with `where`. Grains
  // outside a width x height grid or two on one cell are refused, not dropped.
  static SandboxScene Parse(const std::string& text, const std::string& where, int width, int height);
};

}  // namespace game
