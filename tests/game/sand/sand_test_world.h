// A small lockstep sand world for tests, with helpers to draw scenes from text rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/sand/cell.h"
#include "game/sand/grain.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"

namespace game::testing {

inline constexpr engine::Color Sand{0.8F, 0.7F, 0.3F, 1.0F};

class TestWorld {
 public:
  // 20 cells per world unit, the bottom-left cell at the world origin. One empty tick is run at
  // once, so grains placed afterwards move on the next tick.
  explicit TestWorld(int width = 32, int height = 32, uint64_t seed = 7) {
    renderer.SetOutputRect({0.0F, 0.0F, static_cast<float>(width) / 20.0F, static_cast<float>(height) / 20.0F});
    world.SetWorldSize(width, height);
    world.SetRenderer(&renderer);
    world.SetRandomSeed(seed);
    world.CreateWorld(true);
    world.Tick();
  }

  Grain* Put(int x, int y, GrainType type = GrainType::Normal, engine::Color color = Sand) {
    if (!world.CreateGrain(x, y, color, true, type)) return nullptr;
    return At(x, y);
  }
  Grain* At(int x, int y) {
    Cell* cell = world.GetCell(x, y);
    return cell != nullptr ? cell->Grain() : nullptr;
  }
  bool Taken(int x, int y) {
    Cell* cell = world.GetCell(x, y);
    return cell != nullptr && cell->Taken();
  }
  // Runs f under syncLock, as the calls whose callers must hold it are run in the game.
  template <typename F>
  decltype(auto) Locked(F&& f) {
    engine::ReentrantLock::Guard lock(SandWorldPro::syncLock);
    return f();
  }
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) world.Tick();
  }
  // Rows from the top, the last row is y = 0. '.' empty, 's' sand, 'p' pinned, 'S' static,
  // 'w' water, 'l' lava, 'a' acid. Starts at cell (0, 0).
  void Draw(const std::vector<std::string>& rows) {
    int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
      int y = height - 1 - r;
      for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
        char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
        if (c != '.') Put(x, y, TypeOf(c));
      }
    }
  }
  // The same rows back from the grid (the first rows.size() rows, as wide as the first row).
  std::vector<std::string> Picture(int width, int height) {
    std::vector<std::string> rows;
    for (int y = height - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < width; ++x) row += Letter(world.GetCell(x, y));
      rows.push_back(row);
    }
    return rows;
  }
  int CountGrains() {
    int count = 0;
    for (int y = 0; y < world.WorldHeight(); ++y)
      for (int x = 0; x < world.WorldWidth(); ++x) count += world.GetCell(x, y)->Taken() ? 1 : 0;
    return count;
  }
  // Every zone asleep after a few ticks.
  bool AllAsleep() {
    for (int zy = 0; zy < SandWorldPro::ZonesCount; ++zy)
      for (int zx = 0; zx < SandWorldPro::ZonesCount; ++zx)
        if (!SandNeighbourhood(world).Zone(zx, zy).Sleeping()) return false;
    return true;
  }
  // A hash of every cell's kind and colour, for determinism checks.
  uint64_t Hash() {
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
    for (int y = 0; y < world.WorldHeight(); ++y) {
      for (int x = 0; x < world.WorldWidth(); ++x) {
        Cell* cell = world.GetCell(x, y);
        mix(cell->Taken() ? static_cast<uint64_t>(cell->Type()) + 1 : 0);
        if (cell->Taken()) mix(static_cast<uint64_t>(cell->Grain()->Color().r * 1e6F));
      }
    }
    return h;
  }

  static GrainType TypeOf(char c) {
    switch (c) {
      case 'p':
        return GrainType::Pinned;
      case 'S':
        return GrainType::Static;
      case 'w':
        return GrainType::Water;
      case 'l':
        return GrainType::Lava;
      case 'a':
        return GrainType::Acid;
      default:
        return GrainType::Normal;
    }
  }
  static char Letter(Cell* cell) {
    if (!cell->Taken()) return '.';
    switch (cell->Type()) {
      case GrainType::Pinned:
        return cell->Grain()->IsPinned() ? 'p' : 's';
      case GrainType::Static:
        return cell->Grain()->IsPinned() ? 'S' : 's';
      case GrainType::Water:
        return 'w';
      case GrainType::Lava:
        return 'l';
      case GrainType::Acid:
        return 'a';
      default:
        return 's';
    }
  }

  SandRenderer renderer;
  SandWorldPro world;
};

}  // namespace game::testing
