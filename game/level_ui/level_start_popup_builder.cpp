// The level-start popup's tree: a dimming backdrop, and beside the cat a cream panel with the
// level's number on an orange ribbon, its state, then either the lock with the stars still needed
// or three mission cards, the tools of the level and a big green start button on the bottom edge.
// Every button is at least 64 canvas units across, so a thumb on a phone hits it.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/ui_elements.h"
#include "game/level_ui/ui_level_start_popup.h"
#include "game/level_ui/ui_level_start_tool.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Parts = UILevelStartPopup::Parts;
using namespace ui_elements;

// The panel, and the room the ribbon above it and the start button below it take.
constexpr Vector2 PanelSize{488.0F, 412.0F};
constexpr float ButtonOverhang = 42.0F;
constexpr float RibbonWidth = 270.0F;
constexpr Vector2 StartButtonSize{260.0F, 84.0F};

constexpr float StateTop = 40.0F;
constexpr float StateHeight = 38.0F;
constexpr float CardsTop = 86.0F;
constexpr float CardWidth = 140.0F;
constexpr float CardSpacing = 12.0F;
constexpr float StarSize = 60.0F;
constexpr float ToolsTop = CardsTop + UILevelStartPopup::BigItemSize + 10.0F;
constexpr float ToolsHeight = 64.0F;
constexpr Vector2 ToolItemSize{96.0F, 48.0F};
constexpr float ToolsTitleWidth = 116.0F;

constexpr Color Ink{0.38F, 0.23F, 0.10F, 1.0F};
constexpr Color RibbonTint{0.97F, 0.50F, 0.16F, 1.0F};
constexpr Color CardTint{1.0F, 0.95F, 0.86F, 1.0F};
constexpr Color ChallengeTint{1.0F, 0.88F, 0.70F, 1.0F};
constexpr Color UsageTint{0.52F, 0.36F, 0.78F, 1.0F};
constexpr Color ToolsTint{0.93F, 0.80F, 0.62F, 0.55F};
constexpr Color TileTint{1.0F, 0.97F, 0.90F, 1.0F};
constexpr Color Backdrop{0.07F, 0.04F, 0.02F, 1.0F};
constexpr Color LightShadow{1.0F, 1.0F, 1.0F, 0.7F};

struct Art {
  Sprite panel, button, star, starEmpty, lock, start, close;
  std::string folder;
};

Art LoadAllArt(const std::string& folder) {
  return {LoadArt(folder, "ui_panel"),     LoadArt(folder, "ui_button"),
          LoadArt(folder, "star"),         LoadArt(folder, "star_empty"),
          LoadArt(folder, "lock"),         LoadArt(folder, "button_start"),
          LoadArt(folder, "button_close"), folder};
}

ui::Text& AddStateLabel(GameObject& body) {
  ui::Text& state = AddLabel(body, "Level State", 28, Ink, ui::TextAnchor::MiddleCenter);
  PlaceFromTop(state.rectTransform(), 0.0F, StateTop, {PanelSize.x - 140.0F, StateHeight});
  FitOnOneLine(state, 16, 28);
  AddShadow(state.gameObject(), LightShadow, {0.0F, -1.5F});
  return state;
}

// A body of the panel: the ribbon and the state label, then what the body shows.
GameObject& AddBody(GameObject& panel, const std::string& name, const Art& art, ui::Text*& number, ui::Text*& state) {
  ui::RectTransform& body = ui::CreateElement(panel, name);
  ui::Stretch(body);
  // The orange ribbon over the panel's top edge with the level's number.
  number = &AddRibbon(body.gameObject(), "Level Number", art.button, RibbonTint, RibbonWidth, 36);
  state = &AddStateLabel(body.gameObject());
  return body.gameObject();
}

void BuildLockedBody(GameObject& panel, const Art& art, Parts& parts) {
  GameObject& body = AddBody(panel, "Locked Content", art, parts.levelNumberLockedText, parts.levelStateLockedText);
  ui::Image& lock = AddPicture(body, "Lock", art.lock);
  PlaceFromTop(lock.rectTransform(), 0.0F, 96.0F, {120.0F, 140.0F});

  // The stars earned over the stars needed, on a soft pill with a star before them.
  ui::RectTransform& pill = ui::CreateElement(body, "Stars Requirement");
  PlaceFromTop(pill, 0.0F, 252.0F, {220.0F, 72.0F});
  AddSliced(pill.gameObject(), art.button, ButtonBorder, CardTint).SetRaycastTarget(false);
  ui::Image& star = AddPicture(pill.gameObject(), "Star", art.star);
  ui::Place(star.rectTransform(), {0.0F, 0.5F}, {14.0F, FaceLift}, {52.0F, 52.0F}, {0.0F, 0.5F});
  ui::Text& count = AddLabel(pill.gameObject(), "Count", 40, Ink, ui::TextAnchor::MiddleCenter);
  ui::Stretch(count.rectTransform(), 70.0F, 6.0F + FaceLift, 14.0F, 6.0F - FaceLift);
  FitOnOneLine(count, 20, 40);
  AddShadow(count.gameObject(), LightShadow, {0.0F, -1.5F});
  parts.starsRequirementText = &count;

  ui::Text& hint = AddLabel(body, "Hint", 22, Ink, ui::TextAnchor::MiddleCenter);
  PlaceFromTop(hint.rectTransform(), 0.0F, 334.0F, {PanelSize.x - 70.0F, 62.0F});
  FitWithin(hint, 14, 22);
  parts.lockedHintText = &hint;
  parts.lockedContent = &body;
}

// One mission card: a star socket with the earned star over it and the description below.
GameObject& AddMissionCard(GameObject& cards, int index, const Art& art, Parts& parts) {
  ui::RectTransform& card = ui::CreateElement(cards, "Mission " + std::to_string(index));
  float x = (static_cast<float>(index) - 1.0F) * (CardWidth + CardSpacing);
  PlaceFromTop(card, x, 0.0F, {CardWidth, UILevelStartPopup::SmallItemSize});
  bool challenge = index == UILevelStartPopup::MissionCount - 1;
  AddSliced(card.gameObject(), art.button, ButtonBorder, challenge ? ChallengeTint : CardTint).SetRaycastTarget(false);

  ui::Image& socket = AddPicture(card.gameObject(), "Star Socket", art.starEmpty);
  PlaceFromTop(socket.rectTransform(), 0.0F, 8.0F, {StarSize, StarSize});
  ui::Image& star = AddPicture(socket.gameObject(), "Star", art.star);
  ui::Stretch(star.rectTransform());
  parts.stars[static_cast<size_t>(index)] = &star.gameObject();

  ui::Text& description = AddLabel(card.gameObject(), "Description", 18, Ink, ui::TextAnchor::MiddleCenter);
  PlaceFromTop(description.rectTransform(), 0.0F, 70.0F, {CardWidth - 16.0F, 70.0F});
  FitWithin(description, 11, 18);
  parts.descriptions[static_cast<size_t>(index)] = &description;
  return card.gameObject();
}

// The challenge card's lower part: the first listed tool's limit, as "Bombs 0/2".
void AddToolsUsage(GameObject& card, const Art& art, Parts& parts) {
  ui::RectTransform& pill = ui::CreateElement(card, "Tools Usage");
  ui::Place(pill, {0.5F, 0.0F}, {0.0F, 8.0F}, {CardWidth - 16.0F, 30.0F}, {0.5F, 0.0F});
  AddSliced(pill.gameObject(), art.button, ButtonBorder, UsageTint).SetRaycastTarget(false);
  pill.gameObject().GetComponent<ui::Image>()->SetPixelsPerUnit(ArtPixelsPerUnit * 2.0F);
  ui::Text& label = AddLabel(pill.gameObject(), "Label", 17, Color::White(), ui::TextAnchor::MiddleCenter);
  ui::Stretch(label.rectTransform(), 6.0F, 2.0F + FaceLift, 6.0F, 2.0F - FaceLift);
  FitOnOneLine(label, 10, 17);
  AddShadow(label.gameObject(), LabelShadow, {0.0F, -1.5F});
  parts.toolsUsageText = &label;
  parts.toolsUsage = &pill.gameObject();
}

// One item of the tools row: a chip with the tool's icon and its uses beside it. Chips keep
// their width while the row has room and give way down to a square when a level offers many.
std::unique_ptr<GameObject> BuildToolItem(const Art& art) {
  std::unique_ptr<GameObject> item = ui::NewElement("Tool");
  RectOf(*item).SetSizeDelta({ToolItemSize.x, ToolItemSize.y});
  auto& element = item->AddComponent<ui::LayoutElement>();
  element.SetMinWidth(ToolItemSize.y);
  element.SetPreferredWidth(ToolItemSize.x);
  AddSliced(*item, art.button, ButtonBorder, TileTint).SetRaycastTarget(false);
  item->GetComponent<ui::Image>()->SetPixelsPerUnit(ArtPixelsPerUnit * 2.0F);
  float iconSize = ToolItemSize.y - 10.0F;
  ui::Image& icon = AddPicture(*item, "Icon", nullptr);
  ui::Place(icon.rectTransform(), {0.0F, 0.5F}, {5.0F, FaceLift * 0.5F}, {iconSize, iconSize}, {0.0F, 0.5F});
  ui::Text& uses = AddLabel(*item, "Uses", 19, Ink, ui::TextAnchor::MiddleCenter);
  ui::Stretch(uses.rectTransform(), iconSize + 4.0F, 4.0F + FaceLift, 6.0F, 4.0F - FaceLift);
  FitOnOneLine(uses, 11, 19);
  AddShadow(uses.gameObject(), LightShadow, {1.0F, -1.0F});
  auto& tool = item->AddComponent<UILevelStartTool>();
  tool.SetParts(&icon, &uses);
  tool.SetIconFolder(art.folder);
  return item;
}

// "Tools" and the chips of the level's allowance, on a soft strip under the missions.
void BuildToolsRow(GameObject& body, const Art& art, Parts& parts, UILevelStartPopup& popup) {
  ui::RectTransform& row = ui::CreateElement(body, "Tools");
  PlaceFromTop(row, 0.0F, ToolsTop, {3.0F * CardWidth + 2.0F * CardSpacing, ToolsHeight});
  AddSliced(row.gameObject(), art.button, ButtonBorder, ToolsTint).SetRaycastTarget(false);
  ui::Text& title = AddLabel(row.gameObject(), "Title", 22, Ink, ui::TextAnchor::MiddleLeft);
  ui::Place(title.rectTransform(), {0.0F, 0.5F}, {16.0F, FaceLift}, {ToolsTitleWidth, ToolsHeight - 16.0F},
            {0.0F, 0.5F});
  FitOnOneLine(title, 12, 22);
  AddShadow(title.gameObject(), LightShadow, {0.0F, -1.5F});
  parts.toolsTitleText = &title;

  ui::RectTransform& items = ui::CreateElement(row.gameObject(), "Items");
  ui::Stretch(items, 24.0F + ToolsTitleWidth, FaceLift, 10.0F, -FaceLift);
  auto& layout = items.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
  layout.SetSpacing(6.0F);
  layout.SetChildAlignment(ui::TextAnchor::MiddleLeft);
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  parts.toolsRow = &row.gameObject();
  parts.toolsContainer = &items;
  popup.SetToolItemTemplate([art] { return BuildToolItem(art); });
}

// Big and green on the panel's bottom edge: the play triangle and "Play".
void BuildStartButton(GameObject& body, const Art& art, Parts& parts, UILevelStartPopup& popup) {
  GameObject& button = AddIconButton(body, UILevelStartPopup::StartButtonName, StartTint, art.button, art.start);
  ui::Place(RectOf(button), {0.5F, 0.0F}, {0.0F, 0.0F}, StartButtonSize);
  button.GetComponent<ui::Button>()->OnClick.Add([&popup] { popup.OnStartButtonClick(); });
  float height = StartButtonSize.y;
  float iconSize = height - 34.0F;
  ui::Place(RectOf(*button.FindChild("Icon")), {0.0F, 0.5F}, {24.0F, FaceLift}, {iconSize, iconSize}, {0.0F, 0.5F});
  ui::Text& label = AddLabel(button, "Label", 38, Color::White(), ui::TextAnchor::MiddleCenter);
  ui::Stretch(label.rectTransform(), 24.0F + iconSize, 10.0F + FaceLift, 20.0F, 10.0F - FaceLift);
  FitOnOneLine(label, 18, 38);
  AddShadow(label.gameObject(), LabelShadow, {0.0F, -2.0F});
  parts.startButtonText = &label;
}

void BuildUnlockedBody(GameObject& panel, const Art& art, Parts& parts, UILevelStartPopup& popup) {
  GameObject& body = AddBody(panel, "Unlocked Content", art, parts.levelNumberText, parts.levelStateText);
  ui::RectTransform& cards = ui::CreateElement(body, "Missions");
  PlaceFromTop(cards, 0.0F, CardsTop, {3.0F * CardWidth + 2.0F * CardSpacing, UILevelStartPopup::BigItemSize});
  GameObject* challenge = nullptr;
  for (int i = 0; i < UILevelStartPopup::MissionCount; ++i)
    challenge = &AddMissionCard(cards.gameObject(), i, art, parts);
  AddToolsUsage(*challenge, art, parts);
  // Between the tools and the start button: whether a hint was taken on this level.
  ui::Text& hintUsed = AddLabel(body, "Hint Used", 20, Ink, ui::TextAnchor::MiddleCenter);
  PlaceFromTop(hintUsed.rectTransform(), 0.0F, ToolsTop + ToolsHeight + 1.0F, {PanelSize.x - 140.0F, 24.0F});
  FitOnOneLine(hintUsed, 12, 20);
  hintUsed.SetBold(true);
  hintUsed.gameObject().SetActive(false);
  parts.hintUsedText = &hintUsed;
  parts.challengeItemRectTransform = &RectOf(*challenge);
  BuildToolsRow(body, art, parts, popup);
  BuildStartButton(body, art, parts, popup);
  parts.unlockedContent = &body;
}

}  // namespace

std::string UILevelStartPopup::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

std::unique_ptr<GameObject> UILevelStartPopup::Build(const std::string& artFolder) {
  Art art = LoadAllArt(artFolder);
  std::unique_ptr<GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  root->SetTag(PopupTag);
  auto& popup = root->AddComponent<UILevelStartPopup>();
  Parts parts;

  ui::RectTransform& backdrop = ui::CreateElement(*root, "Backdrop");
  ui::Stretch(backdrop);
  backdrop.gameObject().AddComponent<ui::Image>().SetColor(Backdrop);
  parts.backdrop = &backdrop.gameObject().AddComponent<ui::CanvasGroup>();
  parts.backdrop->SetAlpha(0.0F);
  auto& dismiss = backdrop.gameObject().AddComponent<ui::Button>();
  dismiss.SetTransition(ui::Selectable::Transition::None);
  dismiss.OnClick.Add([&popup] { popup.OnCloseButtonClick(); });

  // The content is placed beside the cat; the container inside it scales open and shut.
  ui::RectTransform& content = ui::CreateElement(*root, "Content");
  ui::Place(content, {0.0F, 0.0F}, {0.0F, 0.0F}, {0.0F, 0.0F});
  ui::RectTransform& container = ui::CreateElement(content.gameObject(), "Animation Container");
  ui::Place(container, {0.5F, 0.5F}, {0.0F, 0.0F}, {PanelSize.x, PanelSize.y + RibbonOverhang + ButtonOverhang});
  ui::RectTransform& panel = ui::CreateElement(container.gameObject(), "Panel");
  ui::Stretch(panel, 0.0F, ButtonOverhang, 0.0F, RibbonOverhang);
  // The panel catches taps too, so a tap between its parts does not dismiss it.
  AddSliced(panel.gameObject(), art.panel, PanelBorder, Color::White());
  parts.content = &content.gameObject();
  parts.animationContainer = &container.gameObject();

  BuildLockedBody(panel.gameObject(), art, parts);
  BuildUnlockedBody(panel.gameObject(), art, parts, popup);

  AddCloseButton(panel.gameObject(), CloseButtonName, art.button, art.close, [&popup] { popup.OnCloseButtonClick(); });

  popup.SetParts(parts);
  root->SetActive(false);
  return root;
}

}  // namespace game
