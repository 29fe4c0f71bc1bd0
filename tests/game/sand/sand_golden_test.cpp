// Golden runs: seeded lockstep scenes that exercise every kind of grain, hashed at a few ticks.
// The constants were recorded from the simulation as it stands; any change to a rule, to the
// order of the scans or of the random draws, or to float arithmetic shows up as a mismatch, and
// the first mismatching tick tells roughly when the runs diverged.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/sand/acid.h"
#include "game/sand/lava.h"
#include "game/sand/lava_drop_helper.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_flood_fall.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/water.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::TestWorld;

// Folds a sequence of values into one 64-bit number. Each value is combined with the running
// result before scrambling, so order matters: the same values mixed in another order give another
// hash. Adding, dropping or moving a Mix call therefore changes the recorded constants.
class StateHash {
 public:
  void Mix(uint64_t v) {
    // splitmix64 of the running value: every input bit reaches every output bit.
    uint64_t z = _h ^ v;
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    _h = z ^ (z >> 31);
  }
  // Hashes the bits of the float, so a difference in the last place shows, and 0.0 and -0.0 count
  // as different. Callers cast integers to uint64_t because an int would fit this overload and the
  // integer one equally well and would not compile.
  void Mix(float v) { Mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void Mix(engine::Color c) {
    Mix(c.r);
    Mix(c.g);
    Mix(c.b);
    Mix(c.a);
  }
  void Mix(engine::Vector2 v) {
    Mix(v.x);
    Mix(v.y);
  }
  // Packs the four bytes into one word, red lowest and alpha highest, so a pixel costs one round
  // of mixing instead of four.
  void Mix(engine::Color32 c) {
    Mix(static_cast<uint64_t>(c.r) | static_cast<uint64_t>(c.g) << 8 | static_cast<uint64_t>(c.b) << 16 |
        static_cast<uint64_t>(c.a) << 24);
  }
  uint64_t Value() const { return _h; }

 private:
  // The recorded constants depend on this start value.
  uint64_t _h = 0x5a4dca75a4dca7ULL;
};

// Gives each flag one bit in the order of the list, from Locked in bit 0 to AnimatingColor in bit
// 6. A grain that is only locked and pinned yields 3. A new flag belongs at the end if the
// existing bits are to keep their places.
uint64_t Flags(const Grain& g) {
  uint64_t bits = 0;
  int i = 0;
  for (bool flag : {g.Locked(), g.IsPinned(), g.Flammable(), g.Destructible(), g.Erasable(),
                    g.CollideWithSandColliders(), g.AnimatingColor()})
    bits |= static_cast<uint64_t>(flag) << i++;
  return bits;
}

// Adds the state that only some kinds have. The casts rely on Type() matching the actual class of
// the grain, and kinds without a case add nothing.
void MixKindState(StateHash& h, const Grain& g) {
  switch (g.Type()) {
    case GrainType::Water: {
      const auto& water = static_cast<const Water&>(g);
      // The offset turns a direction of -1 into 0, so the value is not negative when it is
      // widened.
      h.Mix(static_cast<uint64_t>(water.MovementDirection() + 1));
      h.Mix(static_cast<uint64_t>(water.UpdatesWithoutYMove()));
      h.Mix(water.OriginalColor());
      break;
    }
    case GrainType::Lava: {
      const auto& lava = static_cast<const Lava&>(g);
      h.Mix(static_cast<uint64_t>(lava.BurnPower() + 128));
      h.Mix(static_cast<uint64_t>(lava.MovementDirection() + 1));
      break;
    }
    case GrainType::Acid:
      h.Mix(static_cast<uint64_t>(static_cast<const Acid&>(g).InfectPower()));
      break;
    default:
      break;
  }
}

// Everything the rules read or write, through the public view of the world.
uint64_t GridHash(TestWorld& t) {
  StateHash h;
  SandWorldPro& world = t.world;
  for (int y = 0; y < world.WorldHeight(); ++y) {
    for (int x = 0; x < world.WorldWidth(); ++x) {
      Cell* cell = world.GetCell(x, y);
      // An empty cell's updated flag means nothing: only a held grain's is read.
      bool taken = cell->Taken();
      // Bit 0 is taken, bit 1 updated and bit 2 dirty, so a held, updated, clean cell gives 3.
      h.Mix(static_cast<uint64_t>(taken) | static_cast<uint64_t>(taken && cell->Updated()) << 1 |
            static_cast<uint64_t>(cell->Dirty()) << 2);
      // The search marks are mixed before the check for an empty cell, so marks left on empty
      // cells count too. The id fills the upper half and the step the lower.
      h.Mix(static_cast<uint64_t>(cell->FloodFillId()) << 32 | cell->FloodFillStep());
      if (!cell->Taken()) continue;
      const Grain& grain = *cell->Grain();
      EXPECT_EQ(grain.Cell(), cell) << "grain and cell agree at (" << x << ", " << y << ")";
      h.Mix(static_cast<uint64_t>(cell->Type()));
      h.Mix(grain.Color());
      h.Mix(grain.Velocity());
      h.Mix(Flags(grain));
      MixKindState(h, grain);
    }
  }
  for (int zy = 0; zy < SandWorldPro::ZonesCount; ++zy)
    for (int zx = 0; zx < SandWorldPro::ZonesCount; ++zx)
      h.Mix(static_cast<uint64_t>(SandNeighbourhood(world).Zone(zx, zy).Sleeping()) |
            static_cast<uint64_t>(SandNeighbourhood(world).Zone(zx, zy).Dirty()) << 1);
  // Packs a position into one number, for example (3, 4) into 3 * 65536 + 4 = 196612. The entries
  // are mixed in list order, so a queue with the same cells in another order gives another hash.
  for (const Cell* cell : world.LavaDropHelper().DropList())
    h.Mix(static_cast<uint64_t>(cell->X() * 65536 + cell->Y()));
  h.Mix(world.LavaDropHelper().Timer());
  for (const Cell* cell : SandNeighbourhood(world).AcidWalls())
    h.Mix(static_cast<uint64_t>(cell->X() * 65536 + cell->Y()));
  h.Mix(static_cast<uint64_t>(SandNeighbourhood(world).FloodFall().FloodFillId()));
  h.Mix(static_cast<uint64_t>(SandNeighbourhood(world).Pool().LiveCount()));
  return h.Value();
}

// The three buffers of the sand texture and the rows waiting for upload.
uint64_t PixelHash(TestWorld& t) {
  StateHash h;
  const SandTexture& texture = t.renderer.Texture();
  for (const auto* buffer : {&texture.Pixels(), &texture.SandPixels(), &texture.WaterPixels()})
    for (engine::Color32 p : *buffer) h.Mix(p);
  // The + 1 turns a row of -1 into 0. Without it, a last row of -1 would widen to all ones and
  // wipe out the first row in the upper half.
  h.Mix(static_cast<uint64_t>(texture.FirstDirtyRow() + 1) << 32 | static_cast<uint64_t>(texture.LastDirtyRow() + 1));
  return h.Value();
}

// The hashes expected after one tick. A list must start at tick 1 or later and rise strictly,
// because RunGolden waits for the next entry's tick and would never meet one that has already
// passed.
struct Checkpoint {
  int tick;
  uint64_t grid;
  uint64_t pixels;
};

// Runs the scene for the last checkpoint's ticks, painting after every second tick as a frame
// does, and compares the hashes after each checkpoint's tick. events[tick] runs before that tick.
void RunGolden(TestWorld& t, const std::map<int, std::function<void()>>& events,
               const std::vector<Checkpoint>& expected) {
  // Collects this run's hashes in the form of the tables below, so that after an intended change
  // the printed rows can replace the old ones.
  std::string actual;
  bool diverged = false;
  size_t next = 0;
  for (int tick = 1; next < expected.size(); ++tick) {
    if (auto it = events.find(tick); it != events.end()) it->second();
    t.Tick();
    if (tick % 2 == 0) {
      t.renderer.Paint();
      // Paints fall on ticks 2, 4 and 6 before the first upload, so dirty rows build up over three
      // paints before they are cleared.
      if (tick % 6 == 0) t.renderer.Texture().MarkUploaded();
    }
    if (tick != expected[next].tick) continue;
    uint64_t grid = GridHash(t);
    uint64_t pixels = PixelHash(t);
    char line[96];
    std::snprintf(line, sizeof line, "      {%d, 0x%016llxULL, 0x%016llxULL},\n", tick,
                  static_cast<unsigned long long>(grid), static_cast<unsigned long long>(pixels));
    actual += line;
    // Each tick builds on the one before, so later mismatches usually follow from the first and
    // only that one is reported. The run still goes on, to complete the printed table.
    if (!diverged && (grid != expected[next].grid || pixels != expected[next].pixels)) {
      diverged = true;
      ADD_FAILURE() << "first divergence at tick " << tick << (grid != expected[next].grid ? " (grid)" : "")
                    << (pixels != expected[next].pixels ? " (pixels)" : "");
    }
    ++next;
  }
  if (diverged) ADD_FAILURE() << "hashes of this run:\n" << actual;
}

// Fills columns x0 to x1 - 1 and rows y0 to y1 - 1. The colour shifts slightly with the position,
// so two neighbouring grains that trade places change the hash. Column 53 adds 0.003 to red, as 53
// % 50 = 3.
void FillRect(TestWorld& t, int x0, int x1, int y0, int y1, GrainType type, engine::Color base) {
  for (int x = x0; x < x1; ++x)
    for (int y = y0; y < y1; ++y)
      t.world.CreateGrain(
          x, y,
          {base.r + 0.001F * static_cast<float>(x % 50), base.g, base.b + 0.002F * static_cast<float>(y % 40), 1.0F},
          true, type);
}

// Draws an opaque bar across row 3 and half-clear pixels at (0, 0), (3, 3) and (6, 6). The one at
// (3, 3) is written after the bar pixel and replaces it.
engine::Image CrackPicture() {
  engine::Image image(9, 7, engine::Color32{0, 0, 0, 0});
  for (int i = 0; i < 9; ++i) {
    image.At(i, 3) = engine::Color32{30, 20, 10, 255};
    if (i % 3 == 0) image.At(i, i % 7) = engine::Color32{200, 180, 160, 128};
  }
  image.At(4, 0) = engine::Color32{255, 255, 255, 2};  // below the alpha threshold
  return image;
}

// A level: terrain with a flammable strip, a slab on a neck, a static basin of water, sand
// dropped and poured, lava on the strip and lava cooling at the bottom of a shaft, acid eating
// down, colour fades, three explosions.
TEST(SandGolden, LevelWithEveryKind) {
  // The shared source and the world's own, seeded through its third argument, both need a fixed
  // seed for the hashes to repeat.
  engine::Random::Shared().Seed(21);
  TestWorld t(192, 96, 11);
  SandExtensions extensions;
  extensions.SetSandWorld(&t.world);
  extensions.SetCrackTexture(CrackPicture());
  // A shaft down to the bottom row at x = 184..187, where lava cools.
  FillRect(t, 0, 184, 0, 20, GrainType::Pinned, {0.35F, 0.25F, 0.15F, 1.0F});
  FillRect(t, 188, 192, 0, 20, GrainType::Pinned, {0.35F, 0.25F, 0.15F, 1.0F});
  FillRect(t, 184, 188, 40, 42, GrainType::Lava, {0.9F, 0.4F, 0.1F, 1.0F});
  // The terrain on these rows was filled above, so At finds a grain in each cell.
  for (int x = 96; x < 136; ++x)
    for (int y = 14; y < 20; ++y) t.At(x, y)->SetFlammable(true);
  FillRect(t, 60, 64, 20, 40, GrainType::Pinned, {0.4F, 0.3F, 0.2F, 1.0F});
  // This slab rests only on the neck filled just before, four columns wide, which the blast at
  // tick 120 cuts.
  FillRect(t, 50, 80, 40, 46, GrainType::Pinned, {0.45F, 0.3F, 0.2F, 1.0F});
  FillRect(t, 140, 181, 20, 21, GrainType::Static, {0.5F, 0.5F, 0.55F, 1.0F});
  FillRect(t, 140, 141, 21, 36, GrainType::Static, {0.5F, 0.5F, 0.55F, 1.0F});
  FillRect(t, 180, 181, 21, 36, GrainType::Static, {0.5F, 0.5F, 0.55F, 1.0F});
  // The water reaches row 30 and the walls row 35, which leaves room for what is poured in.
  FillRect(t, 141, 180, 21, 31, GrainType::Water, {0.2F, 0.5F, 0.9F, 1.0F});
  FillRect(t, 20, 41, 60, 81, GrainType::Normal, {0.85F, 0.7F, 0.35F, 1.0F});
  FillRect(t, 105, 116, 20, 24, GrainType::Lava, {0.9F, 0.4F, 0.1F, 1.0F});
  FillRect(t, 3, 7, 50, 51, GrainType::Acid, {0.4F, 0.9F, 0.2F, 1.0F});
  // At 0.017 seconds a tick, this fade on fixed terrain lasts 89 ticks and the next one, on loose
  // sand, 24. The checkpoint at tick 25 thus sees one running and the other just over.
  t.At(10, 10)->StartAnimatingColor({0.1F, 0.1F, 0.1F, 1.0F}, {0.9F, 0.8F, 0.7F, 1.0F}, 1.5F);
  t.At(30, 70)->StartAnimatingColor({0.0F, 0.0F, 0.0F, 1.0F}, {1.0F, 0.0F, 0.0F, 1.0F}, 0.4F);

  std::map<int, std::function<void()>> events;
  for (int tick = 2; tick < 240; tick += 3) {
    // The tick is captured by value because the event runs long after this loop has ended.
    events[tick] = [&t, tick] {
      t.world.CreateGrain(145 + tick % 30, 80, {0.2F, 0.45F, 0.95F, 1.0F}, false, GrainType::Water);
      t.world.CreateGrain(30 + tick % 7, 90, {0.9F, 0.75F, 0.3F, 1.0F}, true, GrainType::Normal);
      // True at ticks 2, 32, 62 and so on up to 212, eight drops that fall toward the flammable
      // strip.
      if (tick % 30 == 2) t.world.CreateGrain(120, 70, {0.9F, 0.3F, 0.0F, 1.0F}, false, GrainType::Lava);
    };
  }
  // Assigning to a tick that already has an event would replace it. The pours sit on ticks 2, 5, 8
  // up to 239, and neither 120 nor the later ticks used here are among them.
  events[120] = [&t] { t.world.Impulse(62, 30, 0.8F); };
  events[250] = [&extensions] { extensions.ImpulseWithBurn(112, 20, 1.2F); };
  events[400] = [&t] { t.world.Impulse(160, 22, 0.6F); };
  events[480] = [&t] { t.world.GetCell(30, 21)->ForceRender(); };

  RunGolden(t, events,
            {
                {1, 0x6a7fa0e124f834e4ULL, 0x073118b040dc2a4cULL},
                {25, 0x7d38939bdd8f6d5dULL, 0x8999dec367dd926aULL},
                {60, 0xfd52e3fd2a60838dULL, 0xe2e464afe0cddb12ULL},
                {121, 0xc4382c9ed93e5975ULL, 0x9e95de8f1c1a3498ULL},
                {200, 0xf6f322460ba2f034ULL, 0x355cb2adb6ab69efULL},
                {251, 0x0bf7b76e7016ce67ULL, 0x21681b1efba0c154ULL},
                {320, 0xa0f432dccf38e884ULL, 0xd4839592f32a88a8ULL},
                {450, 0xecf936a133c8d647ULL, 0x6b6a89080627994aULL},
                {600, 0xeaf51e1bb881f52aULL, 0xe7e0d1f00a612f11ULL},
            });
  // Draws one more number from each source. If a run had drawn more or fewer numbers than the
  // recorded one, these would come from another place in the sequence, even where the grids agree.
  StateHash after;
  after.Mix(static_cast<uint64_t>(SandNeighbourhood(t.world).Random().Next()));
  after.Mix(static_cast<uint64_t>(engine::Random::Shared().NextUInt()));
  EXPECT_EQ(after.Value(), 0xc9eb05d28c843881ULL) << "the random sources drew as many numbers as before";
}

// The benchmark's scene: half the cells loose sand or water, refilled three times.
TEST(SandGolden, AwakeSandAndWater) {
  TestWorld t(128, 64, 5);
  // The scene has its own source, so filling it does not shift the numbers the simulation draws.
  // It is captured by reference and runs on, which makes each refill different.
  engine::Random random(9);
  auto fill = [&t, &random] {
    t.world.ClearMap();
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 128; ++x) {
        if (random.Value() < 0.5F) continue;
        GrainType type = random.Value() < 0.5F ? GrainType::Normal : GrainType::Water;
        // The colour stands in braces, where C++ evaluates from left to right, so red, green and
        // blue are drawn in a fixed order.
        t.world.CreateGrain(x, y, {random.Value(), random.Value(), random.Value(), 1.0F}, true, type);
      }
    }
  };
  fill();
  // The refills run before their tick, so the checkpoints at 39 and 41 lie on either side of the
  // first one.
  std::map<int, std::function<void()>> events = {{40, fill}, {110, fill}, {200, fill}};
  RunGolden(t, events,
            {
                {1, 0x48d00d5ee5258f71ULL, 0xe3fa6217dd1ac893ULL},
                {8, 0x5b9b3acaa90e21baULL, 0x7dfbc1ee243af553ULL},
                {39, 0xbe63b754c7126c19ULL, 0xc8393ee31a28174cULL},
                {41, 0x27d271524d8a331dULL, 0xc59a061a5f66b1d0ULL},
                {150, 0x955e7ae7690f13daULL, 0x0659a99a91edc5f0ULL},
                {300, 0x8c854edf0944b0ccULL, 0x86f79dc4365974f5ULL},
            });
}

// Straight-line walks in every direction, off the grid's edges, through taken cells.
TEST(SandGolden, ThrownGrains) {
  engine::Random::Shared().Seed(33);
  TestWorld t(64, 64, 3);
  FillRect(t, 0, 64, 0, 6, GrainType::Static, {0.5F, 0.5F, 0.5F, 1.0F});
  FillRect(t, 20, 44, 20, 24, GrainType::Pinned, {0.4F, 0.3F, 0.2F, 1.0F});
  // The pushes cover slanted, straight and long walks, and two of them stay below one cell in both
  // directions.
  const engine::Vector2 pushes[] = {{7.5F, -3.25F}, {-6.0F, 2.0F}, {0.0F, 9.0F},   {3.0F, 4.0F},
                                    {-0.4F, 0.9F},  {12.0F, 0.0F}, {-2.5F, -8.0F}, {0.999F, -0.999F}};
  int i = 0;
  for (int x = 4; x < 60; x += 3) {
    for (int y = 30; y < 60; y += 7) {
      // Water is tested first, so a sum such as 35, divisible by both 5 and 7, gives water and not
      // lava.
      Grain* grain = t.Put(x, y,
                           (x + y) % 5 == 0   ? GrainType::Water
                           : (x + y) % 7 == 0 ? GrainType::Lava
                                              : GrainType::Normal);
      if (grain != nullptr) grain->SetVelocity(pushes[i++ % 8]);
    }
  }
  std::map<int, std::function<void()>> events = {
      {30,
       [&t] {
         // This cell lies inside the pinned slab, so the push goes to terrain, if any is still
         // there by then.
         if (Grain* grain = t.At(30, 22)) grain->SetVelocity(-5.0F, 7.0F);
       }},
      {60, [&t] { t.world.Impulse(32, 22, 0.5F); }},
  };
  // The slab touches no edge of the grid, so the search after the blast at tick 60 finds no anchor
  // for what is left of it. The checkpoint at 61 comes right after that.
  RunGolden(t, events,
            {
                {1, 0x0ad7e1d74c7382daULL, 0x40ad41399ccfb33dULL},
                {5, 0x4831fc03e837acecULL, 0xe867ca674f125d16ULL},
                {31, 0xedb3e14b66ac4770ULL, 0xee189c9b7432d28dULL},
                {61, 0xf9190edd12c8b6d4ULL, 0xacb574bd29a0ed2dULL},
                {150, 0x99e92473cf0a0a47ULL, 0xdf1d8966ebadbeccULL},
            });
}

}  // namespace
}  // namespace game
