/*
 * Checks the templates that tools and levels build their objects from: that the names are
 * registered, that the pictures load, that a press finds a placed tool, and that level objects are
 * not taken for tools. Most tests spawn objects by name into the shared scene and run a frame
 * before looking at them. The last test draws a whole strip of the world through the render
 * system, saves it as a picture and samples single pixels, then sets off the bomb and draws once
 * more. It needs a platform with graphics, which it creates itself.
 */
#include "game/tools/world/world_tool_templates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/objects/world_object_templates.h"
#include "game/sand_view/sand_display.h"
#include "game/tools/tool_pick_up_collider.h"
#include "game/tools/world/attractor.h"
#include "game/tools/world/bomb.h"
#include "game/tools/world/entry_portal.h"
#include "game/tools/world/exit_portal.h"
#include "game/tools/world/mine.h"
#include "game/tools/world/skull_box.h"
#include "tests/game/tools/world/world_tools_scene.h"

namespace game {
namespace {

using testing::WorldToolsScene;

using WorldToolTemplatesTest = WorldToolsScene;

TEST_F(WorldToolTemplatesTest, RegistersWhatTheCatalogueSpawnsAndWhatLevelsPlace) {
  // The whole list is compared, order included, so a template added or renamed has to be entered
  // here too.
  EXPECT_EQ(templates.Names(),
            (std::vector<std::string>{"Attractor", "Bomb", "ExitPortal", "Mine", "Portal", "SkullBox"}));
  ToolsDataList shipped = ToolsDataList::LoadFile(ToolsDataList::DefaultPath());
  for (const auto& data : shipped.ToolDatas) {
    // Tools that spawn nothing have no template to look for.
    if (data->SpawnOnUse.empty()) continue;
    SCOPED_TRACE(data->SpawnOnUse);
    // An unregistered name ends the test here, before a build is tried with it.
    ASSERT_TRUE(templates.Has(data->SpawnOnUse));
    std::unique_ptr<engine::GameObject> object = templates.Build(data->SpawnOnUse);
    EXPECT_NE(object->GetComponent<ToolWorldObject>(), nullptr);
  }
}

TEST_F(WorldToolTemplatesTest, EveryPictureIsThere) {
  // Must exist before the first build, so that messages logged while the pictures load are caught.
  testing::LogLines log;
  for (const std::string& name : templates.Names()) {
    SCOPED_TRACE(name);
    std::unique_ptr<engine::GameObject> object = templates.Build(name);
    std::vector<engine::SpriteRenderer*> sprites = object->GetComponentsInChildren<engine::SpriteRenderer>(true);
    EXPECT_FALSE(sprites.empty());
    for (engine::SpriteRenderer* sprite : sprites)
      EXPECT_NE(sprite->GetSprite(), nullptr) << sprite->gameObject().Name();
  }
  // The blast is made by its own function and is not among the registered names, so the loop above
  // does not reach it.
  EXPECT_NE(WorldToolTemplates::MakeBlast()->GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr);
  EXPECT_THAT(log.lines, ::testing::IsEmpty());
}

// What the toolbox does with a press: the collider on the pick-up layer under the finger, and the
// placed object above it.
TEST_F(WorldToolTemplatesTest, APressOnAPlacedToolFindsItAndAPressBesideItDoesNot) {
  struct Case {
    const char* name;
    engine::Vector2 position;
  };
  const Case cases[] = {
      {"Bomb", {1.0F, 1.0F}}, {"Mine", {3.0F, 1.0F}}, {"Portal", {5.0F, 1.0F}}, {"Attractor", {7.0F, 3.0F}}};
  Spawn(WorldToolTemplates::ExitPortalTemplate, {7.0F, 1.0F});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& object = Spawn(c.name, c.position);
    Frame();
    auto* placed = object.GetComponent<ToolWorldObject>();
    ASSERT_NE(placed, nullptr) << "the behaviour sits on the root";
    if (auto* mine = object.GetComponent<Mine>()) {
      // A mine is held out of the world until it is placed; placed, it would fall.
      object.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0F);
      mine->OnToolUseSuccess();
    }
    engine::LayerMask layer = engine::LayerMask::GetMask({"PickUpCollider"});
    // One press on the middle and one 0.2 to the right and 0.2 down, about 0.28 away, since a
    // finger seldom hits the centre.
    for (engine::Vector2 offset : {engine::Vector2{0.0F, 0.0F}, engine::Vector2{0.2F, -0.2F}}) {
      engine::Collider2D* hit = physics.world.OverlapPoint(c.position + offset, layer);
      ASSERT_NE(hit, nullptr);
      EXPECT_NE(hit->gameObject().GetComponent<ToolPickUpCollider>(), nullptr);
      // The collider and the tool's behaviour may sit on different objects, so the tool is looked
      // up through the parents and must be the very one just spawned.
      EXPECT_EQ(hit->gameObject().GetComponentInParent<ToolWorldObject>(), placed);
    }
    EXPECT_EQ(physics.world.OverlapPoint(c.position + engine::Vector2{0.45F, 0.0F}, layer), nullptr)
        << "a finger beside it is free to pour";
  }
}

TEST_F(WorldToolTemplatesTest, LevelObjectsAreNoPlacedTools) {
  engine::GameObject& box = Spawn(WorldToolTemplates::SkullBoxTemplate, {2.0F, 2.0F});
  engine::GameObject& exit = Spawn(WorldToolTemplates::ExitPortalTemplate, {5.0F, 2.0F});
  Frame();
  // The skull box does have a tool behaviour, but with no tool data behind it; the exit portal has
  // no such behaviour at all.
  EXPECT_EQ(box.GetComponent<SkullBox>()->ToolData(), nullptr);
  EXPECT_EQ(exit.GetComponent<ToolWorldObject>(), nullptr);
  engine::LayerMask layer = engine::LayerMask::GetMask({"PickUpCollider"});
  EXPECT_EQ(physics.world.OverlapPoint({2.0F, 2.0F}, layer), nullptr);
  EXPECT_EQ(physics.world.OverlapPoint({5.0F, 2.0F}, layer), nullptr);
}

// The objects on a strip of sand at the game's own scale (74 pixels a unit), saved as a picture to
// look at: the cat, a bomb being dragged with its reach, a mine, an attractor and its reach, both
// portals and a skull box.
TEST_F(WorldToolTemplatesTest, APictureOfTheWorldTools) {
  engine::Platform platform{{true, 640, 296, "test"}};
  for (int x = 0; x < Width; ++x) {
    for (int y = 0; y < 20; ++y) {
      // The remainder runs from 0 to 4, so the shade lies between 0.9 and 1.0: cell (1, 0) gives 7
      // % 5 = 2 and a shade of 0.95. This gives the sand a fixed grain without random numbers.
      float shade = 0.9F + 0.1F * static_cast<float>((x * 7 + y * 13) % 5) / 4.0F;
      sand.Put(x, y, GrainType::Normal, {0.86F * shade, 0.72F * shade, 0.45F * shade, 1.0F});
    }
  }
  auto& display = physics.scene.CreateObject("Sand").AddComponent<SandDisplay>();
  display.SetSandRenderer(&sand.renderer);
  // The ticks queue the changed cells for painting.
  tickSand = true;

  auto cat = std::make_unique<engine::GameObject>("Cat");
  cat->transform().SetPosition({0.7F, 1.0F + 0.19F});
  WorldObjectTemplates::BuildCatTarget(*cat, 0);
  container.Instantiate(std::move(cat), physics.scene);
  Bomb& bomb = Spawn<Bomb>(WorldToolTemplates::BombTemplate, {2.1F, 2.4F});
  Spawn(WorldToolTemplates::MineTemplate, {3.7F, 1.0F + 0.16F});
  Attractor& attractor = Spawn<Attractor>(WorldToolTemplates::AttractorTemplate, {5.3F, 2.5F});
  Spawn(WorldToolTemplates::PortalTemplate, {3.6F, 3.3F});
  ExitPortal& exit = Spawn<ExitPortal>(WorldToolTemplates::ExitPortalTemplate, {7.2F, 3.2F});
  exit.RotationContainer()->SetLocalRotation(200.0F);
  Spawn(WorldToolTemplates::SkullBoxTemplate, {7.2F, 1.0F + 0.3F});
  Frame();
  // The attractor is placed while the bomb stays as spawned, which keeps the bomb from going off
  // before the second picture.
  attractor.OnToolUseSuccess();
  Frame();

  auto& camera = physics.scene.CreateObject("Camera").AddComponent<engine::Camera>();
  camera.transform().SetPosition({4.0F, 2.0F});
  // Half the visible height in units: 4 units on 296 pixels make 74 pixels a unit. The 640 pixels
  // then show about 8.65 units, slightly more than the width of the world.
  camera.SetOrthographicSize(2.0F);
  camera.SetPixelSize({640, 296});
  engine::RenderSystem renderSystem;
  renderSystem.Render(physics.scene, camera, platform.graphics());
  engine::Image picture = platform.graphics().ReadPixels();
  std::string path = (std::filesystem::path(::testing::TempDir()) / "world_tools.png").string();
  ASSERT_TRUE(picture.SavePng(path));
  std::cout << "picture: " << path << "\n";

  auto at = [&](engine::Vector2 world) {
    // Screen points count y from the bottom and picture rows count from the top, hence the flip:
    // the world point (4, 2) is screen y 148 and row 296 - 1 - 148 = 147. The picture is captured
    // by reference, so after the second drawing the same lambda samples the new one.
    engine::Vector2 s = camera.WorldToScreenPoint(world);
    return picture.At(static_cast<int>(s.x), picture.Height() - 1 - static_cast<int>(s.y));
  };
  engine::Color32 sandColour = at({1.5F, 0.5F});
  EXPECT_GT(sandColour.r, sandColour.b + 60) << "the sand";
  engine::Color32 ball = at({2.13F, 2.3F});
  EXPECT_LT(ball.r + ball.g + ball.b, 250) << "the bomb's charcoal ball";
  // Two points at the bomb's height, 0.6 and 1.0 from its middle, one on either side of the edge
  // of its reach. Comparing them with each other shows the tint whatever the background colour is.
  engine::Color32 inReach = at({2.1F + 0.6F, 2.4F});
  engine::Color32 outOfReach = at({2.1F + 1.0F, 2.4F});
  EXPECT_GT(inReach.r, outOfReach.r + 20) << "the bomb's reach is tinted warm";
  engine::Color32 button = at({3.7F, 1.0F + 0.16F + 0.14F});
  EXPECT_GT(button.r, 180) << "the mine's red button";
  EXPECT_LT(button.g, 110);
  // The objects are sampled a little off their middles, at spots where the expected colour lies,
  // so moving a spawn position above means moving its sample too.
  engine::Color32 orb = at({5.3F - 0.06F, 2.5F + 0.06F});
  EXPECT_GT(orb.b, orb.g + 40) << "the attractor's violet orb";
  engine::Color32 entry = at({3.6F + 0.24F, 3.3F});
  EXPECT_GT(entry.b, 170) << "the entry portal's cyan rim";
  EXPECT_GT(entry.b, entry.r + 60);
  engine::Color32 exitSwirl = at({7.2F - 0.2F, 3.2F});
  EXPECT_GT(exitSwirl.r, 200) << "the exit portal's orange swirl";
  EXPECT_GT(exitSwirl.r, exitSwirl.b + 80);
  engine::Color32 skull = at({7.2F - 0.24F, 1.3F + 0.12F});
  EXPECT_GT(skull.r, 150) << "the skull box's red paint";
  EXPECT_LT(skull.g, 90);

  // Dropped on the sand, the bomb goes off: a flash over a scorched hole.
  bomb.transform().SetPosition({2.1F, 1.0F});
  bomb.OnToolUseSuccess();
  // A single frame, so that the flash is still there when the scene is drawn.
  Frame();
  renderSystem.Render(physics.scene, camera, platform.graphics());
  picture = platform.graphics().ReadPixels();
  ASSERT_TRUE(picture.SavePng((std::filesystem::path(::testing::TempDir()) / "world_tools_blast.png").string()));
  engine::Color32 flash = at({2.1F, 1.0F});
  EXPECT_GT(flash.r, 180) << "the flash's hot core";
  EXPECT_GT(flash.g, 150);
}

}  // namespace
}  // namespace game
