/*
 * Sets off a bomb inside a block of sand and checks the hole, the burn marks, the sound, the flash
 * and the undo. A placement repeats the toolbox's sequence: charge the use, record the step, then
 * let the bomb act. Sand is compared cell by cell right after the blast, while the bomb's removal
 * and the flash are checked after further frames. The final test compares the reach shown on a
 * scaled bomb with the blast's.
 */
#include "game/tools/world/bomb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/objects/effect_fade_out.h"
#include "game/tools/undo_action_tool.h"
#include "game/undo/undo_action_map.h"
#include "tests/game/tools/world/world_tools_scene.h"

namespace game {
namespace {

using testing::WorldToolsScene;

struct BombTest : WorldToolsScene {
  // The bomb in the middle of a block of sand 4 x 2 units, cell (80, 40).
  static constexpr engine::Vector2 Centre{4.0F, 2.0F};

  void SetUp() override {
    // The base set-up comes first, since the block is put into the world it prepares. The block
    // spans columns 40 to 119 and rows 20 to 59.
    WorldToolsScene::SetUp();
    Block(40, 20, 120, 60);
  }
  // What the toolbox does when the bomb is released inside the level: the use is charged, the
  // step recorded (the placement, then the map), then the bomb acts.
  void Place(Bomb& bomb) {
    toolbox.SubstractToolUseCount(ToolType::Bomb, 1);
    std::vector<std::unique_ptr<UndoAction>> step;
    step.push_back(std::make_unique<UndoActionTool>(toolbox, bomb.gameObject(), ToolType::Bomb));
    // The map action has to be created before the bomb acts: it holds the map to return to, and
    // made afterwards it would bring back the hole.
    step.push_back(std::make_unique<UndoActionMap>(sand.world));
    undoManager.Record(std::move(step));
    bomb.OnToolUseSuccess();
  }
  // Cells of the disc around the centre whose diameter is the blast's.
  std::vector<engine::Vector2Int> Disc(float diameterUnits) {
    std::vector<engine::Vector2Int> cells;
    // The argument is a diameter: 1.5 units are 30 cells across, so cells closer than 15 to the
    // centre are in.
    float radiusCells = diameterUnits * 20.0F * 0.5F;
    for (int x = 0; x < Width; ++x)
      for (int y = 0; y < Height; ++y)
        if (std::hypot(static_cast<float>(x - 80), static_cast<float>(y - 40)) < radiusCells) cells.push_back({x, y});
    return cells;
  }
};

TEST_F(BombTest, PlacingItBlowsAScorchedHoleAndTheBombIsGone) {
  Bomb& bomb = Spawn<Bomb>(WorldToolTemplates::BombTemplate, Centre);
  Frame();
  // The bomb is destroyed during this test, so a weak reference tells whether it is gone without
  // touching it.
  engine::WeakRef<engine::GameObject> object(&bomb.gameObject());
  // Copied now because the flash is compared with it after the bomb no longer exists.
  float radius = bomb.ExplosionRadius();
  ASSERT_GT(radius, 1.4F) << "a hole the cat fits through";
  std::vector<engine::Vector2Int> disc = Disc(radius);
  // Cells near the block's corners, inside the sand but 39 or more cells from the centre.
  std::vector<engine::Vector2Int> far{{41, 21}, {118, 58}, {45, 58}};

  Place(bomb);
  int left = 0;
  for (engine::Vector2Int c : disc) left += sand.Taken(c.x, c.y) ? 1 : 0;
  EXPECT_LT(left, static_cast<int>(disc.size()) / 4) << "most grains of the disc are blown away";
  // Burn marks: the grains left in and just around the disc are darker than sand.
  int scorched = 0;
  for (int x = 55; x < 105; ++x) {
    for (int y = 20; y < 60; ++y) {
      Grain* grain = sand.At(x, y);
      // Blown-out cells hold no grain and are skipped. The margin of 0.1 in red keeps tiny colour
      // differences from counting as burns.
      if (grain != nullptr && grain->Color().r < testing::Sand.r - 0.1F) ++scorched;
    }
  }
  EXPECT_GT(scorched, 40);
  for (engine::Vector2Int c : far) {
    ASSERT_TRUE(sand.Taken(c.x, c.y));
    EXPECT_EQ(sand.At(c.x, c.y)->Color(), testing::Sand) << "no marks far from the blast";
  }
  EXPECT_EQ(SoundsPlaying(), 1);
  // The bomb is hidden in the same call as the blast, but its object goes with the next frame.
  EXPECT_FALSE(bomb.gameObject().ActiveSelf()) << "not drawn over its own flash";

  Frame();
  EXPECT_FALSE(object) << "the bomb never stays in the level";
  engine::GameObject* blast = physics.scene.FindRoot("Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->transform().Position(), Centre);
  EXPECT_EQ(blast->transform().LocalScale(), (engine::Vector2{radius, radius}));
  auto* flash = blast->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(flash, nullptr);
  ASSERT_NE(flash->GetSprite(), nullptr);
  // The blast object is scaled by the radius, so the sprite itself must be one unit wide.
  EXPECT_NEAR(flash->Size().x * radius, radius, 1e-4F) << "the flash covers the disc it blew";
  Frames(20);
  EXPECT_EQ(physics.scene.FindRoot("Blast"), nullptr) << "the flash fades and goes";
}

TEST_F(BombTest, UndoingThePlacementRestoresTheMapAndTheUse) {
  std::vector<std::string> before = sand.Picture(Width, Height);
  uint64_t hash = sand.Hash();
  Bomb& bomb = Spawn<Bomb>(WorldToolTemplates::BombTemplate, Centre);
  Frame();
  Place(bomb);
  EXPECT_EQ(toolbox.GetToolUses(ToolType::Bomb), 1);
  // With the sand ticking, grains move after the blast, so the undo must also put back sand that
  // has shifted since.
  tickSand = true;
  Frames(10);
  // Without a visible change first, the comparison after the undo would prove nothing.
  ASSERT_NE(sand.Picture(Width, Height), before);

  undoManager.Undo();
  EXPECT_EQ(sand.Picture(Width, Height), before);
  EXPECT_EQ(sand.Hash(), hash) << "colours too: the burn marks are gone";
  EXPECT_EQ(toolbox.GetToolUses(ToolType::Bomb), 2);
  // Placement and map were recorded as one step, so a single undo empties the history.
  EXPECT_EQ(undoManager.UndoActionsCount(), 0U);
}

TEST_F(BombTest, TheReachShownWhileDraggingIsTheBlastsWhateverTheBombsScale) {
  for (float scale : {1.0F, 0.5F, 2.0F}) {
    SCOPED_TRACE(scale);
    std::unique_ptr<engine::GameObject> object = templates.Build(WorldToolTemplates::BombTemplate);
    // The scale is set before the object enters the scene, so the bomb starts with it. At scale 2
    // the reach display needs half the local scale it has at 1 to show the same width.
    object->transform().SetLocalScale({scale, scale});
    Bomb& bomb = *container.Instantiate(std::move(object), physics.scene).GetComponent<Bomb>();
    Frame();
    engine::GameObject* reach = bomb.gameObject().FindChild("ExplosionRadius");
    ASSERT_NE(reach, nullptr);
    auto* display = reach->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(display->GetSprite(), nullptr);
    EXPECT_NEAR(display->Size().x * reach->transform().LossyScale().x, bomb.ExplosionRadius(), 1e-4F);
    physics.scene.Destroy(bomb.gameObject());
    Frame();
  }
}

}  // namespace
}  // namespace game
