/*
 * Checks how changes in the grain world become pixels: a tick fills the renderer's list of quads,
 * and Paint writes them into a texture with further sand and water buffers, then empties the list.
 * The list therefore has to be read between those two calls. The key colour stands for an empty
 * cell in the main buffer and comes out as clear in the other two. Row order, the range of changed
 * rows and the packing of a quad are covered as well.
 */
#include "game/sand_view/sand_renderer.h"

#include <gtest/gtest.h>

#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::Sand;
using testing::TestWorld;

constexpr engine::Color32 Key{255, 0, 0, 255};
constexpr engine::Color32 Clear{0, 0, 0, 0};

TEST(SandRenderer, StartsAllKeyColourAndShowsNothing) {
  TestWorld t(16, 16);
  t.renderer.Paint();
  SandTexture& texture = t.renderer.Texture();
  ASSERT_EQ(texture.Pixels().size(), 256U);
  for (const engine::Color32& p : texture.Pixels()) EXPECT_EQ(p, Key);
  for (const engine::Color32& p : texture.SandPixels()) EXPECT_EQ(p, Clear);
  for (const engine::Color32& p : texture.WaterPixels()) EXPECT_EQ(p, Clear);
}

TEST(SandRenderer, MovingGrainPaintsItsOldAndNewCell) {
  TestWorld t(16, 16);
  t.Put(5, 10, GrainType::Normal, {0.2F, 0.4F, 0.6F, 1.0F});
  t.Tick();
  t.renderer.Paint();
  SandTexture& texture = t.renderer.Texture();
  engine::Color32 grain = engine::Color32::FromColor({0.2F, 0.4F, 0.6F, 1.0F});
  EXPECT_EQ(texture.PixelAt(5, 10), grain) << "painted as it stood before the tick";
  // Resets the range of changed rows, so the rows checked below come from the next paint alone.
  texture.MarkUploaded();
  t.Tick();  // paints the fall of the previous tick
  // Besides the two cells, never-painted cells of a zone woken for the first time may come along,
  // all of them in the key colour.
  int moved = 0;
  for (const QuadData& q : t.renderer.RenderList()) {
    bool ours = q.CellX() == 5 && (q.CellY() == 9 || q.CellY() == 10);
    moved += ours ? 1 : 0;
    if (!ours) {
      EXPECT_TRUE(q.Empty());
    }
  }
  // Each of the two cells is queued once: the one the grain left and the one it entered.
  EXPECT_EQ(moved, 2);
  t.renderer.Paint();
  EXPECT_EQ(texture.PixelAt(5, 10), Key);
  EXPECT_EQ(texture.SandPixelAt(5, 10), Clear);
  EXPECT_EQ(texture.PixelAt(5, 9), grain);
  EXPECT_EQ(texture.SandPixelAt(5, 9), grain);
  EXPECT_TRUE(texture.Changed());
  // Rows count from the top: y = 10 is row 16 - 1 - 10 = 5 and y = 9 is row 6. The last row is
  // checked as a lower bound because the woken cells may lie further down.
  EXPECT_EQ(texture.FirstDirtyRow(), 16 - 1 - 10);
  EXPECT_GE(texture.LastDirtyRow(), 16 - 1 - 9);
  EXPECT_TRUE(t.renderer.RenderList().Empty());
}

TEST(SandRenderer, RowsAreStoredFromTheTop) {
  TestWorld t(16, 16);
  t.Put(0, 15, GrainType::Static, {0.0F, 1.0F, 0.0F, 1.0F});
  t.Tick();
  t.renderer.Paint();
  // Cell (0, 15) is the top left corner of the grid, so it lands at index 0.
  EXPECT_EQ(t.renderer.Texture().Pixels()[0], (engine::Color32{0, 255, 0, 255}));
}

TEST(SandRenderer, LatestColourWinsAndWaterGoesToTheWaterDisplay) {
  TestWorld t(16, 16);
  Grain* grain = t.Put(3, 0, GrainType::Static, {0.1F, 0.1F, 0.1F, 1.0F});
  t.Put(7, 0, GrainType::Static);
  t.Put(9, 0, GrainType::Static);
  Grain* water = t.Put(8, 0, GrainType::Water, {0.0F, 0.0F, 1.0F, 1.0F});
  t.Tick();
  // No paint happens between these ticks, so several colours for this cell come up before the one
  // Paint, and the last must decide the pixel.
  grain->SetColor({0.5F, 0.5F, 0.5F, 1.0F}, true);
  t.Tick();
  grain->SetColor(Cell::Transparent, true);
  t.Tick();
  t.renderer.Paint();
  SandTexture& texture = t.renderer.Texture();
  // 0.99 * 255 is about 252, just off the key's 255, which keeps the pixel from being taken for an
  // empty cell.
  engine::Color32 nudged = engine::Color32::FromColor({0.99F, 0.0F, 0.0F, 1.0F});
  EXPECT_EQ(texture.PixelAt(3, 0), nudged);
  EXPECT_EQ(texture.SandPixelAt(3, 0), nudged) << "a grain in (nearly) the key colour stays visible";
  EXPECT_EQ(texture.WaterPixelAt(3, 0), Clear);
  engine::Color32 blue = engine::Color32::FromColor(water->Color());
  // Water can move, so its column is read from the grain's current cell. Its colour shows in both
  // the water and the sand buffer.
  EXPECT_EQ(texture.WaterPixelAt(water->Cell()->X(), 0), blue);
  EXPECT_EQ(texture.SandPixelAt(water->Cell()->X(), 0), blue);
}

TEST(SandRenderer, CellsPaintTheColourTheirGrainHasWhenDrawn) {
  TestWorld t(16, 16);
  engine::Color green{0.0F, 1.0F, 0.0F, 1.0F};
  engine::Color blue{0.0F, 0.0F, 1.0F, 1.0F};
  Grain* grain = t.Put(2, 0, GrainType::Static, {0.1F, 0.1F, 0.1F, 1.0F});
  Grain* gone = t.Put(6, 0, GrainType::Static, {0.2F, 0.2F, 0.2F, 1.0F});
  t.Tick();
  t.renderer.Paint();
  // A colour set without waking shows once something else redraws the cell.
  grain->SetColor(green, false);
  t.Tick();
  t.renderer.Paint();
  SandTexture& texture = t.renderer.Texture();
  EXPECT_EQ(texture.PixelAt(2, 0), engine::Color32::FromColor({0.1F, 0.1F, 0.1F, 1.0F}));
  // The grain has not moved, so the cell is queued by hand and picks up the colour set earlier.
  grain->Cell()->ForceRender();
  t.Tick();
  t.renderer.Paint();
  EXPECT_EQ(texture.PixelAt(2, 0), engine::Color32::FromColor(green));
  // A removed grain keeps a reference to its old cell; its colour must not reach the grain there now.
  t.world.GetCell(6, 0)->RemoveGrain();
  t.Put(6, 0, GrainType::Static, blue);
  gone->SetColor(green, true);
  t.Tick();
  t.renderer.Paint();
  EXPECT_EQ(texture.PixelAt(6, 0), engine::Color32::FromColor(blue));
}

TEST(SandRenderer, QuadsKnowTheirPlaceInTheTexture) {
  TestWorld t(16, 8);
  // The quad receives only cell coordinates, yet its place is a fraction of the 16 x 8 grid: 4 /
  // 16 and 2 / 8 both give 0.25. The world has to be built before it.
  QuadData quad(4, 2);
  EXPECT_FLOAT_EQ(quad.X(), 0.25F);
  EXPECT_FLOAT_EQ(quad.Y(), 0.25F);
  auto corners = quad.Corners();
  // Corner 2 lies diagonally opposite the quad's origin, one cell further along both axes.
  EXPECT_FLOAT_EQ(corners[2].x, 0.25F + 1.0F / 16.0F);
  EXPECT_FLOAT_EQ(corners[2].y, 0.25F + 1.0F / 8.0F);
  EXPECT_TRUE(quad.Empty());
  EXPECT_EQ(quad.Color(), (engine::Color32{255, 0, 0, 255}));
  // The largest grid the world accepts still fits the packed record.
  QuadData far(32759, 32758, engine::Color32{1, 2, 3, 4}, false, true);
  EXPECT_EQ(far.CellX(), 32759);
  EXPECT_EQ(far.CellY(), 32758);
  EXPECT_FALSE(far.Empty());
  EXPECT_TRUE(far.Water());
  EXPECT_EQ(far.Color(), (engine::Color32{1, 2, 3, 4}));
}

TEST(SandRenderer, OutputRectFixesTheCorners) {
  SandRenderer renderer;
  // The rectangle is x, y, width, height, so the far corner is (-2 + 4, 1 + 3) = (2, 4). The
  // corners run bottom left, top left, top right, bottom right.
  renderer.SetOutputRect({-2.0F, 1.0F, 4.0F, 3.0F});
  const auto& c = renderer.OutputWorldCorners();
  EXPECT_EQ(c[0], (engine::Vector2{-2.0F, 1.0F}));
  EXPECT_EQ(c[1], (engine::Vector2{-2.0F, 4.0F}));
  EXPECT_EQ(c[2], (engine::Vector2{2.0F, 4.0F}));
  EXPECT_EQ(c[3], (engine::Vector2{2.0F, 1.0F}));
}

}  // namespace
}  // namespace game
