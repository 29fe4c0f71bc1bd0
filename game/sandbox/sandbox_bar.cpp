/*
 * Builds the sandbox's controls in code and ties each button to a controller call. Build creates
 * the canvas, the bottom row, the corner groups and the status line, and keeps the row, the status
 * text and the selection rims for later. A press goes to the controller, and the bar itself
 * changes only when Refresh reads the controller's state back. Rims are found by item name, so the
 * names in the item table, in ToolItem and in the slot loop have to agree. LateUpdate fits the row
 * to the canvas width.
 */
#include "game/sandbox/sandbox_bar.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/ui_elements.h"
#include "game/sandbox/sandbox_controller.h"
#include "game/ui_helpers/left_handed_layout.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_elements::HomeTint;
using ui_elements::UndoTint;
using ui_elements::TileTint;
using ui_elements::SelectionTint;
using ui_elements::Sprite;

constexpr Color ThemeTint{0.33F, 0.72F, 0.25F, 1.0F};
constexpr Color SlotTint{0.55F, 0.45F, 0.85F, 1.0F};
constexpr Color SaveTint{0.27F, 0.56F, 0.90F, 1.0F};
constexpr Color StatusInk{1.0F, 1.0F, 1.0F, 0.95F};

// One tile of the bottom row. The name serves as the object name's ending and as the key of the
// tile's rim; the icon is the art file's name.
struct Item {
  const char* name;
  const char* icon;
  std::function<void(SandboxController&)> act;
};

// The order here is the order of the tiles on screen, and the number of entries sets the row's
// width. The table is built on the first call and shared afterwards.
const std::vector<Item>& BottomItems() {
  static const std::vector<Item> items{
      {"Sand", "tool_sand", [](SandboxController& c) { c.SelectKind(GrainType::Normal); }},
      {"Pinned", "sandbox_pinned", [](SandboxController& c) { c.SelectKind(GrainType::Pinned); }},
      {"Static", "sandbox_static", [](SandboxController& c) { c.SelectKind(GrainType::Static); }},
      {"Water", "tool_water", [](SandboxController& c) { c.SelectKind(GrainType::Water); }},
      {"Lava", "tool_lava", [](SandboxController& c) { c.SelectKind(GrainType::Lava); }},
      {"Acid", "tool_acid", [](SandboxController& c) { c.SelectKind(GrainType::Acid); }},
      {"Eraser", "tool_eraser", [](SandboxController& c) { c.SelectTool(SandboxTool::Eraser); }},
      {"Bomb", "tool_bomb", [](SandboxController& c) { c.SelectTool(SandboxTool::Bomb); }},
      {"Mine", "tool_mine", [](SandboxController& c) { c.SelectTool(SandboxTool::Mine); }},
      {"Portal", "tool_portal", [](SandboxController& c) { c.SelectTool(SandboxTool::Portal); }},
      {"Attractor", "tool_attractor", [](SandboxController& c) { c.SelectTool(SandboxTool::Attractor); }},
      {"Crate", "crate", [](SandboxController& c) { c.SelectTool(SandboxTool::Crate); }},
      {"Cat", "cat_head", [](SandboxController& c) { c.SelectTool(SandboxTool::Cat); }},
  };
  return items;
}

// The strings must equal the names in BottomItems, or Refresh finds no rim to show for the kind.
const char* KindItem(GrainType type) {
  switch (type) {
    case GrainType::Normal: return "Sand";
    case GrainType::Pinned: return "Pinned";
    case GrainType::Static: return "Static";
    case GrainType::Water: return "Water";
    case GrainType::Lava: return "Lava";
    case GrainType::Acid: return "Acid";
  }
  // Reached by a value with no case above, which then shows as sand.
  return "Sand";
}

// Pouring is one tool with many kinds, so the chosen grain type decides the tile there; the other
// tools have a tile of their own.
const char* ToolItem(const SandboxController& c) {
  switch (c.SelectedTool()) {
    case SandboxTool::Pour: return KindItem(c.SelectedType());
    case SandboxTool::Eraser: return "Eraser";
    case SandboxTool::Bomb: return "Bomb";
    case SandboxTool::Mine: return "Mine";
    case SandboxTool::Portal: return "Portal";
    case SandboxTool::Attractor: return "Attractor";
    case SandboxTool::Crate: return "Crate";
    case SandboxTool::Cat: return "Cat";
  }
  return "Sand";
}

// The object must already carry a Button, as the result of the lookup is used unchecked. The
// controller is captured by reference and has to outlive the button; the action is moved into the
// handler, which owns it.
void OnClick(GameObject& object, SandboxController& controller, std::function<void(SandboxController&)> act) {
  object.GetComponent<ui::Button>()->OnClick.Add([&controller, act = std::move(act)] { act(controller); });
}

// A tile of the bottom row: the golden rim behind it shows when it is chosen.
GameObject& AddTile(GameObject& row, const Item& item, const Sprite& tile, const std::string& folder,
                    SandboxController& controller, std::map<std::string, GameObject*>& rims) {
  ui::RectTransform& rect = ui::CreateElement(row, SandboxBar::ObjectName(item.name));
  rect.SetSizeDelta({SandboxBar::ItemSize, SandboxBar::ItemSize});
  ui::RectTransform& rim = ui::CreateElement(rect.gameObject(), "Selection");
  // Negative insets push the rim 6 units beyond the tile on every side, so it measures 88 against
  // the tile's 76.
  ui::Stretch(rim, -6.0F, -6.0F, -6.0F, -6.0F);
  // The rim reaches past the tile, and with raycasts off it takes no presses there.
  ui_elements::AddSliced(rim.gameObject(), tile, ui_elements::ButtonBorder, SelectionTint).SetRaycastTarget(false);
  rims[item.name] = &rim.gameObject();
  ui_elements::AddSliced(rect.gameObject(), tile, ui_elements::ButtonBorder, TileTint);
  // The button has to be added before OnClick below looks it up.
  rect.gameObject().AddComponent<ui::Button>();
  ui::Image& icon = ui_elements::AddPicture(rect.gameObject(), "Icon", ui_elements::LoadArt(folder, item.icon));
  // One inset grows by FaceLift and the opposite one shrinks by it, so the icon shifts to sit on
  // the raised face and keeps its size: 76 - 20 = 56 units.
  ui::Stretch(icon.rectTransform(), 10.0F, 10.0F + ui_elements::FaceLift, 10.0F, 10.0F - ui_elements::FaceLift);
  OnClick(rect.gameObject(), controller, item.act);
  return rect.gameObject();
}

// A round-cornered coloured button of a corner group, with a white icon or a number on it.
GameObject& AddButton(GameObject& canvas, const std::string& item, Color tint, const Sprite& face, const Sprite& icon,
                      Vector2 anchor, Vector2 centre, SandboxController& controller,
                      std::function<void(SandboxController&)> act) {
  GameObject& button = ui_elements::AddIconButton(canvas, SandboxBar::ObjectName(item), tint, face, icon);
  // The anchor picks the corner or middle of the parent, and the centre is an offset from it, so a
  // button in a top corner has a negative y.
  ui::Place(ui_elements::RectOf(button), anchor, centre, {SandboxBar::ButtonSize, SandboxBar::ButtonSize});
  float inset = 13.0F;
  // The same shift as on the tiles, with a wider inset for the smaller button: 68 - 26 leaves an
  // icon of 42.
  ui::Stretch(ui_elements::RectOf(*button.FindChild("Icon")), inset, inset + ui_elements::FaceLift, inset,
              inset - ui_elements::FaceLift);
  OnClick(button, controller, std::move(act));
  return button;
}

ui::RectTransform& BuildBottomRow(GameObject& canvas, SandboxController& controller, const std::string& folder,
                                  const Sprite& tile, std::map<std::string, GameObject*>& rims) {
  ui::RectTransform& row = ui::CreateElement(canvas, "Items");
  size_t count = BottomItems().size();
  // There is one gap fewer than there are tiles: 13 tiles give 13 * 76 + 12 * 8 = 1084 units.
  float width = static_cast<float>(count) * SandboxBar::ItemSize + static_cast<float>(count - 1) * SandboxBar::ItemSpacing;
  // Anchor and pivot both sit at the bottom middle, so when LateUpdate scales the row it shrinks
  // evenly towards that point and keeps its bottom margin.
  ui::Place(row, {0.5F, 0.0F}, {0.0F, SandboxBar::Margin}, {width, SandboxBar::ItemSize}, {0.5F, 0.0F});
  auto& layout = row.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
  layout.SetSpacing(SandboxBar::ItemSpacing);
  layout.SetChildAlignment(ui::TextAnchor::LowerCenter);
  // The layout group only positions the tiles. Letting it control or expand them would override
  // the fixed ItemSize that the row's width is computed from.
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  for (const Item& item : BottomItems()) AddTile(row.gameObject(), item, tile, folder, controller, rims);
  return row;
}

}  // namespace

// The component sits on the canvas object itself, where LateUpdate looks for the canvas's rect.
// The rims are left as created, so a Refresh is needed before they show the actual choice.
SandboxBar& SandboxBar::Build(GameObject& root, SandboxController& controller, const std::string& folder) {
  GameObject& canvas = root.AddChild(ui::NewCanvas(CanvasName, 10));
  auto& bar = canvas.AddComponent<SandboxBar>();
  Sprite tile = ui_elements::LoadArt(folder, "ui_button");
  bar._row = &BuildBottomRow(canvas, controller, folder, tile, bar._rims);

  // Corner groups, from the corner inwards.
  float step = ButtonSize + Margin;
  // Index 0 is nearest the corner: left(0) is (46, -46) and left(1) is (126, -46).
  auto left = [&](int i) { return Vector2{Margin + ButtonSize * 0.5F + step * static_cast<float>(i), -(Margin + ButtonSize * 0.5F)}; };
  // The mirror image of left, counted from the right edge: right(0) is (-46, -46), right(2) is
  // (-206, -46).
  auto right = [&](int i) { return Vector2{-(Margin + ButtonSize * 0.5F + step * static_cast<float>(i)), -(Margin + ButtonSize * 0.5F)}; };
  Vector2 topLeft{0.0F, 1.0F};
  Vector2 topRight{1.0F, 1.0F};
  AddButton(canvas, "Back", HomeTint, tile, ui_elements::LoadArt(folder, "button_home"), topLeft, left(0), controller,
            [](SandboxController& c) { c.Back(); });
  AddButton(canvas, "Undo", UndoTint, tile, ui_elements::LoadArt(folder, "button_undo"), topLeft, left(1), controller,
            [](SandboxController& c) { c.Undo(); });
  AddButton(canvas, "Clear", ui_elements::StopTint, tile, ui_elements::LoadArt(folder, "sandbox_clear"), topLeft,
            left(2), controller, [](SandboxController& c) { c.Clear(); });
  AddButton(canvas, "Theme", ThemeTint, tile, ui_elements::LoadArt(folder, "sandbox_theme"), topLeft, left(3),
            controller, [](SandboxController& c) { c.NextTheme(); });

  AddButton(canvas, "Load", SaveTint, tile, ui_elements::LoadArt(folder, "sandbox_load"), topRight, right(0),
            controller, [](SandboxController& c) { c.LoadSlot(); });
  AddButton(canvas, "Save", SaveTint, tile, ui_elements::LoadArt(folder, "sandbox_save"), topRight, right(1),
            controller, [](SandboxController& c) { c.SaveSlot(); });
  // The slots are one block, so a left-handed mirror moves the block and they still read 1, 2, 3.
  constexpr auto SlotCount = static_cast<float>(SandboxSlots::SlotCount);
  ui::RectTransform& slots = ui::CreateElement(canvas, "Slots");
  // The block is placed by its centre, so it moves half its length beyond the first free position.
  // With 3 slots that is -206 - 80 = -286, and at a width of 228 its right end is at -172, one
  // margin away from the Save button.
  ui::Place(slots, topRight, right(2) - Vector2{step * (SlotCount - 1.0F) * 0.5F, 0.0F},
            {SlotCount * ButtonSize + (SlotCount - 1.0F) * Margin, ButtonSize});
  for (int slot = 1; slot <= SandboxSlots::SlotCount; ++slot) {
    std::string name = "Slot " + std::to_string(slot);
    // Offsets run evenly about the block's middle: slots 1, 2 and 3 of three land at -80, 0 and
    // 80.
    Vector2 centre{step * (static_cast<float>(slot) - (SlotCount + 1.0F) * 0.5F), 0.0F};
    Vector2 middle{0.5F, 0.5F};
    // The chosen slot wears the same golden rim as the chosen tool, laid first so it is behind.
    ui::RectTransform& rim = ui::CreateElement(slots.gameObject(), name + " Selection");
    ui::Place(rim, middle, centre, {ButtonSize + 10.0F, ButtonSize + 10.0F});
    ui_elements::AddSliced(rim.gameObject(), tile, ui_elements::ButtonBorder, SelectionTint).SetRaycastTarget(false);
    // Slot rims share the map with the tile rims, so a slot name must not equal an item name.
    bar._rims[name] = &rim.gameObject();
    // The slot number is captured by value, because the loop variable is gone by the time of a
    // click.
    GameObject& button = AddButton(slots.gameObject(), name, SlotTint, tile, nullptr, middle, centre, controller,
                                   [slot](SandboxController& c) { c.SelectSlot(slot); });
    // AddButton needs the Icon child to size it, so it exists even without a sprite; it is hidden
    // afterwards to leave the face to the number.
    button.FindChild("Icon")->SetActive(false);
    ui::Text& number = ui_elements::AddLabel(button, "Number", 34, Color::White(), ui::TextAnchor::MiddleCenter);
    number.SetText(std::to_string(slot));
    ui::Stretch(number.rectTransform(), 0.0F, ui_elements::FaceLift, 0.0F, -ui_elements::FaceLift);
    ui_elements::AddShadow(number.gameObject(), ui_elements::LabelShadow, {0.0F, -2.0F});
  }

  ui::Text& status = ui_elements::AddLabel(canvas, "Status", 22, StatusInk, ui::TextAnchor::MiddleCenter);
  // At 12 + 76 + 34 = 122 units from the bottom edge, the line stays above the tiles, which end at
  // 88.
  ui::Place(status.rectTransform(), {0.5F, 0.0F}, {0.0F, Margin + ItemSize + 34.0F}, {1000.0F, 56.0F});
  status.SetHorizontalOverflow(ui::Text::HorizontalWrapMode::Wrap);
  ui_elements::FitWithin(status, 14, 22);
  ui_elements::AddShadow(status.gameObject(), ui_elements::LabelShadow, {0.0F, -2.0F});
  bar._status = &status;
  canvas.AddComponent<LeftHandedLayout>();
  return bar;
}

// Runs every frame, so a resized or rotated screen is picked up without an event. The factor is
// computed afresh from the row's rect, which has to be its unscaled width.
void SandboxBar::LateUpdate() {
  auto* canvas = gameObject().GetComponent<ui::RectTransform>();
  if (_row == nullptr || canvas == nullptr) return;
  float room = canvas->Rect().width - 2.0F * Margin;
  // A canvas 1024 wide leaves room for 1000, so a row of 1084 is scaled to about 0.92. The cap at
  // 1 stops a wide screen from enlarging it.
  float scale = std::min(1.0F, room / _row->Rect().width);
  // A canvas no wider than both margins gives zero or less; the previous scale is then kept, as a
  // negative one would mirror the row.
  if (scale > 0.0F) _row->transform().SetLocalScale({scale, scale});
}

void SandboxBar::Refresh(const SandboxController& controller) {
  _selectedItem = ToolItem(controller);
  std::string slot = "Slot " + std::to_string(controller.SelectedSlot());
  // Every rim is set, so the old choice goes dark in the same pass. One tile and one slot can be
  // lit together.
  for (auto& [name, rim] : _rims) rim->SetActive(name == _selectedItem || name == slot);
  if (_status != nullptr) _status->SetText(controller.Message());
}

}  // namespace game
