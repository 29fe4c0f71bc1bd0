// The left-handed layout over the level's bar and buttons: with the option on, every control sits
// at the mirror of its place, a tap there hits it and its old place no longer does; switching it
// in the middle of a level moves them at once and leaves the level as it was.
#include "game/ui_helpers/left_handed_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_level_timer.h"
#include "game/level_ui/ui_tool.h"
#include "game/level_ui/ui_toolbox.h"
#include "game/tools/tool.h"
#include "game/ui_helpers/accessibility_settings.h"
#include "tests/game/level_ui/level_ui_test_support.h"

namespace game {
namespace {

// The button a tap at the position would press: the front-most hit, or the button it lies in.
const engine::GameObject* ButtonAt(engine::Scene& scene, engine::Vector2 position) {
  std::vector<engine::ui::RaycastResult> hits = engine::ui::UISystem::RaycastAll(scene, position);
  if (hits.empty()) return nullptr;
  for (const engine::GameObject* o = hits.front().gameObject; o != nullptr; o = o->Parent())
    if (o->GetComponent<engine::ui::Button>() != nullptr) return o;
  return nullptr;
}

engine::Vector2 Mirrored(engine::Vector2 point) { return {static_cast<float>(testing::Screen.x) - point.x, point.y}; }

struct LeftHandedLevelTest : testing::LevelUIFixture {
  // A level part-way through: three tools and the eraser on the bar (an even row, so none sits on
  // the middle line, where its mirror would be its own place), sand chosen, a step to undo
  // and a hint on offer, so every control is on screen.
  void SetUp() override {
    LevelUIFixture::SetUp();
    toolbox->InitializeTools({{ToolType::Bomb, 2}, {ToolType::Sand, 3}, {ToolType::Water, 1}});
    toolbox->SetToolsEnabled(true);
    toolbox->SelectTool(ToolType::Sand);
    RecordStep();
    ui.buttons->SetHintOffered(true);
    Frames(2);
  }

  // Every control of the level screen by name, the timer among them although it takes no taps.
  std::map<std::string, const engine::GameObject*> Controls() const {
    const UILevelButtons::Parts& parts = ui.buttons->GetParts();
    std::map<std::string, const engine::GameObject*> controls{
        {"home", parts.exitButton},        {"tasks", parts.tasksButton}, {"hint", parts.hintButton},
        {"restart", parts.restartButton},  {"undo", parts.undoButton},   {"start", parts.startButton},
        {"timer", &ui.timer->gameObject()}};
    for (ToolType type : {ToolType::Bomb, ToolType::Sand, ToolType::Eraser, ToolType::Water})
      controls["tool " + ToolTypeName(type)] = &ui.toolbox->FindItem(type)->gameObject();
    return controls;
  }
  std::map<std::string, engine::Vector2> Centres() const {
    std::map<std::string, engine::Vector2> centres;
    for (const auto& [name, object] : Controls()) centres[name] = CentreOf(*object);
    return centres;
  }

  void SetLeftHanded(bool on) {
    AccessibilitySettings(*settings).SetLeftHanded(on);
    Frame();
  }
};

TEST_F(LeftHandedLevelTest, EachControlTakesItsMirroredPlaceWhereATapHitsItAndItsOldPlaceNoLonger) {
  std::map<std::string, engine::Vector2> before = Centres();
  ASSERT_EQ(ButtonAt(scene, before["start"]), Controls()["start"]) << "right-handed, the start button is hit";
  SetLeftHanded(true);
  std::map<std::string, engine::Vector2> after = Centres();
  for (const auto& [name, object] : Controls()) {
    SCOPED_TRACE(name);
    engine::Vector2 expected = Mirrored(before[name]);
    EXPECT_NEAR(after[name].x, expected.x, 0.5F);
    EXPECT_NEAR(after[name].y, expected.y, 0.5F);
    if (name == "timer") continue;
    EXPECT_EQ(ButtonAt(scene, after[name]), object) << "a tap at the mirrored place";
    EXPECT_NE(ButtonAt(scene, before[name]), object) << "a tap at the old place";
  }
  // The bar runs the other way: what sat nearest the right edge sits nearest the left.
  EXPECT_LT(before["tool Bomb"].x, before["tool Water"].x);
  EXPECT_LT(after["tool Water"].x, after["tool Bomb"].x);
  EXPECT_LT(after["start"].x, static_cast<float>(testing::Screen.x) * 0.25F) << "start is under the left thumb";
}

TEST_F(LeftHandedLevelTest, SwitchingMidLevelMovesTheControlsAtOnceAndKeepsTheLevelAsItWas) {
  std::map<std::string, engine::Vector2> before = Centres();
  SetLeftHanded(true);
  EXPECT_NEAR(CentreOf(*ui.buttons->GetParts().startButton).x, Mirrored(before["start"]).x, 0.5F)
      << "moved within the frame of the switch";
  EXPECT_EQ(undo->UndoActionsCount(), 1U);
  EXPECT_EQ(toolbox->SelectedTool()->ToolType(), ToolType::Sand);
  EXPECT_TRUE(ui.toolbox->FindItem(ToolType::Sand)->IsSelected());
  EXPECT_TRUE(ui.buttons->HintOffered());
  EXPECT_FALSE(ui.buttons->InSimulation());

  EXPECT_EQ(undos, 0) << "nothing was undone by the switch";

  // The mirrored start button still starts, and the stop button takes its mirrored place.
  ui.buttons->StartSimulationEvent.Add([this] { RecordStep(); });
  Tap(*ui.buttons->GetParts().startButton);
  EXPECT_TRUE(ui.buttons->InSimulation());
  EXPECT_NEAR(CentreOf(*ui.buttons->GetParts().stopButton).x, Mirrored(before["start"]).x, 0.5F);
  Tap(*ui.buttons->GetParts().stopButton);
  Frame();
  EXPECT_FALSE(ui.buttons->InSimulation());
  EXPECT_EQ(undos, 1) << "the stop undid the start alone";
  EXPECT_EQ(undo->UndoActionsCount(), 1U);

  // Back to right-handed: exactly where they started.
  SetLeftHanded(false);
  for (const auto& [name, centre] : Centres()) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(centre.x, before[name].x, 0.01F);
    EXPECT_NEAR(centre.y, before[name].y, 0.01F);
  }
}

}  // namespace
}  // namespace game
