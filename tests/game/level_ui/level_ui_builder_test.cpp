/*
 * Checks the level's built interface in three ways: as rectangles after layout, as components
 * bound in the container, and as pixels of a rendered picture. The tests share the fixture's
 * toolbox and undo manager: they fill the bar, run frames so the layout catches up, and only then
 * measure or draw. The tests that draw open a platform of the same size as Screen, so a position
 * from a control's bounds is also a pixel position in the picture.
 */
#include "game/level_ui/level_ui_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_level_timer.h"
#include "game/level_ui/ui_tool.h"
#include "game/level_ui/ui_toolbox.h"
#include "game/ui_helpers/ui_grayscale_button.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/tools/tools_test_support.h"

namespace game {
namespace {

// About 9 mm on a phone at this size: the least a thumb hits reliably.
constexpr float ThumbSize = 60.0F;
// The play field's sand lies between these strips; the controls stay in them.
constexpr float TopStrip = 92.0F;
// On the 592-high Screen a control in the top strip must start at y 500 or higher and one in the
// bottom strip must end by y 100, which leaves 400 pixels between them for play.
constexpr float BottomStrip = 100.0F;

struct LevelUIBuilderTest : testing::LevelUIFixture {
  // A level with every tool, so the bar is as long as it gets, and a step to undo.
  void FillEverything() {
    std::vector<LevelToolData> all;
    for (ToolType type : AllToolTypes) all.push_back({type, 3});
    toolbox->ClearTools();
    toolbox->InitializeTools(all);
    toolbox->SetToolsEnabled(true);
    RecordStep();
    // Bounds come from the layout at the end of a frame; read before this, they would not yet show
    // the new bar.
    Frame();
  }

  // Every control a thumb may press, by name.
  std::vector<std::pair<std::string, engine::Rect>> Controls() const {
    // Call FillEverything first: the item of each tool type is dereferenced, so all of them must
    // be on the bar. The stop button is left out because it shares the start button's place and
    // would count as an overlap.
    const UILevelButtons::Parts& p = ui.buttons->GetParts();
    std::vector<std::pair<std::string, engine::Rect>> controls{
        {"home", BoundsOf(*p.exitButton)},       {"tasks", BoundsOf(*p.tasksButton)},
        {"restart", BoundsOf(*p.restartButton)}, {"undo", BoundsOf(*p.undoButton)},
        {"start", BoundsOf(*p.startButton)},     {"timer", BoundsOf(ui.timer->gameObject())}};
    for (ToolType type : AllToolTypes)
      controls.emplace_back(ToolTypeName(type), BoundsOf(ui.toolbox->FindItem(type)->gameObject()));
    return controls;
  }
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x 60 and one starting at x 60 are apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(LevelUIBuilderTest, ControlsAreThumbSizedApartAndKeepToTheEdgesOfThePlayField) {
  FillEverything();
  std::vector<std::pair<std::string, engine::Rect>> controls = Controls();
  for (const auto& [name, r] : controls) {
    // The timer is not there to be pressed, so it is held to the edges and the spacing but not to
    // the thumb size.
    if (name != "timer") {
      EXPECT_GE(r.width, ThumbSize) << name;
      EXPECT_GE(r.height, ThumbSize) << name;
    }
    EXPECT_GE(r.x, 0.0F) << name;
    EXPECT_LE(r.x + r.width, static_cast<float>(testing::Screen.x)) << name;
    // y counts up from the bottom, so r.y is a control's lower edge and r.y + r.height its upper
    // one.
    bool top = r.y >= testing::Screen.y - TopStrip;
    bool bottom = r.y + r.height <= BottomStrip;
    EXPECT_TRUE(top || bottom) << name << " reaches into the middle of the play field";
  }
  // Starting j at i + 1 takes each pair once and never sets a control against itself.
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(Overlap(controls[i].second, controls[j].second)) << controls[i].first << " / " << controls[j].first;
  // The stop button takes the start button's place.
  const UILevelButtons::Parts& p = ui.buttons->GetParts();
  EXPECT_EQ(BoundsOf(*p.stopButton).Center(), BoundsOf(*p.startButton).Center());
}

// The sweep over every button of the tree, so a button added later is held to it too.
TEST_F(LevelUIBuilderTest, EveryButtonOfTheLevelScreenIsAtLeastAFingerWide) {
  FillEverything();
  // SmallButtons skips inactive branches and allows half a pixel, so 47.5 still passes. This is a
  // lower bar than the 60 asked of the named controls above.
  for (engine::GameObject* root : {&ui.buttons->gameObject(), &ui.toolbox->gameObject()}) {
    EXPECT_GT(testing::ActiveButtons(*root), 0) << root->Name();
    EXPECT_TRUE(testing::SmallButtons(*root).empty()) << ::testing::PrintToString(testing::SmallButtons(*root));
  }
}

TEST_F(LevelUIBuilderTest, CreateBindsTheComponentsTheLevelAndTheScreenReach) {
  // Addresses are compared, so a second instance of the same type bound by mistake would fail.
  EXPECT_EQ(&container.Resolve<UIToolbox>(), ui.toolbox);
  EXPECT_EQ(&container.Resolve<UILevelButtons>(), ui.buttons);
  EXPECT_EQ(container.TryResolve<LevelTimerView>(), ui.timer);
  EXPECT_EQ(ui.buttonsGroup, ui.buttons->gameObject().GetComponent<engine::ui::CanvasGroup>());
}

TEST_F(LevelUIBuilderTest, FindRefusesATreeWithoutTheInterface) {
  engine::GameObject stranger("Stranger");
  EXPECT_THROW(LevelUIBuilder::Find(stranger), std::logic_error);
}

TEST_F(LevelUIBuilderTest, ScreenshotOverAPlainBackground) {
  // Starts listening before the bar is refilled and drawn, so lines logged during either count
  // against the check below.
  testing::LogLines log;
  engine::Platform platform{{true, testing::Screen.x, testing::Screen.y, "level interface"}};
  toolbox->ClearTools();
  toolbox->InitializeTools({{ToolType::Bomb, 2}, {ToolType::Sand, 3}, {ToolType::Water, 1}});
  toolbox->SetToolsEnabled(true);
  toolbox->SelectTool(ToolType::Sand);
  RecordStep();
  ui.timer->UpdateTime(83.0F);
  Frames(8);

  const engine::Color background{0.55F, 0.78F, 0.95F, 1.0F};
  platform.graphics().Clear(background);
  engine::ui::UISystem::Render(scene, platform.graphics(), testing::Screen);
  engine::Image picture = platform.graphics().ReadPixels();
  std::string path = (std::filesystem::path(::testing::TempDir()) / "level_interface.png").string();
  // Saved before the pixel checks, so the picture is there to look at when one of them fails.
  ASSERT_TRUE(picture.SavePng(path));
  std::cout << "Level interface screenshot: " << path << "\n";
  EXPECT_THAT(log.lines, ::testing::IsEmpty()) << "every picture was found";

  // Screen positions count up from the bottom, as the picture's bottom-up rows do.
  auto at = [&](engine::Vector2 p) { return picture.AtBottomUp(static_cast<int>(p.x), static_cast<int>(p.y)); };
  engine::Rect start = BoundsOf(*ui.buttons->GetParts().startButton);
  // Sampled 10 pixels in from the left edge at half height, to hit the face and keep away from the
  // button's middle.
  engine::Color32 green = at({start.x + 10.0F, start.Center().y});
  EXPECT_GT(green.g, green.r + 40) << "the start button's face";
  // The golden rim around the selected sand item, just outside its tile.
  engine::Rect sand = BoundsOf(ui.toolbox->FindItem(ToolType::Sand)->gameObject());
  engine::Color32 rim = at({sand.Center().x, sand.y + sand.height + 2.0F});
  // Bare background here would read about 140 red (0.55 x 255) and 242 blue, and so fail both
  // checks.
  EXPECT_GT(rim.r, 200);
  EXPECT_LT(rim.b, 120);
  // The middle of the screen is left to the play field.
  engine::Color32 middle = at({640.0F, 296.0F});
  // The background's blue is 0.95 x 255 = 242.25, so 242 within 2 means nothing was drawn over the
  // centre of the 1280 x 592 screen.
  EXPECT_NEAR(middle.b, 242, 2);
}

TEST_F(LevelUIBuilderTest, NoCountCoversItsIconAndAToolThatRanOutIsGreyed) {
  engine::Platform platform{{true, testing::Screen.x, testing::Screen.y, "toolbox items"}};
  // Counts of one, four and five digits try the label's width, and the zero is the one tool that
  // must be greyed.
  const std::vector<std::pair<ToolType, int32_t>> counts{
      {ToolType::Sand, 4000}, {ToolType::Water, 0}, {ToolType::Bomb, 3}, {ToolType::Acid, 99999}};
  std::vector<LevelToolData> tools;
  for (auto [type, uses] : counts) tools.push_back({type, uses});
  toolbox->ClearTools();
  toolbox->InitializeTools(tools);
  toolbox->SetToolsEnabled(true);
  Frames(2);
  platform.graphics().Clear({0.55F, 0.78F, 0.95F, 1.0F});
  engine::ui::UISystem::Render(scene, platform.graphics(), testing::Screen);
  engine::Image picture = platform.graphics().ReadPixels();

  for (auto [type, uses] : counts) {
    SCOPED_TRACE(ToolTypeName(type));
    UITool& item = *ui.toolbox->FindItem(type);
    engine::ui::Text& count = *item.CountLabel();
    engine::Rect label = BoundsOf(count.gameObject());
    EXPECT_FALSE(Overlap(label, BoundsOf(item.Icon()->gameObject())));
    // Stops the test if no text was laid out, since an empty label would pass the size checks
    // without showing anything.
    ASSERT_FALSE(count.Lines().lines.empty());
    EXPECT_LE(count.Lines().Width(), label.width) << count.GetText() << " stays on its line";
    EXPECT_LE(count.Lines().Height(), label.height + 0.5F);
    bool greyed = uses == 0;
    EXPECT_FLOAT_EQ(item.Icon()->GrayscaleAmount(), greyed ? 1.0F : 0.0F);
    // Grey and pressable must be opposites: a tool at zero uses is drawn grey and its button takes
    // no press.
    EXPECT_EQ(item.GrayscaleButton()->GetButton()->Interactable(), !greyed);
  }
  // The water drop, blue when usable, is drawn in greys.
  engine::Rect water = BoundsOf(ui.toolbox->FindItem(ToolType::Water)->Icon()->gameObject());
  engine::Color32 drop = picture.AtBottomUp(static_cast<int>(water.Center().x), static_cast<int>(water.Center().y));
  // The background differs by about 242 - 140 = 102 between blue and red, so a drop that was not
  // drawn at all would fail here too.
  EXPECT_LT(std::abs(drop.b - drop.r), 12) << "grey, not blue";

  // Given uses again, it is in colour again; used up, greyed again.
  toolbox->AddToolUseCount(ToolType::Water, 2);
  // No frame is run in between: the change of count has to reach the icon by itself.
  EXPECT_FLOAT_EQ(ui.toolbox->FindItem(ToolType::Water)->Icon()->GrayscaleAmount(), 0.0F);
  // Takes exactly the 4000 uses given above, which brings the count to zero.
  toolbox->SubstractToolUseCount(ToolType::Sand, 4000);
  EXPECT_FLOAT_EQ(ui.toolbox->FindItem(ToolType::Sand)->Icon()->GrayscaleAmount(), 1.0F);
}

}  // namespace
}  // namespace game
