// The level-completed popup's tree: a dimming backdrop, and in the middle a cream panel with
// "Level completed!" on a green ribbon, the level's three stars with the middle one raised, a row
// per mission (check box, what it checks, the experience it is worth), the time, the experience
// bar with the earned amount in it, and the restart and continue buttons at the bottom. The
// backdrop takes every tap and does nothing: only the two buttons lead on.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_particle_burst.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/level_ui/ui_elements.h"
#include "game/level_ui/ui_exp_bar.h"
#include "game/level_ui/ui_level_completed_mission.h"
#include "game/level_ui/ui_level_completed_popup.h"
#include "game/services/sound_button.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using MissionType = UILevelCompletedMission::MissionType;
using namespace ui_elements;

// Heights below are measured down from the panel's top edge, except ButtonsBottom, which goes up
// from the bottom. The bands are stars 50 to 160, three rows 172 to 316, time 326 to 366, bar 372
// to 408 and buttons 416 to 488, so a taller band means moving those under it.
constexpr Vector2 PanelSize{640.0F, 510.0F};
constexpr float RibbonWidth = 470.0F;

constexpr float StarsTop = 50.0F;
constexpr float SideStarSize = 86.0F;
constexpr float MiddleStarSize = 108.0F;
constexpr float StarSpacing = 118.0F;

constexpr float RowsTop = 172.0F;
constexpr float RowHeight = 44.0F;
constexpr float RowSpacing = 6.0F;
constexpr float RowWidth = 460.0F;
constexpr float CheckBoxSize = 36.0F;
constexpr float ExpIconSize = 34.0F;

constexpr float TimeTop = 326.0F;
constexpr float BarTop = 372.0F;
constexpr Vector2 BarSize{420.0F, 36.0F};
// Taller than the bar, so a badge sticks out 8 units above and below it: 364 to 416, just reaching
// the top of the buttons.
constexpr float BadgeSize = 52.0F;
// exp_bar_track and exp_bar_fill, in art pixels.
constexpr float BarArtHeight = 40.0F;
constexpr float ButtonsBottom = 22.0F;
constexpr Vector2 RestartButtonSize{96.0F, 72.0F};
constexpr Vector2 ContinueButtonSize{250.0F, 72.0F};
constexpr float ButtonSpacing = 16.0F;

constexpr Color Ink{0.38F, 0.23F, 0.10F, 1.0F};
constexpr Color RibbonTint{0.33F, 0.72F, 0.25F, 1.0F};
constexpr Color RowTint{1.0F, 0.95F, 0.86F, 1.0F};
constexpr Color TrackTint = Color::White();
constexpr Color FillTint{0.20F, 0.50F, 0.90F, 1.0F};
constexpr Color BadgeTint{0.52F, 0.36F, 0.78F, 1.0F};
constexpr Color RestartTint{0.97F, 0.62F, 0.16F, 1.0F};
constexpr Color Backdrop{0.07F, 0.04F, 0.02F, 0.55F};
constexpr Color LightShadow{1.0F, 1.0F, 1.0F, 0.7F};
constexpr Color EarnedShadow{0.10F, 0.06F, 0.02F, 0.85F};
constexpr Color SparkleStart{1.0F, 0.93F, 0.45F, 1.0F};
// Alpha 0, so a sparkle has faded out by the end of its life.
constexpr Color SparkleEnd{1.0F, 0.80F, 0.20F, 0.0F};

struct Art {
  Sprite panel, button, star, starEmpty, exp, track, fill, restart, start;
  UILevelCompletedMission::CheckBoxSprites checkBox;
};

// The values fill Art by position, and the pictures share one type, so a swapped pair still
// compiles and shows the wrong picture. Keep this list in the order of the fields.
Art LoadAllArt(const std::string& folder) {
  return {LoadArt(folder, "ui_panel"),
          LoadArt(folder, "ui_button"),
          LoadArt(folder, "star"),
          LoadArt(folder, "star_empty"),
          LoadArt(folder, "exp_icon"),
          LoadArt(folder, "exp_bar_track"),
          LoadArt(folder, "exp_bar_fill"),
          LoadArt(folder, "button_restart"),
          LoadArt(folder, "button_start"),
          {LoadArt(folder, "check_box_positive"), LoadArt(folder, "check_box_negative"),
           LoadArt(folder, "check_box_empty")}};
}

ui::Text& AddInk(GameObject& parent, const std::string& name, int size, ui::TextAnchor alignment) {
  ui::Text& label = AddLabel(parent, name, size, Ink, alignment);
  AddShadow(label.gameObject(), LightShadow, {0.0F, -1.5F});
  return label;
}

// Three sockets with a star over each; the middle one sits higher and larger.
void AddStars(GameObject& panel, const Art& art, UILevelCompletedPopup::Parts& parts) {
  // The layout is made for three: i - 1 gives x offsets of -118, 0 and 118, and only i == 1 is the
  // middle. Another StarCount would leave the row off centre.
  for (int i = 0; i < UILevelCompletedPopup::StarCount; ++i) {
    bool middle = i == 1;
    float size = middle ? MiddleStarSize : SideStarSize;
    // The extra 24 lets stars of unequal size end almost level: the middle one runs from 50 to
    // 158, the side ones from 74 to 160.
    float top = middle ? StarsTop : StarsTop + 24.0F;
    ui::Image& socket = AddPicture(panel, "Star Socket " + std::to_string(i), art.starEmpty);
    PlaceFromTop(socket.rectTransform(), static_cast<float>(i - 1) * StarSpacing, top, {size, size});
    // The star is a child stretched over its socket, so it takes the socket's size. Only the star
    // is handed to the popup, so switching it off leaves the empty socket in view.
    ui::Image& star = AddPicture(socket.gameObject(), "Star", art.star);
    ui::Stretch(star.rectTransform());
    parts.stars[static_cast<size_t>(i)] = &star.gameObject();
  }
  // Over the stars, so the sparkles burst in front of the one that pops.
  ui::RectTransform& burst = ui::CreateElement(panel, "Star Particles");
  ui::Place(burst, {0.5F, 1.0F}, {0.0F, -StarsTop}, {10.0F, 10.0F});
  auto& particles = burst.gameObject().AddComponent<ui::UIParticleBurst>();
  particles.SetSprite(art.star);
  particles.settings.startColor = SparkleStart;
  particles.settings.endColor = SparkleEnd;
  parts.starsParticleSystem = &particles;
}

UILevelCompletedMission& AddMissionRow(GameObject& panel, MissionType type, const Art& art) {
  // The enum's value decides the row's place, not the order of the calls in Build: value 2 lands
  // at 172 + 2 * 50 = 272. Renumbering MissionType would move the rows.
  int index = static_cast<int>(type);
  ui::RectTransform& row = ui::CreateElement(panel, "Mission " + std::to_string(index));
  PlaceFromTop(row, 0.0F, RowsTop + static_cast<float>(index) * (RowHeight + RowSpacing), {RowWidth, RowHeight});
  AddSliced(row.gameObject(), art.button, ButtonBorder, RowTint).SetRaycastTarget(false);
  // Doubling the art pixels per unit halves the sliced corners on the canvas, so they suit a row
  // only 44 units high.
  row.gameObject().GetComponent<ui::Image>()->SetPixelsPerUnit(ArtPixelsPerUnit * 2.0F);
  UILevelCompletedMission::Parts parts;
  ui::Image& box = AddPicture(row.gameObject(), "Check Box", art.checkBox.neutral);
  // The box is placed by its centre: 12 + 18 = 30 from the left edge, so it covers 12 to 48.
  ui::Place(box.rectTransform(), {0.0F, 0.5F}, {12.0F + CheckBoxSize * 0.5F, FaceLift * 0.5F},
            {CheckBoxSize, CheckBoxSize});
  ui::Text& label = AddInk(row.gameObject(), "Label", 22, ui::TextAnchor::MiddleLeft);
  // The left inset of 60 starts the text 12 units after the box, and the right inset of 58 ends it
  // 12 before the icon, leaving 342 of the row's 460. FaceLift on the bottom inset alone raises
  // the text's centre by half of it, level with the box and the icon.
  ui::Stretch(label.rectTransform(), 24.0F + CheckBoxSize, 4.0F + FaceLift, 24.0F + ExpIconSize, 4.0F);
  FitOnOneLine(label, 12, 22);
  ui::Image& exp = AddPicture(row.gameObject(), "Experience Icon", art.exp);
  ui::Place(exp.rectTransform(), {1.0F, 0.5F}, {-12.0F - ExpIconSize * 0.5F, FaceLift * 0.5F},
            {ExpIconSize, ExpIconSize});
  parts.checkBoxImage = &box;
  parts.checkBoxText = &label;
  parts.expImage = &exp;
  auto& mission = row.gameObject().AddComponent<UILevelCompletedMission>();
  mission.SetMissionType(type);
  mission.SetParts(parts);
  mission.SetCheckBoxSprites(art.checkBox);
  return mission;
}

// Beside the stars, in the corner they leave free; shown only for a play that followed a hint.
void AddHintUsed(GameObject& panel, UILevelCompletedPopup::Parts& parts) {
  // Two lines where a translation needs them, rather than a size too small to read.
  ui::Text& label = AddInk(panel, "Hint Used", 18, ui::TextAnchor::MiddleCenter);
  // Held by its left middle point 90 below the panel's top, it covers 24 to 160 from the left edge
  // and 58 to 122 from the top. The left socket starts at 320 - 118 - 43 = 159, so a wider label
  // would run into the star.
  ui::Place(label.rectTransform(), {0.0F, 1.0F}, {24.0F, -(StarsTop + 40.0F)}, {136.0F, 64.0F}, {0.0F, 0.5F});
  label.SetBold(true);
  FitWithin(label, 13, 18);
  label.gameObject().SetActive(false);
  parts.hintUsedText = &label;
}

void AddTime(GameObject& panel, UILevelCompletedPopup::Parts& parts) {
  ui::RectTransform& row = ui::CreateElement(panel, "Time");
  PlaceFromTop(row, 0.0F, TimeTop, {RowWidth, 40.0F});
  ui::Text& label = AddInk(row.gameObject(), "Time Label", 26, ui::TextAnchor::MiddleRight);
  // The label ends 8 units left of the centre and the time starts 8 units right of it. With their
  // texts aligned towards each other, the gap stays 16 however long the translation is. Each is
  // 230 - 8 = 222 wide, which reaches the row's edge.
  ui::Place(label.rectTransform(), {0.5F, 0.5F}, {-8.0F, 0.0F}, {RowWidth * 0.5F - 8.0F, 40.0F}, {1.0F, 0.5F});
  FitOnOneLine(label, 14, 26);
  ui::Text& time = AddInk(row.gameObject(), "Time Text", 28, ui::TextAnchor::MiddleLeft);
  ui::Place(time.rectTransform(), {0.5F, 0.5F}, {8.0F, 0.0F}, {RowWidth * 0.5F - 8.0F, 40.0F}, {0.0F, 0.5F});
  time.SetBold(true);
  parts.timeLabelText = &label;
  parts.timeText = &time;
}

// A purple badge with the level's number in it, at one end of the bar.
ui::Text& AddBadge(GameObject& bar, const std::string& name, float anchorX, const Art& art) {
  ui::RectTransform& badge = ui::CreateElement(bar, name);
  // Centred on the bar's end, so half of the badge, 26 units, hangs outside the bar and half
  // covers it.
  ui::Place(badge, {anchorX, 0.5F}, {0.0F, 0.0F}, {BadgeSize, BadgeSize});
  AddSliced(badge.gameObject(), art.button, ButtonBorder, BadgeTint).SetRaycastTarget(false);
  badge.gameObject().GetComponent<ui::Image>()->SetPixelsPerUnit(ArtPixelsPerUnit * 1.8F);
  ui::Text& number = AddLabel(badge.gameObject(), "Level", 26, Color::White(), ui::TextAnchor::MiddleCenter);
  // FaceLift is added at the bottom and taken off at the top, so the number moves up without
  // losing height.
  ui::Stretch(number.rectTransform(), 4.0F, 4.0F + FaceLift, 4.0F, 4.0F - FaceLift);
  number.SetBold(true);
  FitOnOneLine(number, 12, 26);
  AddShadow(number.gameObject(), LabelShadow, {0.0F, -2.0F});
  return number;
}

// The track runs between the two level badges; the earned amount sits in the middle of it.
UIExpBar& AddExpBar(GameObject& panel, const Art& art) {
  ui::RectTransform& bar = ui::CreateElement(panel, "Experience Bar");
  PlaceFromTop(bar, 0.0F, BarTop, BarSize);
  ui::RectTransform& track = ui::CreateElement(bar.gameObject(), "Track");
  // Insets of half a badge start the track where the left badge stops and end it where the right
  // one begins.
  ui::Stretch(track, BadgeSize * 0.5F, 0.0F, BadgeSize * 0.5F, 0.0F);
  // The pill's ends are the whole height of the art, so the art's height maps to the bar's.
  ui::Image& groove = AddSliced(track.gameObject(), art.track, 20.0F, TrackTint);
  groove.SetRaycastTarget(false);
  // 40 / 36 art pixels per unit turns the 20 pixel border into 18 units, half the bar's height, so
  // the two round ends meet without being squashed. The fill is 4 units lower and needs its own
  // ratio: 40 / 32 gives 16, again half.
  groove.SetPixelsPerUnit(BarArtHeight / BarSize.y);
  ui::RectTransform& fill = ui::CreateElement(track.gameObject(), "Fill");
  // Has to match the width the stretched track gets from its insets: 420 - 52 = 368. The fill is
  // built at this full length.
  float trackWidth = BarSize.x - BadgeSize;
  // Anchored at the left edge, so a change of width grows it to the right.
  float fillHeight = BarSize.y - 4.0F;
  ui::Place(fill, {0.0F, 0.5F}, {0.0F, 0.0F}, {trackWidth, fillHeight}, {0.0F, 0.5F});
  ui::Image& gathered = AddSliced(fill.gameObject(), art.fill, 20.0F, FillTint);
  gathered.SetRaycastTarget(false);
  gathered.SetPixelsPerUnit(BarArtHeight / fillHeight);
  UIExpBar::Parts parts;
  parts.fill = &fill;
  parts.startLevelText = &AddBadge(bar.gameObject(), "Start Level", 0.0F, art);
  parts.endLevelText = &AddBadge(bar.gameObject(), "End Level", 1.0F, art);
  // Created after the fill and under the same parent, so the amount is drawn over the fill and not
  // hidden by it.
  ui::Text& earned =
      AddLabel(track.gameObject(), "Experience Earned", 22, Color::White(), ui::TextAnchor::MiddleCenter);
  ui::Stretch(earned.rectTransform(), 8.0F, 0.0F, 8.0F, 0.0F);
  earned.SetBold(true);
  FitOnOneLine(earned, 12, 22);
  AddShadow(earned.gameObject(), EarnedShadow, {0.0F, -2.0F});
  parts.expEarnedText = &earned;
  auto& expBar = bar.gameObject().AddComponent<UIExpBar>();
  expBar.SetParts(parts);
  return expBar;
}

void AddButtons(GameObject& panel, const Art& art, UILevelCompletedPopup& popup, UILevelCompletedPopup::Parts& parts) {
  // The pair is centred as one block of 96 + 16 + 250 = 362. Restart's centre falls at -181 + 48 =
  // -133 and continue's at 181 - 125 = 56, which leaves the 16 between them.
  float total = RestartButtonSize.x + ButtonSpacing + ContinueButtonSize.x;
  GameObject& restart =
      AddIconButton(panel, UILevelCompletedPopup::RestartButtonName, RestartTint, art.button, art.restart);
  ui::Place(RectOf(restart), {0.5F, 0.0F}, {-total * 0.5F + RestartButtonSize.x * 0.5F, ButtonsBottom},
            RestartButtonSize, {0.5F, 0.0F});
  ui::Stretch(RectOf(*restart.FindChild("Icon")), 22.0F, 14.0F + FaceLift, 22.0F, 14.0F - FaceLift);
  // The popup is captured by reference because it is a component of the tree that holds the
  // button. Do not capture parts this way: it is a local of Build and is gone by the time of a
  // press.
  restart.GetComponent<ui::Button>()->OnClick.Add([&popup] { popup.OnRestartButton(); });
  restart.AddComponent<SoundButton>(false);

  GameObject& next = AddIconButton(panel, UILevelCompletedPopup::ContinueButtonName, StartTint, art.button, art.start);
  ui::Place(RectOf(next), {0.5F, 0.0F}, {total * 0.5F - ContinueButtonSize.x * 0.5F, ButtonsBottom}, ContinueButtonSize,
            {0.5F, 0.0F});
  next.GetComponent<ui::Button>()->OnClick.Add([&popup] { popup.OnContinueButton(); });
  next.AddComponent<SoundButton>(true);
  float iconSize = ContinueButtonSize.y - 30.0F;
  ui::Place(RectOf(*next.FindChild("Icon")), {1.0F, 0.5F}, {-20.0F, FaceLift}, {iconSize, iconSize}, {1.0F, 0.5F});
  ui::Text& label = AddLabel(next, "Label", 32, Color::White(), ui::TextAnchor::MiddleCenter);
  // The icon takes 20 + 42 = 62 units at the right end, so an inset of 68 keeps the label 6 clear
  // of it.
  ui::Stretch(label.rectTransform(), 18.0F, 10.0F + FaceLift, 26.0F + iconSize, 10.0F - FaceLift);
  FitOnOneLine(label, 16, 32);
  AddShadow(label.gameObject(), LabelShadow, {0.0F, -2.0F});
  parts.continueText = &label;
}

}  // namespace

// The folder is fixed when the program is built. The macro is wrapped in a string first because
// two literals cannot be joined with +.
std::string UILevelCompletedPopup::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

std::unique_ptr<GameObject> UILevelCompletedPopup::Build(const std::string& artFolder) {
  Art art = LoadAllArt(artFolder);
  std::unique_ptr<GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  root->SetTag(PopupTag);
  // CanvasGroupFade looks for a canvas group on its own object and throws when there is none, so
  // the root needs this one. Alpha 0 matters too: Show returns early on an opaque group, without
  // fading or running its completion action.
  root->AddComponent<ui::CanvasGroup>().SetAlpha(0.0F);
  Parts parts;
  parts.fade = &root->AddComponent<CanvasGroupFade>();
  auto& popup = root->AddComponent<UILevelCompletedPopup>();

  // Created before the container, so it lies behind the panel. It is also outside the container,
  // so it stays put when the container is animated.
  ui::RectTransform& backdrop = ui::CreateElement(*root, "Backdrop");
  ui::Stretch(backdrop);
  backdrop.gameObject().AddComponent<ui::Image>().SetColor(Backdrop);

  ui::RectTransform& container = ui::CreateElement(*root, "Animation Container");
  // The container is taller than the panel by the ribbon's overhang, and the panel's top inset
  // takes that off again, so the panel keeps its 510. Moving down by half the overhang holds the
  // container's top 255 above the screen's centre, whatever the overhang is.
  ui::Place(container, {0.5F, 0.5F}, {0.0F, -RibbonOverhang * 0.5F}, {PanelSize.x, PanelSize.y + RibbonOverhang});
  ui::RectTransform& panel = ui::CreateElement(container.gameObject(), "Panel");
  ui::Stretch(panel, 0.0F, 0.0F, 0.0F, RibbonOverhang);
  AddSliced(panel.gameObject(), art.panel, PanelBorder, Color::White());
  parts.animationContainer = &container.gameObject();
  parts.levelCompletedText = &AddRibbon(panel.gameObject(), "Level Completed", art.button, RibbonTint, RibbonWidth, 34);
  parts.levelCompletedText->SetBold(true);
  AddStars(panel.gameObject(), art, parts);
  parts.levelMission = &AddMissionRow(panel.gameObject(), MissionType::LevelCompleted, art);
  parts.timeMission = &AddMissionRow(panel.gameObject(), MissionType::Time, art);
  parts.challengeMission = &AddMissionRow(panel.gameObject(), MissionType::Challenge, art);
  AddTime(panel.gameObject(), parts);
  AddHintUsed(panel.gameObject(), parts);
  parts.expBar = &AddExpBar(panel.gameObject(), art);
  AddButtons(panel.gameObject(), art, popup, parts);

  // The steps above each fill some of the pointers in parts, so it is handed over only when they
  // are done.
  popup.SetParts(parts);
  // Built inactive; the fade's Show activates the root before it raises the alpha.
  root->SetActive(false);
  return root;
}

}  // namespace game
