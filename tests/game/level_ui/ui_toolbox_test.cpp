#include "game/level_ui/ui_toolbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level_ui/ui_tool.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/tools/tools_test_support.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct UIToolboxTest : testing::LevelUIFixture {
  engine::GameObject& Items() const { return ui.toolbox->ItemsContainer()->gameObject(); }

  // What the bar shows, left to right: "Sand x3", with "(selected)" on the highlighted item and
  // no count where the count is hidden.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    engine::GameObject& items = Items();
    for (size_t i = 0; i < items.ChildCount(); ++i) {
      const engine::GameObject& object = items.Child(i);
      const auto* item = object.GetComponent<UITool>();
      if (item == nullptr || !object.ActiveSelf()) continue;
      std::string line = ToolTypeName(item->ToolType());
      if (item->CountLabel()->gameObject().ActiveSelf()) line += " " + item->CountLabel()->GetText();
      if (item->IsSelected()) line += " (selected)";
      shown.push_back(line);
    }
    return shown;
  }

  // Level initialisation as the level does it.
  void StartLevel(const std::vector<LevelToolData>& tools) {
    toolbox->ClearTools();
    toolbox->InitializeTools(tools);
    toolbox->SetToolsEnabled(true);
    Frame();
  }

  UITool& Item(ToolType type) const {
    UITool* item = ui.toolbox->FindItem(type);
    EXPECT_NE(item, nullptr) << ToolTypeName(type);
    return *item;
  }
  // Silent output keeps no one-shots, but every effect first draws its pitch from its range, so a
  // pitch outside every range shows whether a sound was played since.
  static constexpr float NoSoundPitch = 3.0F;
  void ListenForSound() { sounds->OneShotSource().SetPitch(NoSoundPitch); }
  bool SoundPlayed() const { return sounds->OneShotSource().Pitch() != NoSoundPitch; }
};

TEST_F(UIToolboxTest, LevelStartShowsItsToolsWithCountsAndNothingHighlighted) {
  std::vector<std::vector<std::string>> updates;
  toolbox->ToolboxUpdatedEvent.Add([&](const std::vector<Tool>&) { updates.push_back(Shown()); });
  StartLevel({{ToolType::Bomb, 2}, {ToolType::Sand, 3}});
  // The empty update hides everything before the level's list shows; the eraser comes with sand
  // and hides its count, as its catalogue entry says.
  ASSERT_EQ(updates.size(), 2U);
  EXPECT_THAT(updates[0], IsEmpty());
  EXPECT_THAT(Shown(), ElementsAre("Bomb x2", "Sand x3", "Eraser"));
  EXPECT_EQ(Item(ToolType::Eraser).CountLabel()->GetText(), "x1") << "the hidden label still follows the count";
}

TEST_F(UIToolboxTest, ItemsKeepTheOrderInWhichTheirTypesFirstAppeared) {
  StartLevel({{ToolType::Sand, 3}});
  toolbox->SelectTool(ToolType::Sand);
  StartLevel({{ToolType::Bomb, 1}, {ToolType::Sand, 5}, {ToolType::Water, 2}});
  // Sand and Eraser were made by the first level; Bomb and Water join behind them. The next
  // level's clear took the highlight away with the old items.
  EXPECT_THAT(Shown(), ElementsAre("Sand x5", "Eraser", "Bomb x1", "Water x2"));
  StartLevel({{ToolType::Water, 4}});
  EXPECT_THAT(Shown(), ElementsAre("Water x4"));
  EXPECT_EQ(Items().ChildCount(), 4U) << "items are hidden, never destroyed or made twice";
  EXPECT_EQ(Item(ToolType::Bomb).CountLabel()->GetText(), "x1") << "a hidden item keeps its last count";
}

TEST_F(UIToolboxTest, HighlightFollowsTheSelectedTool) {
  StartLevel({{ToolType::Bomb, 1}, {ToolType::Sand, 1}});
  toolbox->SelectTool(ToolType::Sand);
  EXPECT_THAT(Shown(), ElementsAre("Bomb x1", "Sand x1 (selected)", "Eraser"));
  toolbox->SelectTool(ToolType::Bomb);
  EXPECT_THAT(Shown(), ElementsAre("Bomb x1 (selected)", "Sand x1", "Eraser"));
  // Using up the selected tool deselects it, and the highlight goes with it.
  toolbox->SubstractToolUseCount(ToolType::Bomb, 1);
  EXPECT_THAT(Shown(), ElementsAre("Bomb x0", "Sand x1", "Eraser"));
}

TEST_F(UIToolboxTest, PressingAnItemSelectsItsToolWithASoundOnlyWhenTheToolCanBeUsed) {
  StartLevel({{ToolType::Bomb, 0}, {ToolType::Sand, 2}});
  ListenForSound();
  Tap(Item(ToolType::Bomb).gameObject());
  EXPECT_FALSE(toolbox->ToolIsSelected()) << "no uses left";
  EXPECT_FALSE(SoundPlayed());

  // The press itself selects: no need to wait for the finger to lift.
  Frame({{engine::PointerEvent::Type::Down, 1, CentreOf(Item(ToolType::Sand).gameObject())}});
  ASSERT_NE(toolbox->SelectedTool(), nullptr);
  EXPECT_EQ(toolbox->SelectedTool()->ToolType(), ToolType::Sand);
  EXPECT_TRUE(SoundPlayed());
  Frame({{engine::PointerEvent::Type::Up, 1, CentreOf(Item(ToolType::Sand).gameObject())}});

  // The selected item pressed again selects again, with the sound again.
  ListenForSound();
  Tap(Item(ToolType::Sand).gameObject());
  EXPECT_TRUE(SoundPlayed());
  EXPECT_THAT(Shown(), ElementsAre("Bomb x0", "Sand x2 (selected)", "Eraser"));
}

TEST_F(UIToolboxTest, DisabledToolsHideTheBarAndPressesWhereItWasDoNothing) {
  StartLevel({{ToolType::Sand, 2}});
  engine::Vector2 sand = CentreOf(Item(ToolType::Sand).gameObject());
  ListenForSound();
  toolbox->SetToolsEnabled(false);
  Frame();
  EXPECT_FALSE(Items().ActiveInHierarchy());
  Tap(sand);
  EXPECT_FALSE(toolbox->ToolIsSelected());
  // A press that reaches the bar anyway (the toolbox is the judge) changes nothing either.
  ui.toolbox->TryToSelectTool(*Item(ToolType::Sand).GetToolData());
  EXPECT_FALSE(toolbox->ToolIsSelected());
  EXPECT_FALSE(SoundPlayed());

  toolbox->SetToolsEnabled(true);
  Frame();
  Tap(sand);
  EXPECT_TRUE(toolbox->ToolIsSelected());
}

TEST_F(UIToolboxTest, ItemPositionIsWhereTheItemIsDrawn) {
  StartLevel({{ToolType::Bomb, 1}, {ToolType::Lava, 1}});
  // Asked straight after the update, before any frame has laid the new items out.
  toolbox->InitializeTools({{ToolType::Acid, 1}});
  engine::Vector2 acid = ui.toolbox->GetItemPosition(ToolType::Acid);
  EXPECT_EQ(acid, CentreOf(Item(ToolType::Acid).gameObject()));
  EXPECT_GT(acid.x, CentreOf(Item(ToolType::Lava).gameObject()).x);
  EXPECT_EQ(ui.toolbox->GetItemPosition(ToolType::Portal), engine::Vector2{}) << "no item for it";
}

struct UIToolboxIconTest : UIToolboxTest {
  void ChangeCatalogue(ToolsDataList& catalogue) override {
    for (auto& data : catalogue.ToolDatas) {
      if (data->ToolType == ToolType::Mine) data->Icon = "tool_nowhere";
      if (data->ToolType == ToolType::Portal) data->IconTint = {0.5F, 0.25F, 1.0F, 1.0F};
    }
  }
};

TEST_F(UIToolboxIconTest, ItemsShowTheirCatalogueIconsAndAMissingOneIsReportedByFile) {
  testing::LogLines log;
  StartLevel({{ToolType::Bomb, 1}, {ToolType::Portal, 1}, {ToolType::Mine, 1}});
  EXPECT_NE(Item(ToolType::Bomb).Icon()->GetSprite(), nullptr);
  EXPECT_EQ(Item(ToolType::Portal).Icon()->GetColor(), (engine::Color{0.5F, 0.25F, 1.0F, 1.0F}));
  EXPECT_EQ(Item(ToolType::Mine).Icon()->GetSprite(), nullptr);
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_THAT(log.lines[0], ::testing::HasSubstr("tool_nowhere.png"));
  EXPECT_THAT(Shown(), ElementsAre("Bomb x1", "Portal x1", "Mine x1")) << "the item works without its picture";
}

TEST_F(UIToolboxTest, EveryToolOfTheShippedCatalogueHasItsIcon) {
  testing::LogLines log;
  std::vector<LevelToolData> all;
  for (ToolType type : AllToolTypes) all.push_back({type, 1});
  StartLevel(all);
  EXPECT_THAT(log.lines, IsEmpty());
  for (ToolType type : AllToolTypes) EXPECT_NE(Item(type).Icon()->GetSprite(), nullptr) << ToolTypeName(type);
}

}  // namespace
}  // namespace game
