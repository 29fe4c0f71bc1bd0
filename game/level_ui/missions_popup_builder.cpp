// The missions popup's tree: a dimming backdrop, and in the middle of the screen a cream panel with
// the count of missions met on a purple ribbon (the tasks button's colour) and three mission
// cards, each ringed in its state's colour: the star socket, the title and description, the state
// over the check box and what it checks, and the experience the mission is worth. The close button
// sits in the panel's corner, as on the level-start popup, and is at least 64 canvas units across.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/level_ui/ui_elements.h"
#include "game/level_ui/ui_mission_item.h"
#include "game/level_ui/ui_missions_popup.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ItemType = UIMissionItem::ItemType;
using namespace ui_elements;

// Three cards end at 56 + 3 * 112 + 2 * 12 = 416, which leaves 30 units of the panel below them. A
// taller row or a fourth card needs a taller panel.
constexpr Vector2 PanelSize{760.0F, 446.0F};
constexpr float RibbonWidth = 420.0F;

constexpr float RowsTop = 56.0F;
constexpr float RowHeight = 112.0F;
constexpr float RowSpacing = 12.0F;
// Leaves 36 units free on either side of a card, so a card is 688 wide.
constexpr float RowWidth = PanelSize.x - 72.0F;

// The columns of a card, in canvas units from its left edge.
constexpr float StarSize = 72.0F;
// The columns must not overlap: the star spans 18 to 90, the texts 104 to 390, the state 400 to
// 596 and the experience, placed from the right edge, 602 to 678 of the 688 units.
constexpr float TextLeft = 104.0F;
constexpr float TextWidth = 286.0F;
constexpr float StateLeft = 400.0F;
constexpr float StateWidth = 196.0F;
constexpr float CheckBoxSize = 34.0F;
constexpr float ExpWidth = 76.0F;

constexpr Color Ink{0.38F, 0.23F, 0.10F, 1.0F};
constexpr Color SoftInk{0.50F, 0.35F, 0.20F, 1.0F};
// The same numbers as TasksTint in the level interface, kept as a separate constant, so a new
// colour has to be set in both places.
constexpr Color RibbonTint{0.63F, 0.43F, 0.86F, 1.0F};
constexpr Color CardTint{1.0F, 0.95F, 0.86F, 1.0F};
// Translucent, so the card's cream colour mixes into the chip.
constexpr Color ChipTint{0.93F, 0.80F, 0.62F, 0.55F};
constexpr Color Backdrop{0.07F, 0.04F, 0.02F, 0.55F};
// A white shadow just below dark text reads as a light edge, not as a drop shadow.
constexpr Color LightShadow{1.0F, 1.0F, 1.0F, 0.7F};

UIMissionItem::Colors StateColors() {
  UIMissionItem::Colors colors;
  colors.completed = {0.30F, 0.66F, 0.17F, 1.0F};
  colors.inProgress = {0.94F, 0.55F, 0.08F, 1.0F};
  colors.failed = {0.86F, 0.24F, 0.18F, 1.0F};
  colors.expDisabled = {0.62F, 0.58F, 0.55F, 0.55F};
  return colors;
}

// Filled by position in LoadAllArt, with the inner braces there filling the check box pictures.
// The order of fields and loads must match, since a swap still compiles.
struct Art {
  Sprite panel, button, outline, star, starEmpty, close, exp;
  UIMissionItem::CheckBoxSprites checkBox;
};

Art LoadAllArt(const std::string& folder) {
  return {LoadArt(folder, "ui_panel"),
          LoadArt(folder, "ui_button"),
          LoadArt(folder, "ui_outline"),
          LoadArt(folder, "star"),
          LoadArt(folder, "star_empty"),
          LoadArt(folder, "button_close"),
          LoadArt(folder, "exp_icon"),
          {LoadArt(folder, "check_box_empty"), LoadArt(folder, "check_box_positive"),
           LoadArt(folder, "check_box_negative")}};
}

// Places an element by its top-left corner, measured from the top-left corner of its parent.
void PlaceFromTopLeft(ui::RectTransform& rect, float left, float top, Vector2 size) {
  // Anchor and pivot are both the top-left corner, and y grows upwards, so the distance from the
  // top is negated: left 104 and top 12 become the position (104, -12).
  ui::Place(rect, {0.0F, 1.0F}, {left, -top}, size, {0.0F, 1.0F});
}

ui::Text& AddInk(GameObject& parent, const std::string& name, int size, Color color, ui::TextAnchor alignment) {
  ui::Text& label = AddLabel(parent, name, size, color, alignment);
  AddShadow(label.gameObject(), LightShadow, {0.0F, -1.5F});
  return label;
}

// The star socket, with the star earned by meeting the mission over it.
void AddStar(GameObject& card, const Art& art, UIMissionItem::Parts& parts) {
  ui::Image& socket = AddPicture(card, "Star Socket", art.starEmpty);
  ui::Place(socket.rectTransform(), {0.0F, 0.5F}, {18.0F, FaceLift}, {StarSize, StarSize}, {0.0F, 0.5F});
  // The star is a child stretched over the socket, so it follows the socket's place and size, and
  // hiding it leaves the empty socket in view.
  ui::Image& star = AddPicture(socket.gameObject(), "Star", art.star);
  ui::Stretch(star.rectTransform());
  parts.filledStar = &star.gameObject();
}

// The title takes 12 to 46 units from the top and the description 48 to 102, inside a card 112
// high. Text that is too long shrinks, the title from 24 down to 14 and the description from 19
// down to 12.
void AddTexts(GameObject& card, UIMissionItem::Parts& parts) {
  ui::Text& title = AddInk(card, "Title", 24, Ink, ui::TextAnchor::MiddleLeft);
  PlaceFromTopLeft(title.rectTransform(), TextLeft, 12.0F, {TextWidth, 34.0F});
  title.SetBold(true);
  FitOnOneLine(title, 14, 24);
  ui::Text& description = AddInk(card, "Description", 19, SoftInk, ui::TextAnchor::UpperLeft);
  PlaceFromTopLeft(description.rectTransform(), TextLeft, 48.0F, {TextWidth, 54.0F});
  FitWithin(description, 12, 19);
  parts.missionTitleText = &title;
  parts.missionDescriptionText = &description;
}

// The state in words over a chip with the check box and what it checks, centred together.
void AddState(GameObject& card, const Art& art, UIMissionItem::Parts& parts) {
  // The state's line spans 10 to 42 units from the top and the chip below it 48 to 96, both in the
  // same column.
  ui::Text& state = AddInk(card, "State", 21, Ink, ui::TextAnchor::MiddleCenter);
  PlaceFromTopLeft(state.rectTransform(), StateLeft, 10.0F, {StateWidth, 32.0F});
  state.SetBold(true);
  FitOnOneLine(state, 12, 21);
  parts.missionProgressText = &state;

  ui::RectTransform& chip = ui::CreateElement(card, "Check");
  PlaceFromTopLeft(chip, StateLeft, 48.0F, {StateWidth, 48.0F});
  // Neither the chip nor the card takes taps, so they fall through to the panel behind.
  AddSliced(chip.gameObject(), art.button, ButtonBorder, ChipTint).SetRaycastTarget(false);
  // Twice the pixels per unit draws the sliced border at half its usual size, which suits a chip
  // only 48 units high.
  chip.gameObject().GetComponent<ui::Image>()->SetPixelsPerUnit(ArtPixelsPerUnit * 2.0F);
  auto& layout = chip.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
  // The extra FaceLift at the bottom centres the contents a little higher, on the raised face of
  // the picture.
  layout.SetPadding({8.0F, 8.0F, 4.0F, 4.0F + FaceLift});
  layout.SetSpacing(6.0F);
  layout.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  // The group sets widths from the layout elements but leaves heights alone, so the heights given
  // through SetSizeDelta below still count.
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);

  ui::Image& box = AddPicture(chip.gameObject(), "Check Box", art.checkBox.empty);
  box.rectTransform().SetSizeDelta({CheckBoxSize, CheckBoxSize});
  auto& boxSize = box.gameObject().AddComponent<ui::LayoutElement>();
  // Minimum and preferred width are equal, so a long label cannot squeeze the box.
  boxSize.SetMinWidth(CheckBoxSize);
  boxSize.SetPreferredWidth(CheckBoxSize);
  ui::Text& label = AddInk(chip.gameObject(), "Label", 16, Ink, ui::TextAnchor::MiddleLeft);
  // The 22 units are the chip's side padding of 8 + 8 and the spacing of 6, which leaves 196 - 34
  // - 22 = 140 for the label.
  label.rectTransform().SetSizeDelta({StateWidth - CheckBoxSize - 22.0F, 36.0F});
  // Gives way to the box when a translation is long, and shrinks its text to fit.
  label.gameObject().AddComponent<ui::LayoutElement>().SetMinWidth(0.0F);
  FitOnOneLine(label, 9, 16);
  parts.checkBoxImage = &box;
  parts.checkBoxText = &label;
}

void AddExperience(GameObject& card, const Art& art, UIMissionItem::Parts& parts) {
  ui::Image& icon = AddPicture(card, "Experience Icon", art.exp);
  ui::Place(icon.rectTransform(), {1.0F, 1.0F}, {-ExpWidth * 0.5F - 10.0F, -12.0F}, {46.0F, 46.0F}, {0.5F, 1.0F});
  ui::Text& exp = AddInk(card, "Experience", 18, Ink, ui::TextAnchor::MiddleCenter);
  ui::Place(exp.rectTransform(), {1.0F, 1.0F}, {-ExpWidth * 0.5F - 10.0F, -60.0F}, {ExpWidth, 30.0F}, {0.5F, 1.0F});
  exp.SetBold(true);
  FitOnOneLine(exp, 11, 18);
  parts.expImage = &icon;
  parts.expText = &exp;
}

UIMissionItem& AddMissionCard(GameObject& panel, ItemType type, const Art& art) {
  // The row follows from the type's numeric value, not from the order of calls: value 1 puts the
  // card at 56 + 124 = 180. The panel has room for values 0 to 2.
  int index = static_cast<int>(type);
  ui::RectTransform& card = ui::CreateElement(panel, "Mission " + std::to_string(index));
  PlaceFromTop(card, 0.0F, RowsTop + static_cast<float>(index) * (RowHeight + RowSpacing), {RowWidth, RowHeight});
  AddSliced(card.gameObject(), art.button, ButtonBorder, CardTint).SetRaycastTarget(false);
  UIMissionItem::Parts parts;
  ui::RectTransform& outline = ui::CreateElement(card.gameObject(), "Outline");
  // The ring reaches 3 units past the card on each side, so 6 of the 12 units between rows stay
  // free. Being the first child, it is drawn beneath the card's contents.
  ui::Stretch(outline, -3.0F, -3.0F, -3.0F, -3.0F);
  // White leaves the picture's own colour unchanged until a state colour is applied.
  parts.outlineImage = &AddSliced(outline.gameObject(), art.outline, ButtonBorder, Color::White());
  parts.outlineImage->SetRaycastTarget(false);

  // Each helper fills its own fields of parts, so all four have to run before SetParts below.
  AddStar(card.gameObject(), art, parts);
  AddTexts(card.gameObject(), parts);
  AddState(card.gameObject(), art, parts);
  AddExperience(card.gameObject(), art, parts);

  auto& item = card.gameObject().AddComponent<UIMissionItem>();
  item.SetItemType(type);
  item.SetParts(parts);
  item.SetCheckBoxSprites(art.checkBox);
  item.SetColors(StateColors());
  return item;
}

}  // namespace

std::string UIMissionsPopup::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

std::unique_ptr<GameObject> UIMissionsPopup::Build(const std::string& artFolder) {
  Art art = LoadAllArt(artFolder);
  std::unique_ptr<GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  root->SetTag(PopupTag);
  // Fully transparent at first, and the fade component goes on the same object as this group.
  root->AddComponent<ui::CanvasGroup>().SetAlpha(0.0F);
  Parts parts;
  parts.fade = &root->AddComponent<CanvasGroupFade>();
  // Created before the backdrop and the close button, because both capture a reference to it for
  // their clicks.
  auto& popup = root->AddComponent<UIMissionsPopup>();

  // The first child, so it lies behind the panel and receives just the taps that miss it.
  ui::RectTransform& backdrop = ui::CreateElement(*root, "Backdrop");
  ui::Stretch(backdrop);
  backdrop.gameObject().AddComponent<ui::Image>().SetColor(Backdrop);
  auto& dismiss = backdrop.gameObject().AddComponent<ui::Button>();
  // Without this a press would tint the button's graphic, which here covers the whole screen.
  dismiss.SetTransition(ui::Selectable::Transition::None);
  dismiss.OnClick.Add([&popup] { popup.OnCloseButton(); });

  ui::RectTransform& container = ui::CreateElement(*root, "Animation Container");
  // The container is taller than the panel by the part of the ribbon that sticks out, and the
  // panel's top inset takes that part off again. The panel thus stays 446 high while panel and
  // ribbon are centred as one.
  ui::Place(container, {0.5F, 0.5F}, {0.0F, 0.0F}, {PanelSize.x, PanelSize.y + RibbonOverhang});
  ui::RectTransform& panel = ui::CreateElement(container.gameObject(), "Panel");
  ui::Stretch(panel, 0.0F, 0.0F, 0.0F, RibbonOverhang);
  // The panel catches taps too, so a tap between its parts does not close it.
  AddSliced(panel.gameObject(), art.panel, PanelBorder, Color::White());
  // The container holds the panel but not the backdrop, so moving or scaling it leaves the dimming
  // in place.
  parts.animationContainer = &container.gameObject();
  parts.missionsCompletedText = &AddRibbon(panel.gameObject(), "Missions Completed", art.button, RibbonTint, RibbonWidth, 32);
  parts.levelCompletedMissionItem = &AddMissionCard(panel.gameObject(), ItemType::LevelCompleted, art);
  parts.timeMissionItem = &AddMissionCard(panel.gameObject(), ItemType::Time, art);
  parts.challengeMissionItem = &AddMissionCard(panel.gameObject(), ItemType::Challenge, art);

  // Added after the cards so that it is drawn over them; it ends in the same OnCloseButton as a
  // tap on the backdrop.
  AddCloseButton(panel.gameObject(), CloseButtonName, art.button, art.close, [&popup] { popup.OnCloseButton(); });

  popup.SetParts(parts);
  // The popup is handed over inactive, so it neither shows nor catches taps until it is activated.
  root->SetActive(false);
  return root;
}

}  // namespace game
