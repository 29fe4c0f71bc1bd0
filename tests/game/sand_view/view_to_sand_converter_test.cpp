/*
 * Checks two steps of turning a drawn scene into sand: which grains a container of flagged sprites
 * leaves in the world, and which cells SandRasterizer covers for shapes and sprites. The converter
 * tests share a fixture: sprites are hung under one container, ConvertContainer runs once, and the
 * grid is then read back cell by cell. The rasterizer tests need no sand world; they set up a view
 * rectangle and a cell count, render a list of objects and inspect the picture from the bottom row
 * up. Numbers line up because 0.05 world units make one cell throughout.
 */
#include "game/sand_view/view_to_sand_converter.h"

#include <gtest/gtest.h>

#include "../sand/sand_test_world.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_shape.h"

namespace game {
namespace {

using engine::Color32;

// A 32 x 32 cell world over (0, 0)-(1.6, 1.6): 20 cells per unit, so a sprite at 20 pixels per
// unit puts one pixel on one cell.
struct ConverterTest : ::testing::Test {
  // Declared before the scene so that it is destroyed after it: the converter, which lives in the
  // scene, holds a pointer to this world.
  testing::TestWorld sand{32, 32};
  engine::Scene scene;
  ViewToSandConverter* converter = nullptr;
  engine::GameObject* container = nullptr;

  // GoogleTest builds a new fixture for each test, so grain counts start from an empty world and
  // need no clean-up.
  void SetUp() override {
    converter = &scene.CreateObject("converter").AddComponent<ViewToSandConverter>();
    converter->SetSandWorld(&sand.world);
    container = &scene.CreateObject("container");
  }

  // A w x h pixel sprite whose bottom-left pixel lies on cell (x, y).
  engine::GameObject& AddSprite(SandSpriteFlags flags, int x, int y, int w, int h, Color32 colour) {
    engine::GameObject& object = container->CreateChild("sprite");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(std::make_shared<engine::Sprite>(engine::Image(w, h, colour), 20.0F));
    // The transform takes the sprite's centre, hence the half size. For x = 5 and w = 10 the
    // centre is (5 + 5) / 20 = 0.5 units, and the sprite covers columns 5 to 14.
    object.transform().SetPosition({(x + w * 0.5F) / 20.0F, (y + h * 0.5F) / 20.0F});
    object.AddComponent<SandSprite>(flags);
    return object;
  }

  // Reads through the cell pointer without a null check, so x and y must lie on the 32 x 32 grid.
  GrainType TypeAt(int x, int y) { return sand.world.GetCell(x, y)->Type(); }
  bool Taken(int x, int y) { return sand.Taken(x, y); }
};

// Water is added before the pinned sprite yet loses the shared cells, so the order of the passes
// decides and not the order of the children.
TEST_F(ConverterTest, PassesRunInOrderAndTheEarlierWinsOverlaps) {
  AddSprite(SandSpriteFlags::Water, 0, 0, 10, 10, {30, 90, 220, 255});
  AddSprite(SandSpriteFlags::Pinned, 5, 5, 10, 10, {120, 80, 40, 255});
  AddSprite(SandSpriteFlags::Lava, 20, 0, 4, 4, {250, 120, 10, 255});
  AddSprite(SandSpriteFlags::Static, 20, 20, 4, 4, {128, 128, 128, 255});
  converter->ConvertContainer(*container);
  EXPECT_EQ(TypeAt(6, 6), GrainType::Pinned) << "the overlap is terrain";
  EXPECT_EQ(TypeAt(1, 1), GrainType::Water);
  EXPECT_EQ(TypeAt(14, 14), GrainType::Pinned);
  EXPECT_EQ(TypeAt(21, 1), GrainType::Lava);
  EXPECT_EQ(TypeAt(21, 21), GrainType::Static);
  // The two 10 x 10 sprites share cells 5 to 9 both ways, 25 in all, which hold one grain and not
  // two. The sum is 207.
  EXPECT_EQ(sand.CountGrains(), 100 + 100 - 25 + 16 + 16);
  scene.EndFrame();
  EXPECT_EQ(scene.FindRoot("container"), nullptr);
}

TEST_F(ConverterTest, FlagCombinationsOutsideThePassesMakeNothing) {
  // All four sprites lie on the same 8 x 8 cells; the total must be zero, so a grain from any one
  // of them fails the test.
  for (SandSpriteFlags flags : {SandSpriteFlags::None, SandSpriteFlags::Pinned | SandSpriteFlags::Static,
                                SandSpriteFlags::Destructible, SandSpriteFlags::Water | SandSpriteFlags::Flammable})
    AddSprite(flags, 0, 0, 8, 8, {200, 200, 200, 255});
  converter->ConvertContainer(*container);
  EXPECT_EQ(sand.CountGrains(), 0);
  scene.EndFrame();
  EXPECT_EQ(scene.FindRoot("container"), nullptr) << "unselected sprites go with the container";
}

TEST_F(ConverterTest, FaintPixelsBecomeOpaqueGrainsOfTheirColourAndClearOnesNothing) {
  // 26 of 255 is about 0.1: faint, but above zero, so it still has to make a grain.
  AddSprite(SandSpriteFlags::Pinned, 0, 0, 2, 1, {40, 200, 90, 26});  // alpha 0.1
  AddSprite(SandSpriteFlags::Pinned, 4, 0, 2, 1, {40, 200, 90, 0});
  converter->ConvertContainer(*container);
  // An assertion and not an expectation, because the next line dereferences the grain on this
  // cell.
  ASSERT_TRUE(Taken(0, 0));
  engine::Color c = sand.At(0, 0)->Color();
  EXPECT_NEAR(c.r, 40 / 255.0F, 1e-6);
  EXPECT_NEAR(c.g, 200 / 255.0F, 1e-6);
  // The sprite's alpha decides whether there is a grain at all; it is not carried over into the
  // grain's colour.
  EXPECT_FLOAT_EQ(c.a, 1.0F);
  EXPECT_FALSE(Taken(4, 0));
}

TEST_F(ConverterTest, OnlyTheFlammablePassMakesFlammableTerrain) {
  AddSprite(SandSpriteFlags::Pinned, 0, 0, 4, 4, {100, 70, 40, 255});
  AddSprite(SandSpriteFlags::Pinned | SandSpriteFlags::Flammable, 10, 0, 4, 4, {40, 120, 30, 255});
  converter->ConvertContainer(*container);
  // Cell (1, 1) lies in the plain sprite's columns 0 to 3 and cell (11, 1) in the flammable one's
  // columns 10 to 13.
  EXPECT_FALSE(sand.At(1, 1)->Flammable());
  EXPECT_TRUE(sand.At(11, 1)->Flammable());
  EXPECT_EQ(TypeAt(11, 1), GrainType::Pinned);
}

TEST_F(ConverterTest, EmptyListConvertsNothing) {
  converter->Convert({}, GrainType::Pinned, false);
  EXPECT_EQ(sand.CountGrains(), 0);
}

TEST(SandRasterizerTest, ShapesAndRotatedSpritesCoverExactlyTheirCells) {
  engine::Scene scene;
  SandRasterizer camera;
  // The rectangle is x, y, width, height. 1.6 units over 32 cells gives 0.05 units a cell, so 0.5
  // falls on the left side of cell 10 and 1.0 on the right side of cell 19.
  camera.Setup({0.0F, 0.0F, 1.6F, 1.6F}, 32, 32);
  // A straight-edged square from (0.5, 0.5) to (1, 1) world units: cells 10..19 both ways.
  engine::GameObject& square = scene.CreateObject("square");
  auto& shape = square.AddComponent<engine::SpriteShapeController>();
  shape.SetSmooth(false);
  shape.SetPoints({{0.5F, 0.5F}, {1.0F, 0.5F}, {1.0F, 1.0F}, {0.5F, 1.0F}});
  engine::Image picture = camera.Render({&square});
  int covered = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
      bool drawn = picture.AtBottomUp(x, y).a > 0;
      EXPECT_EQ(drawn, inside) << x << "," << y;
      covered += drawn ? 1 : 0;
    }
  EXPECT_EQ(covered, 100);

  // A 10 x 4 pixel sprite turned a quarter round covers 4 x 10 cells.
  engine::GameObject& bar = scene.CreateObject("bar");
  auto& renderer = bar.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(std::make_shared<engine::Sprite>(engine::Image(10, 4, Color32{9, 9, 9, 255}), 20.0F));
  bar.transform().SetPosition({0.8F, 0.8F});
  bar.transform().SetRotation(90.0F);
  // The square is still in the scene, but Render draws the listed objects, so its 100 cells must
  // not show up in this count.
  picture = camera.Render({&bar});
  covered = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) covered += picture.AtBottomUp(x, y).a > 0 ? 1 : 0;
  EXPECT_EQ(covered, 40);
  // The centre 0.8 is the line between cells 15 and 16, so the turned bar spans columns 14 to 17
  // and rows 11 to 20. These two cells lie in its lowest and highest rows; (12, 16) below would be
  // covered if the rotation were ignored.
  EXPECT_GT(picture.AtBottomUp(15, 11).a, 0);
  EXPECT_GT(picture.AtBottomUp(16, 20).a, 0);
  EXPECT_EQ(picture.AtBottomUp(12, 16).a, 0);
}

TEST(SandRasterizerTest, AWallAuthoredAsARectangleTurnsIntoAStraightSidedWall) {
  engine::Scene scene;
  SandRasterizer camera;
  camera.Setup({-8.0F, -4.0F, 16.0F, 8.0F}, 320, 160);
  // Level 4's ground: a wall 1.2 units wide (24 cells, columns 116..139) rising to 3.6 from 2.0.
  engine::GameObject& ground = scene.CreateObject("ground");
  // SetSmooth is not called, so the outline is drawn with the controller's default. The ground
  // runs out to 8.6 either way, past the view's edge at 8, which keeps its ends out of the
  // picture.
  ground.AddComponent<engine::SpriteShapeController>().SetPoints(
      {{-8.6F, -4.6F}, {8.6F, -4.6F}, {8.6F, -2.0F}, {-1.0F, -2.0F}, {-1.0F, 3.6F}, {-2.2F, 3.6F}, {-2.2F, -2.0F},
       {-8.6F, -2.0F}});
  engine::Image picture = camera.Render({&ground});
  // Rows 40 to 151 are the part of the wall above the ground: (-2.0 + 4) / 0.05 = 40 and (3.6 + 4)
  // / 0.05 = 152.
  for (int y = 40; y < 152; ++y) {
    // Both stay -1 when a row has nothing drawn, so a missing row fails the checks below too.
    int first = -1, last = -1;
    for (int x = 0; x < 320; ++x)
      if (picture.AtBottomUp(x, y).a > 0) {
        if (first < 0) first = x;
        last = x;
      }
    EXPECT_EQ(first, 116) << "row " << y;
    EXPECT_EQ(last, 139) << "row " << y;
  }
  EXPECT_GT(picture.AtBottomUp(20, 39).a, 0) << "the ground's top row is flat";
  EXPECT_EQ(picture.AtBottomUp(20, 40).a, 0);
}

TEST(SandRasterizerTest, TerrainTakesItsFillInsideAndItsEdgeAlongTheTop) {
  engine::Scene scene;
  SandRasterizer camera;
  camera.Setup({0.0F, 0.0F, 1.6F, 1.6F}, 32, 32);
  auto profile = std::make_shared<engine::SpriteShapeProfile>();
  profile->fill = std::make_shared<engine::Image>(4, 4, Color32{100, 60, 30, 255});
  auto edge = std::make_shared<engine::Image>(8, 5, Color32{40, 180, 40, 255});
  // Clearing the even columns of row 0 makes that row recognisable: in the picture it has to turn
  // up just above the outline.
  for (int x = 0; x < 8; x += 2) edge->At(x, 0) = {0, 0, 0, 0};  // grass tips with gaps
  profile->edge = edge;
  profile->edgeOverhang = 1.0F;
  engine::GameObject& hill = scene.CreateObject("hill");
  auto& shape = hill.AddComponent<engine::SpriteShapeController>();
  shape.SetSmooth(false);
  shape.SetProfile(profile);
  // Ground up to y = 1.0 (cell row 20), across the whole width.
  shape.SetPoints({{-0.1F, -0.1F}, {1.7F, -0.1F}, {1.7F, 1.0F}, {-0.1F, 1.0F}});
  engine::Image picture = camera.Render({&hill});
  // The extra parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the commas inside the braces.
  EXPECT_EQ(picture.AtBottomUp(5, 2), (Color32{100, 60, 30, 255})) << "fill deep inside";
  EXPECT_EQ(picture.AtBottomUp(5, 17), (Color32{40, 180, 40, 255})) << "edge strip just below the outline";
  EXPECT_EQ(picture.AtBottomUp(5, 20).a, 255) << "odd columns reach above the outline";
  EXPECT_EQ(picture.AtBottomUp(4, 20).a, 0) << "even columns are the gaps between blades";
  EXPECT_EQ(picture.AtBottomUp(5, 22).a, 0) << "nothing further up";
}

}  // namespace
}  // namespace game
