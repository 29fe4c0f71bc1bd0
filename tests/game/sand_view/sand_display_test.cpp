// What the sand and water displays cost the renderer: rows uploaded and passes drawn, checked
// against the picture a full upload and a full set of passes would give.
#include "game/sand_view/sand_display.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::TestWorld;

constexpr int Cells = 16;
constexpr int Pixels = 64;  // four pixels per cell

// A 16 x 16 grid filling a 64 x 64 headless screen, with both displays over it.
struct SandDisplayTest : ::testing::Test {
  engine::Platform platform{{true, Pixels, Pixels, "test"}};
  TestWorld t{Cells, Cells};
  engine::Scene scene;
  engine::RenderSystem renderSystem;
  engine::Camera* camera = nullptr;
  SandDisplay* display = nullptr;

  void SetUp() override {
    camera = &scene.CreateObject("camera").AddComponent<engine::Camera>();
    camera->SetOrthographicSize(0.4F);
    camera->transform().SetPosition({0.4F, 0.4F});
    camera->SetPixelSize({Pixels, Pixels});
    camera->SetBackgroundColor({0.2F, 0.3F, 0.4F, 1.0F});
    display = AddDisplay();
  }

  SandDisplay* AddDisplay() {
    engine::GameObject& root = scene.CreateObject("sand");
    auto& sand = root.AddComponent<SandDisplay>();
    sand.SetSandRenderer(&t.renderer);
    root.CreateChild("water").AddComponent<WaterDisplay>().SetSandDisplay(&sand);
    return &sand;
  }

  engine::Graphics& graphics() { return platform.graphics(); }

  // One frame: the ticks' changes painted, then drawn; the stats count this frame only.
  engine::Image Frame() {
    t.Tick();
    t.renderer.Paint();
    ++scene.time().frameCount;
    graphics().ResetStats();
    renderSystem.Render(scene, *camera, graphics());
    return graphics().ReadPixels();
  }
};

TEST_F(SandDisplayTest, WaterPassIsDrawnOnlyWhileWaterIsVisible) {
  Frame();
  long long withoutWater = graphics().Stats().draws;
  EXPECT_FALSE(display->HasWater());

  t.Put(3, 0, GrainType::Water);
  Frame();
  EXPECT_TRUE(display->HasWater());
  // The software renderer draws a layer of 16 rows in two bands, one call each.
  EXPECT_EQ(graphics().Stats().draws, withoutWater + 2) << "the water pass joins the frame";

  for (int x = 0; x < Cells; ++x)
    if (t.Taken(x, 0)) t.world.GetCell(x, 0)->RemoveGrain();
  Frame();
  EXPECT_FALSE(display->HasWater());
  EXPECT_EQ(graphics().Stats().draws, withoutWater);
}

// Rows (from the top) spanned by the quads queued for painting, and by the water pixels that
// painting them changes.
TextureRows QueuedRows(const SandRenderer& renderer) {
  TextureRows rows;
  rows.first = Cells;
  for (const QuadData& quad : renderer.RenderList()) rows.Add(Cells - 1 - quad.CellY());
  return rows;
}

TextureRows ChangedRows(const std::vector<engine::Color32>& before, const std::vector<engine::Color32>& after) {
  TextureRows rows;
  rows.first = Cells;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) rows.Add(static_cast<int>(i) / Cells);
  return rows;
}

TEST_F(SandDisplayTest, UploadsExactlyTheRowsThatChanged) {
  Frame();  // the first frame uploads both buffers whole
  struct Case {
    const char* what;
    std::vector<std::pair<int, GrainType>> grains;  // at (y, y)
    bool sand;
    bool water;
  };
  const Case cases[] = {
      {"nothing changed", {}, false, false},
      {"one static grain", {{4, GrainType::Static}}, true, false},
      {"two far apart span the rows between", {{2, GrainType::Static}, {12, GrainType::Static}}, true, false},
      {"water changes both buffers", {{8, GrainType::Water}}, true, true},
      {"falling water", {}, true, true},
  };
  for (const Case& c : cases) {
    for (auto [y, type] : c.grains) t.Put(y, y, type);
    t.Tick();
    TextureRows sand = QueuedRows(t.renderer);
    std::vector<engine::Color32> water = t.renderer.Texture().WaterPixels();
    t.renderer.Paint();
    TextureRows waterRows = ChangedRows(water, t.renderer.Texture().WaterPixels());
    ++scene.time().frameCount;
    graphics().ResetStats();
    renderSystem.Render(scene, *camera, graphics());
    EXPECT_EQ(!sand.Empty(), c.sand) << c.what;
    EXPECT_EQ(!waterRows.Empty(), c.water) << c.what;
    EXPECT_EQ(graphics().Stats().uploadedPixels, static_cast<long long>(sand.Count() + waterRows.Count()) * Cells)
        << c.what;
  }
}

TEST_F(SandDisplayTest, RowUploadsShowWhatAFullUploadShows) {
  Frame();
  t.Draw({"....ss..", "...sss..", "pppppppp"});
  t.Put(10, 12, GrainType::Water);
  engine::Image partial;
  for (int i = 0; i < 20; ++i) partial = Frame();
  // A second display uploads everything on its first frame; drawn alone it must match.
  display->gameObject().SetActive(false);
  AddDisplay();
  ++scene.time().frameCount;
  renderSystem.Render(scene, *camera, graphics());
  engine::Image full = graphics().ReadPixels();
  ASSERT_EQ(partial.Pixels().size(), full.Pixels().size());
  EXPECT_TRUE(partial.Pixels() == full.Pixels());
}

}  // namespace
}  // namespace game
