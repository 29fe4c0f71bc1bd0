// The sandbox's save slots: a saved scene comes back grain for grain in a fresh world, and a
// broken slot file is refused by name without harm to the other slots or to the file itself.
#include "game/sandbox/sandbox_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/sand/lava.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::TestWorld;

// Gives a test an empty folder of its own under the system's temporary folder. Leftovers of an
// earlier run are deleted first, since an old slot file would make an empty slot look saved;
// remove_all accepts a folder that does not exist.
std::filesystem::path FreshFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("sandcat_slots_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Returns the whole file as text, for comparing a slot before and after. A file that cannot be
// opened gives an empty string and no error.
std::string Contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every kind, with colours of every shade and the flags a level and a player give grains.
void Build(TestWorld& w) {
  // The sketch lies in columns 0 to 7 and the random grains start at column 8, so the two do not
  // compete for cells.
  w.Draw({"..s.w..a", "ppSSllww", "pppppppp"});
  // A fixed seed, so a failure can be repeated with the same scene.
  engine::Random random(3);
  for (int x = 8; x < 30; ++x)
    for (int y = 0; y < 20; y += 3) {
      Grain* g = w.Put(x, y, static_cast<GrainType>(random.Range(0, 6)),
                       {random.Range(0.0F, 1.0F), random.Range(0.0F, 1.0F), random.Range(0.0F, 1.0F), 1.0F});
      // Put can return null, and then there is no grain to set flags on.
      if (g == nullptr) continue;
      // Flammable follows the column and destructible the row, so the grid asks for all four
      // combinations: (8, 0) both, (8, 3) flammable alone, (9, 0) destructible alone, (9, 3)
      // neither.
      g->SetFlammable(x % 2 == 0);
      g->SetDestructible(y % 2 == 0);
      // The cast is valid only once IsLava has said yes. Over columns 8 to 29 the power runs from
      // -12 through 0 to 9, so negative values are among those a lava grain may be given.
      if (g->IsLava()) static_cast<Lava*>(g)->SetBurnPower(static_cast<int8_t>(x - 20));
    }
  // A few steps let the sand move, so that a scene in motion is captured and not just the layout
  // as it was drawn.
  w.Tick(5);
}

TEST(SandboxSlotsTest, ASavedSceneLoadsBackGrainForGrainInAFreshWorld) {
  auto dir = FreshFolder("roundtrip");
  SandboxSlots slots(dir.string());
  TestWorld before;
  Build(before);
  // The empty list means no objects on screen; crates, cats and tools are filled in by hand below,
  // which leaves CaptureObjects to its own test.
  SandboxScene saved = SandboxScene::Capture(before.world, {}, LevelTheme::Desert);
  saved.crates = {{{1.5F, 2.25F}, 30.0F}};
  saved.cats = {{{-3.0F, 0.5F}, 0.0F}};
  using Kind = SandboxScene::ToolKind;
  // The exit stands first because that is the order Load gives back, and the loop at the end
  // compares the tools index by index. Negative, fractional and rotated placements are mixed in to
  // show that they survive the text form.
  saved.tools = {{Kind::Exit, {4.0F, 3.5F}, 90.0F},
                 {Kind::Mine, {-1.25F, -0.5F}, 0.0F},
                 {Kind::Portal, {2.0F, 1.0F}, 0.0F},
                 {Kind::Portal, {-6.0F, 2.0F}, 0.0F},
                 {Kind::Attractor, {0.5F, 3.0F}, 0.0F}};
  // Guards against a nearly empty scene, with which the comparison below would prove little.
  ASSERT_GT(saved.grains.size(), 100U);
  std::string error;
  ASSERT_TRUE(slots.Save(2, saved, error)) << error;
  // Save writes to a temporary file and renames it, so after a success nothing may be left under
  // the temporary name.
  EXPECT_FALSE(std::filesystem::exists(dir / "sandbox_slot_2.json.tmp"));

  TestWorld after;
  after.Draw({"wwwwwwww"});  // whatever lay there before is gone
  // The two numbers are the grid's width and height, which Load needs to refuse grains lying
  // outside it.
  auto loaded = slots.Load(2, 32, 32, error);
  ASSERT_TRUE(loaded.has_value()) << error;
  loaded->LayGrains(after.world);
  // Captured straight after laying, with no Tick between, because a step would move grains and
  // change the list. Using Capture on both sides puts the grains in the same order, so they can be
  // compared by index.
  SandboxScene again = SandboxScene::Capture(after.world, {}, loaded->theme);
  EXPECT_EQ(again.theme, LevelTheme::Desert);
  // The sizes must be asserted before the loop, which indexes both lists by the saved one's
  // length.
  ASSERT_EQ(again.grains.size(), saved.grains.size());
  for (size_t i = 0; i < saved.grains.size(); ++i)
    ASSERT_EQ(again.grains[i], saved.grains[i]) << "grain " << i << " at (" << saved.grains[i].x << ", "
                                                << saved.grains[i].y << ")";
  ASSERT_EQ(loaded->crates.size(), 1U);
  EXPECT_FLOAT_EQ(loaded->crates[0].position.y, 2.25F);
  EXPECT_FLOAT_EQ(loaded->crates[0].rotation, 30.0F);
  ASSERT_EQ(loaded->cats.size(), 1U);
  EXPECT_FLOAT_EQ(loaded->cats[0].position.x, -3.0F);
  // The exit comes back first, so the entry portals find it when they start.
  ASSERT_EQ(loaded->tools.size(), saved.tools.size());
  for (size_t i = 0; i < saved.tools.size(); ++i) {
    EXPECT_EQ(loaded->tools[i].kind, saved.tools[i].kind) << "tool " << i;
    EXPECT_FLOAT_EQ(loaded->tools[i].position.x, saved.tools[i].position.x) << "tool " << i;
    EXPECT_FLOAT_EQ(loaded->tools[i].position.y, saved.tools[i].position.y) << "tool " << i;
    EXPECT_FLOAT_EQ(loaded->tools[i].rotation, saved.tools[i].rotation) << "tool " << i;
  }
  std::string text = Contents(slots.PathOf(2));
  EXPECT_NE(text.find("\"exitPortal\""), std::string::npos) << "the exit is written as a level file writes it";
}

// What a slot keeps of the objects on screen: bodies and tools by name, the exit first, and not
// what went off, what is on its way out or what fell out of the world (a slot holding that would
// be refused when read back).
TEST(SandboxSlotsTest, CaptureKeepsTheBodiesAndToolsStillInPlay) {
  struct Placed {
    const char* name;
    engine::Vector2 position;
    bool active;
  };
  // Four of these stay: the crate, the second cat, the portal and the exit. The first cat lies far
  // below the field and the attractor far to its side, the mine is inactive, and a blast is
  // neither a body nor a tool. The exit is listed after the portal on purpose, so that finding it
  // first shows that the capture reorders them.
  const Placed placed[] = {
      {"Crate", {1.0F, 1.0F}, true},      {"Cat", {11.5F, -62.0F}, true}, {"Cat", {-2.0F, 0.5F}, true},
      {"Mine", {0.0F, -1.0F}, false},     {"Portal", {2.0F, 2.0F}, true}, {"ExitPortal", {0.0F, 3.0F}, true},
      {"Attractor", {30.0F, 0.0F}, true}, {"Blast", {0.0F, 0.0F}, true},
  };
  // Owns the objects while props holds plain pointers to them. The pointers stay valid as this
  // vector grows, because only the unique_ptrs move and not the objects.
  std::vector<std::unique_ptr<engine::GameObject>> objects;
  std::vector<engine::GameObject*> props;
  for (const Placed& p : placed) {
    objects.push_back(std::make_unique<engine::GameObject>(p.name));
    objects.back()->transform().SetPosition(p.position);
    objects.back()->SetActive(p.active);
    props.push_back(objects.back().get());
  }
  SandboxScene scene = SandboxScene::CaptureObjects(props, LevelTheme::Beach);
  ASSERT_EQ(scene.crates.size(), 1U);
  ASSERT_EQ(scene.cats.size(), 1U);
  EXPECT_FLOAT_EQ(scene.cats[0].position.x, -2.0F);
  ASSERT_EQ(scene.tools.size(), 2U);
  EXPECT_EQ(scene.tools[0].kind, SandboxScene::ToolKind::Exit);
  EXPECT_EQ(scene.tools[1].kind, SandboxScene::ToolKind::Portal);
}

TEST(SandboxSlotsTest, ABrokenSlotIsRefusedByNameAndHarmsNothing) {
  // One slot file's text, and a fragment that the error message must contain.
  struct Case {
    const char* contents;
    const char* problem;
  };
  // The first entry is cut off in mid-JSON, so just the file's name is expected; the others parse
  // but break a rule. Column 40, for example, is past the last column, 31, and an exit portal
  // among the placed tools is refused because it has a key of its own.
  const Case cases[] = {
      {"{\"name\": \"x\", \"grains\": [", "sandbox_slot_1.json"},
      {"[]", "must be an object"},
      {"{\"name\": \"x\"}", "grains"},
      {"{\"name\": \"x\", \"grains\": [], \"goals\": []}", "goals"},
      {"{\"name\": \"x\", \"grains\": [[1, 1, \"Mud\", \"ffffffff\", \"\"]]}", "Mud"},
      {"{\"name\": \"x\", \"grains\": [[40, 1, \"Normal\", \"ffffffff\", \"\"]]}", "outside the 32 x 32 grid"},
      {"{\"name\": \"x\", \"grains\": [[1, 1, \"Normal\", \"fff\", \"\"]]}", "eight hex digits"},
      {"{\"name\": \"x\", \"grains\": [[1, 1, \"Normal\", \"ffffffff\", \"Q\"]]}", "only F, D and E"},
      {"{\"name\": \"x\", \"grains\": [[1, 1, \"Normal\", \"ffffffff\", \"\"], [1, 1, \"Water\", \"ffffffff\", \"\"]]}",
       "second grain on cell (1, 1)"},
      {"{\"name\": \"x\", \"grains\": [[1, 1, \"Normal\", \"ffffffff\", \"\", 3]]}", "only a lava grain"},
      {"{\"name\": \"x\", \"grains\": [], \"crates\": [{\"position\": [99, 0]}]}", "outside the play field"},
      {"{\"name\": \"x\", \"grains\": [], \"theme\": \"Moon\"}", "theme"},
      {"{\"name\": \"x\", \"grains\": [], \"placedTools\": [{\"tool\": \"Bomb\", \"position\": [0, 0]}]}",
       "not one of Mine, Portal, Attractor"},
      {"{\"name\": \"x\", \"grains\": [], \"placedTools\": [{\"tool\": \"ExitPortal\", \"position\": [0, 0]}]}",
       "not one of Mine, Portal, Attractor"},
      {"{\"name\": \"x\", \"grains\": [], \"placedTools\": [{\"tool\": \"Mine\"}]}", "position"},
      {"{\"name\": \"x\", \"grains\": [], \"placedTools\": [{\"tool\": \"Portal\", \"position\": [0, 0]}]}",
       "no \"exitPortal\""},
      {"{\"name\": \"x\", \"grains\": [], \"placedTools\": {\"tool\": \"Mine\"}}", "placedTools"},
      {"{\"name\": \"x\", \"grains\": [], \"exitPortal\": {\"position\": [0, 99]}}", "exitPortal"},
      {"{\"name\": \"x\", \"grains\": [], \"exitPortal\": {\"position\": [0, 0], \"moveTime\": 2}}", "moveTime"},
  };
  auto dir = FreshFolder("broken");
  SandboxSlots slots(dir.string());
  TestWorld w;
  Build(w);
  SandboxScene good = SandboxScene::Capture(w.world, {}, LevelTheme::Lake);
  std::string error;
  // Slot 3 holds a good scene throughout, as the witness that trouble in slot 1 stays in slot 1.
  ASSERT_TRUE(slots.Save(3, good, error)) << error;
  std::string goodText = Contents(slots.PathOf(3));
  for (const Case& c : cases) {
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // Load opens the file.
    std::ofstream(slots.PathOf(1), std::ios::trunc) << c.contents;
    // Without this, the message of the case before could satisfy the checks on this one.
    error.clear();
    EXPECT_FALSE(slots.Load(1, 32, 32, error).has_value()) << c.contents;
    EXPECT_NE(error.find(slots.PathOf(1)), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_EQ(Contents(slots.PathOf(1)), c.contents) << "the broken file is kept as it was";
  }
  EXPECT_EQ(Contents(slots.PathOf(3)), goodText);
  EXPECT_TRUE(slots.Load(3, 32, 32, error).has_value()) << error;

  error.clear();
  // Slot 2 was never written in this folder. An empty slot is also a failed load, but with a
  // message of its own.
  EXPECT_FALSE(slots.Load(2, 32, 32, error).has_value());
  EXPECT_NE(error.find("nothing saved in slot 2"), std::string::npos) << error;
}

TEST(SandboxSlotsTest, ASaveThatCannotBeWrittenKeepsTheOldScene) {
  auto dir = FreshFolder("unwritable");
  SandboxSlots slots(dir.string());
  TestWorld w;
  Build(w);
  std::string error;
  ASSERT_TRUE(slots.Save(1, SandboxScene::Capture(w.world, {}, LevelTheme::Meadow), error)) << error;
  std::string before = Contents(slots.PathOf(1));
  // A folder where the temporary file would go: the write fails before the rename.
  std::filesystem::create_directories(slots.PathOf(1) + ".tmp");
  // Something inside the folder makes it harder to clear away: std::filesystem::remove deletes an
  // empty folder but not a filled one.
  std::filesystem::create_directories(std::filesystem::path(slots.PathOf(1) + ".tmp") / "x");
  // An empty scene differs from the one saved before, so if any of it reached the slot, the
  // comparison below would show it.
  EXPECT_FALSE(slots.Save(1, SandboxScene{}, error));
  EXPECT_NE(error.find(slots.PathOf(1)), std::string::npos) << error;
  EXPECT_EQ(Contents(slots.PathOf(1)), before);
}

}  // namespace
}  // namespace game
