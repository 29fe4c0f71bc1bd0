// The options' tree: a dimming backdrop, and in the middle of the screen a cream panel under a
// purple ribbon with, row by row, the language between its previous and next buttons, the music
// and effects sliders, the row of tool icons that replay their tutorials, the accessibility switches,
// and the privacy, hints and quit buttons; the close button sits in the panel's corner. Every button is at least 64 canvas units
// across, so a thumb on a phone hits it.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/ui_elements.h"
#include "game/shell/options/options_layout.h"
#include "game/shell/options/ui_options.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace ui_elements;

// All sizes here are in canvas units, and the rows are placed by their distance from the panel's
// top left corner.
constexpr Vector2 PanelSize{760.0F, 520.0F};
constexpr float RibbonWidth = 320.0F;
// The margin on both sides: the rows run from 44 to 760 - 44 = 716.
constexpr float RowLeft = 44.0F;
constexpr float CaptionWidth = 190.0F;
// The controls start where the caption column ends, at 44 + 190 = 234.
constexpr float ControlLeft = RowLeft + CaptionWidth;
// What is left between the caption column and the right margin: 760 - 234 - 44 = 482. The language
// row, the sliders and the tutorial slots all derive their widths from it.
constexpr float ControlWidth = PanelSize.x - ControlLeft - RowLeft;
constexpr float ButtonSize = 64.0F;
constexpr float SlotSize = 58.0F;
constexpr float SlotSpacing = 5.0F;
constexpr Vector2 BottomButtonSize{196.0F, 68.0F};

constexpr Color Ink{0.38F, 0.23F, 0.10F, 1.0F};
constexpr Color RibbonTint{0.55F, 0.45F, 0.85F, 1.0F};
constexpr Color LanguageTint{0.97F, 0.62F, 0.16F, 1.0F};
constexpr Color NameTint{1.0F, 0.95F, 0.86F, 1.0F};
constexpr Color MusicTint{0.30F, 0.66F, 0.80F, 1.0F};
constexpr Color SoundTint{0.35F, 0.72F, 0.45F, 1.0F};
constexpr Color PrivacyTint{0.31F, 0.56F, 0.84F, 1.0F};
// The colour the button is built with. UIOptions repaints it by the stored setting each time the
// panel is enabled.
constexpr Color HintsTint{0.98F, 0.76F, 0.10F, 1.0F};
// Like HintsTint, a first colour for the accessibility buttons, which UIOptions repaints when the
// panel is enabled.
constexpr Color AccessTint{0.31F, 0.56F, 0.84F, 1.0F};
constexpr Color TrackTint{0.80F, 0.66F, 0.48F, 1.0F};
constexpr Color FillTint{0.97F, 0.62F, 0.16F, 1.0F};
constexpr Color Backdrop{0.07F, 0.04F, 0.02F, 0.6F};
constexpr Color LightShadow{1.0F, 1.0F, 1.0F, 0.7F};

// LoadAllArt fills this by position, so a sprite added or moved here must be added or moved there
// too; a mismatch compiles and shows the wrong pictures.
struct Art {
  Sprite panel, button, close, left, right, music, sound, privacy, quit, track, fill, handle, hint, boxOn, boxOff;
};

Art LoadAllArt(const std::string& folder) {
  return {LoadArt(folder, "ui_panel"),         LoadArt(folder, "ui_button"),        LoadArt(folder, "button_close"),
          LoadArt(folder, "icon_arrow_left"),  LoadArt(folder, "icon_arrow_right"), LoadArt(folder, "icon_music"),
          LoadArt(folder, "icon_sound"),       LoadArt(folder, "icon_privacy"),     LoadArt(folder, "icon_quit"),
          LoadArt(folder, "ui_slider_track"),  LoadArt(folder, "ui_slider_fill"),   LoadArt(folder, "ui_slider_handle"),
          LoadArt(folder, "button_hint"),       LoadArt(folder, "check_box_positive"), LoadArt(folder, "check_box_empty")};
}

// Anchor and pivot are both the parent's top left corner, and y grows upward, so the distance from
// the top is negated: a top of 62 becomes y = -62. The size then extends to the right and down.
void PlaceFromTopLeft(ui::RectTransform& rect, float left, float top, Vector2 size) {
  ui::Place(rect, {0.0F, 1.0F}, {left, -top}, size, {0.0F, 1.0F});
}

// The label is 12 units narrower than its column, 178 of 190, which keeps a gap before the
// controls. Long translations shrink from 28 down to 14. The key goes into parts.labels, from
// which UIOptions::Start translates the text.
ui::Text& AddCaption(GameObject& panel, const std::string& name, float top, float height, UIOptions::Parts& parts,
                     const char* key) {
  ui::Text& caption = AddLabel(panel, name, 28, Ink, ui::TextAnchor::MiddleLeft);
  PlaceFromTopLeft(caption.rectTransform(), RowLeft, top, {CaptionWidth - 12.0F, height});
  caption.SetBold(true);
  FitOnOneLine(caption, 14, 28);
  AddShadow(caption.gameObject(), LightShadow, {0.0F, -1.5F});
  parts.labels.push_back({&caption, key});
  return caption;
}

// The two vertical insets differ by FaceLift in opposite directions, so the icon keeps its height
// and is only shifted onto the button's raised face.
GameObject& AddSquareButton(GameObject& parent, const std::string& name, Color tint, const Art& art,
                            const Sprite& icon, float size) {
  GameObject& button = AddIconButton(parent, name, tint, art.button, icon);
  ui::Stretch(RectOf(*button.FindChild("Icon")), 12.0F, 12.0F + FaceLift, 12.0F, 12.0F - FaceLift);
  RectOf(button).SetSizeDelta({size, size});
  return button;
}

// Three pieces share the 482 units of control width: the previous button from 234 to 298, the name
// plate from 308 to 642, and the next button from 652 to 716. That leaves 10 units on either side
// of the plate.
void AddLanguageRow(GameObject& panel, const Art& art, UIOptions& options, UIOptions::Parts& parts) {
  constexpr float Top = 62.0F;
  AddCaption(panel, "Language Caption", Top, ButtonSize, parts, "[LANGUAGE]");
  GameObject& previous = AddSquareButton(panel, OptionsLayout::PreviousLanguageButtonName, LanguageTint, art, art.left,
                                         ButtonSize);
  PlaceFromTopLeft(RectOf(previous), ControlLeft, Top, {ButtonSize, ButtonSize});
  // Capturing the options by reference holds because the component sits on the canvas root, above
  // every button that calls it. The same goes for the other handlers in this tree.
  previous.GetComponent<ui::Button>()->OnClick.Add([&options] { options.OnPreviousLanguageButton(); });
  GameObject& next =
      AddSquareButton(panel, OptionsLayout::NextLanguageButtonName, LanguageTint, art, art.right, ButtonSize);
  PlaceFromTopLeft(RectOf(next), ControlLeft + ControlWidth - ButtonSize, Top, {ButtonSize, ButtonSize});
  next.GetComponent<ui::Button>()->OnClick.Add([&options] { options.OnNextLanguageButton(); });

  ui::RectTransform& plate = ui::CreateElement(panel, "Language Plate");
  // The plate loses a button and a gap at each end: 482 - 2 * (64 + 10) = 334.
  PlaceFromTopLeft(plate, ControlLeft + ButtonSize + 10.0F, Top + 4.0F,
                   {ControlWidth - 2.0F * (ButtonSize + 10.0F), ButtonSize - 8.0F});
  // Uses the button's picture but is no button, so it takes no raycasts.
  AddSliced(plate.gameObject(), art.button, ButtonBorder, NameTint).SetRaycastTarget(false);
  ui::Text& name = AddLabel(plate.gameObject(), "Current Language", 30, Ink, ui::TextAnchor::MiddleCenter);
  ui::Stretch(name.rectTransform(), 12.0F, 4.0F + FaceLift, 12.0F, 4.0F - FaceLift);
  name.SetBold(true);
  FitOnOneLine(name, 16, 30);
  // Kept apart from parts.labels because it shows the locale's own name for itself, which
  // UIOptions fills in, and not a translated key.
  parts.currentLanguage = &name;
}

// Stands to the right of the volume icon: it starts at 234 + 64 + 14 = 312 and is 482 - 64 - 14 =
// 404 wide, which ends it on the right margin at 716.
ui::Slider& AddSlider(GameObject& panel, const std::string& name, float top, const Art& art) {
  ui::RectTransform& root = ui::CreateElement(panel, name);
  PlaceFromTopLeft(root, ControlLeft + ButtonSize + 14.0F, top, {ControlWidth - ButtonSize - 14.0F, ButtonSize});
  ui_elements::SliderArt look{art.track, art.fill, art.handle, TrackTint, FillTint};
  ui::Slider& slider = ui_elements::AddSlider(root, look, 22.0F, 48.0F);
  // The range matches the volumes, which UIOptions passes between slider and sounds manager
  // without scaling.
  slider.SetMinValue(0.0F);
  slider.SetMaxValue(1.0F);
  return slider;
}

// A caption, the volume's icon on a round tile, and the slider.
ui::Slider& AddVolumeRow(GameObject& panel, const Art& art, const std::string& name, float top, Color tint,
                         const Sprite& icon, const char* key, UIOptions::Parts& parts) {
  AddCaption(panel, name + " Caption", top, ButtonSize, parts, key);
  ui::RectTransform& tile = ui::CreateElement(panel, name + " Icon");
  PlaceFromTopLeft(tile, ControlLeft, top, {ButtonSize, ButtonSize});
  // Looks like the square buttons but only illustrates the row, so it takes no raycasts.
  AddSliced(tile.gameObject(), art.button, ButtonBorder, tint).SetRaycastTarget(false);
  ui::Image& glyph = AddPicture(tile.gameObject(), "Icon", icon);
  ui::Stretch(glyph.rectTransform(), 12.0F, 12.0F + FaceLift, 12.0F, 12.0F - FaceLift);
  AddShadow(glyph.gameObject(), LabelShadow, {0.0F, -2.0F});
  // The name and the suffix make the control's public name: "Music" becomes "MusicSlider".
  return AddSlider(panel, name + OptionsLayout::SliderSuffix, top, art);
}

// Makes empty slots only. UIOptions::CreateTutorialItems later puts one item into each, matching
// slot i with tutorial i.
void AddTutorialRow(GameObject& panel, size_t slots, UIOptions::Parts& parts) {
  constexpr float Top = 280.0F;
  AddCaption(panel, "Tutorials Caption", Top, SlotSize, parts, "[TUTORIALS]");
  ui::RectTransform& row = ui::CreateElement(panel, "Tutorial Slots");
  PlaceFromTopLeft(row, ControlLeft, Top, {ControlWidth, SlotSize});
  auto& layout = row.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
  layout.SetSpacing(SlotSpacing);
  layout.SetChildAlignment(ui::TextAnchor::MiddleLeft);
  // The layout only positions the slots. With control or forced expansion on, it would override
  // the sizes given to them below.
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  // Narrower tiles when many tools have a tutorial, so the row never runs past the panel; the
  // panel is wide enough that nine of them stay a finger wide.
  float count = static_cast<float>(std::max<size_t>(slots, 1));
  // The smaller of a fixed cap, 58 * 0.92 = 53.36, and an equal share of the row. Eight slots
  // would have 55.9 each and stay at the cap, while nine get (482 - 8 * 5) / 9 = 49.1. Counting at
  // least one slot above keeps the division from dividing by zero.
  float width = std::min(SlotSize * 0.92F, (ControlWidth - (count - 1.0F) * SlotSpacing) / count);
  for (size_t i = 0; i < slots; ++i) {
    ui::RectTransform& slot = ui::CreateElement(row.gameObject(), "Slot " + std::to_string(i));
    slot.SetSizeDelta({width, SlotSize});
  }
  // The options count this object's children as slots, so nothing but slots may be added under it.
  parts.tutorialItemsContainer = &row.gameObject();
}

// Builds the button with its icon and label but leaves its place and size to the caller.
GameObject& AddWideButton(GameObject& panel, const std::string& name, Color tint, const Art& art, const Sprite& icon,
                          const char* key, UIOptions::Parts& parts) {
  GameObject& button = AddIconButton(panel, name, tint, art.button, icon);
  // The icon covers 14 to 60 from the left edge, and the label's area begins at 64, so the two
  // never overlap.
  ui::Place(RectOf(*button.FindChild("Icon")), {0.0F, 0.5F}, {14.0F, FaceLift}, {46.0F, 46.0F}, {0.0F, 0.5F});
  ui::Text& label = AddLabel(button, "Label", 28, Color::White(), ui::TextAnchor::MiddleCenter);
  ui::Stretch(label.rectTransform(), 64.0F, 6.0F + FaceLift, 14.0F, 6.0F - FaceLift);
  label.SetBold(true);
  FitOnOneLine(label, 12, 28);
  AddShadow(label.gameObject(), LabelShadow, {0.0F, -2.0F});
  // The label must be the last entry pushed here: AddTextSizeSwitch removes it again with
  // pop_back.
  parts.labels.push_back({&label, key});
  return button;
}

// Privacy and quit have a fixed size and hug the margins, and the hints switch fills the space
// between them. The row ends at 428 + 68 = 496, inside the panel's 520.
void AddBottomButtons(GameObject& panel, const Art& art, UIOptions& options, UIOptions::Parts& parts) {
  constexpr float Top = 428.0F;
  GameObject& privacy =
      AddWideButton(panel, OptionsLayout::PrivacyButtonName, PrivacyTint, art, art.privacy, "[PRIVACY]", parts);
  PlaceFromTopLeft(RectOf(privacy), RowLeft, Top, BottomButtonSize);
  privacy.GetComponent<ui::Button>()->OnClick.Add([&options] { options.OnPrivacyClick(); });
  GameObject& quit = AddWideButton(panel, OptionsLayout::QuitButtonName, StopTint, art, art.quit, "[QUIT]", parts);
  PlaceFromTopLeft(RectOf(quit), PanelSize.x - RowLeft - BottomButtonSize.x, Top, BottomButtonSize);
  quit.GetComponent<ui::Button>()->OnClick.Add([&options] { options.OnQuitClick(); });
  // The switch that offers hints or never does, between the two.
  GameObject& hints = AddWideButton(panel, OptionsLayout::HintsButtonName, HintsTint, art, art.hint, "[HINTS]", parts);
  // Takes a margin, a button and a 12 unit gap from each side: 760 - 2 * (44 + 196 + 12) = 256.
  // The switch so runs from 252 to 508, and quit starts at 520.
  float width = PanelSize.x - 2.0F * (RowLeft + BottomButtonSize.x + 12.0F);
  PlaceFromTopLeft(RectOf(hints), RowLeft + BottomButtonSize.x + 12.0F, Top, {width, BottomButtonSize.y});
  hints.GetComponent<ui::Button>()->OnClick.Add([&options] { options.OnHintsClick(); });
  // The face and the icon are handed over so UIOptions::ShowHintsSwitch can repaint them. The
  // close button's cross doubles as the icon for hints that are off.
  parts.hintsFace = hints.GetComponent<ui::Image>();
  parts.hintsIcon = hints.FindChild("Icon")->GetComponent<ui::Image>();
  parts.hintsOffIcon = art.close;
  parts.hintsOnIcon = art.hint;
}

// The accessibility row runs across the panel in three places: reduced motion, the text size and
// the left-handed layout, each a wide button.
constexpr float AccessTop = 350.0F;
constexpr float AccessSpacing = 12.0F;
// The places are numbered from 0, so PlaceInAccessibilityRow takes 0 to 2. A fourth switch needs
// this raised, which narrows all of them.
constexpr int AccessPlaces = 3;

void PlaceInAccessibilityRow(GameObject& button, int place) {
  // Two margins and two gaps come off the panel before it is split: (760 - 88 - 24) / 3 = 216. The
  // places then start at 44, 272 and 500, and the last ends at 716.
  float width = (PanelSize.x - 2.0F * RowLeft - (AccessPlaces - 1) * AccessSpacing) / AccessPlaces;
  PlaceFromTopLeft(RectOf(button), RowLeft + static_cast<float>(place) * (width + AccessSpacing), AccessTop,
                   {width, ButtonSize});
}

// Two words that may take two lines, so a long translation stays readable in a third of the row.
void WrapLabel(GameObject& button) {
  // Works on buttons from AddWideButton, which makes the "Label" child, and must run after it,
  // since it replaces the one-line fit made there.
  ui::Text& label = *button.FindChild("Label")->GetComponent<ui::Text>();
  label.SetHorizontalOverflow(ui::Text::HorizontalWrapMode::Wrap);
  FitWithin(label, 12, 26);
}

// The left-handed layout's switch, the row's third.
void AddLeftHandedSwitch(GameObject& panel, const Art& art, UIOptions& options, UIOptions::Parts& parts) {
  GameObject& button =
      AddWideButton(panel, OptionsLayout::LeftHandedButtonName, AccessTint, art, art.boxOff, "[LEFT_HANDED]", parts);
  PlaceInAccessibilityRow(button, 2);
  WrapLabel(button);
  button.GetComponent<ui::Button>()->OnClick.Add([&options] { options.OnLeftHandedClick(); });
  // The face takes the state's colour and the icon its box. UIOptions::ShowSwitch needs both and
  // leaves the switch alone if either is null.
  parts.leftHanded = {button.GetComponent<ui::Image>(), button.FindChild("Icon")->GetComponent<ui::Image>()};
}

// Ticked while it is on, so its state reads by shape as well as by colour.
void AddReducedMotionSwitch(GameObject& panel, const Art& art, UIOptions& options, UIOptions::Parts& parts) {
  GameObject& motion = AddWideButton(panel, OptionsLayout::ReducedMotionButtonName, AccessTint, art, art.boxOff,
                                     "[REDUCED_MOTION]", parts);
  PlaceInAccessibilityRow(motion, 0);
  WrapLabel(motion);
  motion.GetComponent<ui::Button>()->OnClick.Add([&options] { options.OnReducedMotionClick(); });
  parts.reducedMotion = {motion.GetComponent<ui::Image>(), motion.FindChild("Icon")->GetComponent<ui::Image>()};
  // These two sprites serve the left-handed switch as well, and this is where they are set.
  parts.switchOnIcon = art.boxOn;
  parts.switchOffIcon = art.boxOff;
}

// Steps through the text sizes; its label names the size on one line (a number and its percent
// sign never part), and "Aa" stands where a box would.
void AddTextSizeSwitch(GameObject& panel, const Art& art, UIOptions& options, UIOptions::Parts& parts) {
  // No icon sprite is passed, yet the "Icon" child is still used below as the place for the glyph.
  GameObject& size =
      AddWideButton(panel, OptionsLayout::TextSizeButtonName, AccessTint, art, nullptr, "[TEXT_SIZE_100]", parts);
  // The label's words change with the size: the options fill it themselves.
  parts.labels.pop_back();
  // The middle place, fixed by its number and not by the order in which the switches are made.
  PlaceInAccessibilityRow(size, 1);
  size.GetComponent<ui::Button>()->OnClick.Add([&options] { options.OnTextSizeClick(); });
  GameObject& icon = *size.FindChild("Icon");
  // Only the picture is switched off. The object stays active, or the glyph placed under it would
  // vanish too.
  icon.GetComponent<ui::Image>()->SetEnabled(false);
  ui::Text& glyph = AddLabel(icon, "Glyph", 26, Color::White(), ui::TextAnchor::MiddleCenter);
  ui::Stretch(glyph.rectTransform());
  glyph.SetText("Aa");
  FitOnOneLine(glyph, 12, 26);
  AddShadow(glyph.gameObject(), LabelShadow, {0.0F, -2.0F});
  // Carries the label where the other switches carry a box, as UIOptions writes the current size
  // into it.
  parts.textSize = {size.GetComponent<ui::Image>(), size.FindChild("Label")->GetComponent<ui::Text>()};
}

void AddAccessibilityRow(GameObject& panel, const Art& art, UIOptions& options, UIOptions::Parts& parts) {
  AddReducedMotionSwitch(panel, art, options, parts);
  AddTextSizeSwitch(panel, art, options, parts);
  AddLeftHandedSwitch(panel, art, options, parts);
}

// The ribbon's text is registered like the captions, so it is translated together with them.
ui::Text& AddTitle(GameObject& panel, const Art& art, UIOptions::Parts& parts) {
  ui::Text& title = AddRibbon(panel, "Title", art.button, RibbonTint, RibbonWidth, 36);
  title.SetBold(true);
  parts.labels.push_back({&title, "[OPTIONS]"});
  return title;
}

}  // namespace

// The folder is fixed when the program is built, through the SANDCAT_GENERATED_DIR macro.
std::string UIOptions::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

// Returns the whole tree, closed and owned by the caller. The rows collect pointers to their
// controls in a local Parts, which reaches the component only once every row is there. The tree
// still has to be injected before it is opened, because the handlers use the services.
std::unique_ptr<GameObject> UIOptions::Build(const std::string& artFolder) {
  Art art = LoadAllArt(artFolder);
  std::unique_ptr<GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  root->SetTag(OverlayTag);
  auto& options = root->AddComponent<UIOptions>();
  // Must come before the tutorial row is built, which makes as many slots as there are tutorials.
  options.SetTutorials(DefaultTutorials());
  Parts parts;

  // Made before the content so that it lies beneath it. It fills the canvas, and a tap that misses
  // the panel lands here and closes the options.
  ui::RectTransform& backdrop = ui::CreateElement(*root, "Backdrop");
  ui::Stretch(backdrop);
  backdrop.gameObject().AddComponent<ui::Image>().SetColor(Backdrop);
  auto& dismiss = backdrop.gameObject().AddComponent<ui::Button>();
  // Without this the whole dimmed screen would react visibly to a press as a button does.
  dismiss.SetTransition(ui::Selectable::Transition::None);
  dismiss.OnClick.Add([&options] { options.OnCloseClick(); });

  ui::RectTransform& content = ui::CreateElement(*root, "Content");
  // Moved down by half the ribbon's overhang, so the panel and the ribbon above it are centred as
  // one shape.
  ui::Place(content, {0.5F, 0.5F}, {0.0F, -RibbonOverhang * 0.5F}, PanelSize);
  // The panel catches taps too, so a tap between its controls does not close it.
  AddSliced(content.gameObject(), art.panel, PanelBorder, Color::White());
  parts.content = &content.gameObject();
  GameObject& panel = content.gameObject();
  AddTitle(panel, art, parts);
  AddLanguageRow(panel, art, options, parts);
  // The rows leave small gaps: language ends at 62 + 64 = 126, music runs from 136 to 200, sound
  // from 208 to 272, and the tutorials begin at 280.
  parts.musicSlider = &AddVolumeRow(panel, art, OptionsLayout::MusicName, 136.0F, MusicTint, art.music, "[MUSIC]", parts);
  parts.soundSlider = &AddVolumeRow(panel, art, OptionsLayout::SoundName, 208.0F, SoundTint, art.sound, "[SOUNDS]", parts);
  // Connected after the sliders' range was set, so building them cannot write a volume.
  parts.musicSlider->OnValueChanged.Add([&options](float v) { options.OnMusicSlider(v); });
  parts.soundSlider->OnValueChanged.Add([&options](float v) { options.OnSoundSlider(v); });
  AddTutorialRow(panel, options.Tutorials().size(), parts);
  AddAccessibilityRow(panel, art, options, parts);
  AddBottomButtons(panel, art, options, parts);
  AddCloseButton(panel, OptionsLayout::CloseButtonName, art.button, art.close, [&options] { options.OnCloseClick(); });

  // Handed over before the first activation, since UIOptions reads the parts in OnEnable and
  // Start.
  options.SetParts(parts);
  // Starts closed; UIOptions::Open activates it.
  root->SetActive(false);
  return root;
}

}  // namespace game
