/*
 * Builds a canvas with one column of sample widgets per locale, then keeps each column's slider,
 * value label and undo button in step. Build selects a column's locale while AddColumn reads its
 * strings, puts the old selection back, hands the canvas to the scene and lastly calls Wire. From
 * then on a slider change goes through OnSliderChanged, which records the value it replaced, and
 * Undo feeds recorded values back through the same path with _undoing set. Columns hold plain
 * pointers to widgets that the canvas owns, so they are of use only while it lives.
 */
#include "game/shell/ui_gallery.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/ui_elements.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color Ink{0.36F, 0.22F, 0.11F, 1.0F};
constexpr Color Heading{0.80F, 0.38F, 0.05F, 1.0F};
constexpr Color Divider{0.85F, 0.62F, 0.38F, 0.55F};
constexpr Color UndoTint{0.33F, 0.72F, 0.25F, 1.0F};
constexpr Color BounceTint{1.0F, 0.55F, 0.12F, 1.0F};
constexpr Color TitleTint{0.96F, 0.42F, 0.16F, 1.0F};
constexpr Color TrackTint{0.93F, 0.78F, 0.58F, 1.0F};
constexpr Color FillTint{1.0F, 0.64F, 0.16F, 1.0F};
constexpr Color LabelShadow{0.25F, 0.12F, 0.02F, 0.45F};

// The art is drawn at twice the canvas resolution, so it stays sharp on large phones.
constexpr float ArtPixelsPerUnit = 2.0F;
constexpr float ColumnWidth = 470.0F;
constexpr float ColumnSpacing = 36.0F;
constexpr float PanelPadding = 44.0F;
constexpr float PanelHeight = 500.0F;
constexpr float ButtonHeight = 76.0F;

struct Art {
  std::shared_ptr<engine::Sprite> background, panel, button, track, fill, handle;
};

// The catch covers one picture at a time, so a file that fails to load leaves only its own Art
// member null and the others still load.
std::shared_ptr<engine::Sprite> LoadArt(const std::string& name) {
  std::string path = std::string(SANDCAT_GENERATED_DIR) + "/art/" + name + ".png";
  try {
    return engine::Sprite::Load(path, 100.0F);
  } catch (const std::exception& ex) {
    // Without its picture an element still shows its colour; the screen goes on.
    engine::Log::Error("{}", ex.what());
    return nullptr;
  }
}

Art LoadAllArt() {
  return {LoadArt("title_background"), LoadArt("ui_panel"),       LoadArt("ui_button"),
          LoadArt("ui_slider_track"),  LoadArt("ui_slider_fill"), LoadArt("ui_slider_handle")};
}

// Picture sliced `border` art pixels in from every edge.
ui::Image& AddSliced(ui::RectTransform& rect, const std::shared_ptr<engine::Sprite>& sprite, float border,
                     Color color) {
  auto& image = rect.gameObject().AddComponent<ui::Image>();
  image.SetSprite(sprite);
  image.SetType(ui::Image::Type::Sliced);
  // The border counts art pixels, not canvas units: at two art pixels per unit, the buttons' 48
  // covers 24 units on screen and the panel's 64 covers 32.
  image.SetBorder({border, border, border, border});
  image.SetPixelsPerUnit(ArtPixelsPerUnit);
  image.SetColor(color);
  return image;
}

ui::Text& AddText(GameObject& parent, const std::string& name, const std::string& text, int size, Color color,
                  ui::TextAnchor alignment = ui::TextAnchor::MiddleLeft) {
  ui::RectTransform& rect = ui::CreateElement(parent, name);
  auto& label = rect.gameObject().AddComponent<ui::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  // Labels lie on top of buttons here; as raycast targets they would catch the tap meant for the
  // button below.
  label.SetRaycastTarget(false);
  return label;
}

// Callers pass -1 for a size they have no wish about and leave it to the layout group. It adds a
// LayoutElement rather than changing one, so call it once per object.
void SetPreferred(GameObject& object, float width, float height, float flexibleWidth = -1.0F) {
  auto& element = object.AddComponent<ui::LayoutElement>();
  element.SetPreferredWidth(width);
  element.SetPreferredHeight(height);
  element.SetFlexibleWidth(flexibleWidth);
}

ui::Button& AddButton(GameObject& parent, const std::string& label, Color tint, const Art& art) {
  ui::RectTransform& rect = ui::CreateElement(parent, "Button " + label);
  AddSliced(rect, art.button, 48.0F, tint);
  auto& button = rect.gameObject().AddComponent<ui::Button>();
  ui::Text& text = AddText(rect.gameObject(), "Label", label, 28, Color::White(), ui::TextAnchor::MiddleCenter);
  // The face sits above the button's lip, so the label does too.
  ui::Stretch(text.rectTransform(), 12.0F, 12.0F, 12.0F, 6.0F);
  // Translations differ in length, so 28 is only the largest size; a long word may shrink as far
  // as 16 to fit its button.
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextSizes(16, 28);
  auto& shadow = text.gameObject().AddComponent<ui::Shadow>();
  shadow.SetEffectColor(LabelShadow);
  shadow.SetEffectDistance({0.0F, -2.0F});
  return button;
}

// Only the look and the range are set here. The value and the change handler come later, in Wire,
// once the column's other widgets exist.
ui::Slider& AddSlider(GameObject& parent, const Art& art) {
  ui::RectTransform& root = ui::CreateElement(parent, "Slider");
  ui_elements::SliderArt look{art.track, art.fill, art.handle, TrackTint, FillTint};
  ui::Slider& slider = ui_elements::AddSlider(root, look, 20.0F, 44.0F);
  slider.SetMinValue(0.0F);
  slider.SetMaxValue(10.0F);
  // Whole steps from 0 to 10 mean that the undo history holds values the label can show exactly.
  slider.SetWholeNumbers(true);
  return slider;
}

// A row of a column, its children side by side filling its height; with `even` they share the
// width equally, otherwise they take their preferred widths.
GameObject& AddRow(GameObject& column, const std::string& name, float height, float spacing, bool even) {
  ui::RectTransform& row = ui::CreateElement(column, name);
  SetPreferred(row.gameObject(), -1.0F, height);
  auto& layout = row.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  layout.SetChildForceExpandWidth(even);
  layout.SetSpacing(spacing);
  return row.gameObject();
}

// Reads its strings in whatever locale is selected at the time, so the caller must select the
// column's locale first; the locale argument supplies only the name and code. Fills in the
// column's widget pointers, which Wire needs.
GameObject& AddColumn(GameObject& columns, const engine::Locale& locale, const engine::Localization& strings,
                      const Art& art, UIGallery::Column& column) {
  auto text = [&](const char* key) { return strings.GetString("Main", key); };
  ui::RectTransform& rect = ui::CreateElement(columns, "Column " + locale.Code);
  SetPreferred(rect.gameObject(), ColumnWidth, -1.0F, 1.0F);
  auto& layout = rect.gameObject().AddComponent<ui::VerticalLayoutGroup>();
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  // Expanding would share spare height among the rows and undo the fixed heights set below.
  layout.SetChildForceExpandHeight(false);
  layout.SetSpacing(12.0F);
  GameObject& o = rect.gameObject();

  // Fixed row heights line the languages up row by row, whatever their fonts' line heights.
  auto row = [&](ui::Text& label, float height) { SetPreferred(label.gameObject(), -1.0F, height); };
  row(AddText(o, "Language", locale.NativeName, 38, Heading, ui::TextAnchor::MiddleCenter), 50.0F);
  row(AddText(o, "Completed", text("LEVEL_COMPLETED") + "!", 30, Ink), 42.0F);
  row(AddText(o, "Tasks", text("TASKS_COMPLETED") + " 2/3", 28, Ink), 40.0F);
  row(AddText(o, "Challenge", text("BEAT_LIMITED_TOOLS"), 26, Ink), 72.0F);

  GameObject& sliderRow = AddRow(o, "Slider Row", 52.0F, 18.0F, false);
  // Kept as text because the label is rewritten at each slider change, long after Build has put
  // another locale back.
  column.sliderWord = text(UIGallery::SliderKey);
  // Left empty: the first slider change, made in Wire, writes the word and value.
  column.valueLabel = &AddText(sliderRow, "Value", "", 28, Ink);
  // A fixed width keeps the slider from changing size as the text goes from one digit to two; the
  // slider, with flexible width 1, takes the rest of the row.
  SetPreferred(column.valueLabel->gameObject(), 160.0F, -1.0F);
  column.slider = &AddSlider(sliderRow, art);
  SetPreferred(column.slider->gameObject(), -1.0F, -1.0F, 1.0F);

  GameObject& buttonRow = AddRow(o, "Button Row", ButtonHeight, 20.0F, true);
  column.undoButton = &AddButton(buttonRow, text("UNDO"), UndoTint, art);
  column.bounceButton = &AddButton(buttonRow, text("TUTORIAL"), BounceTint, art);
  column.localeCode = locale.Code;
  return o;
}

// The panel, its title tab, and the row the columns go in.
GameObject& AddPanel(GameObject& canvas, size_t columnCount, const Art& art) {
  auto n = static_cast<float>(columnCount);
  // Between two columns lie a spacing, a divider 4 wide and another spacing: 36 + 4 + 36 = 76. Two
  // columns give 88 + 940 + 76 = 1104, three give 88 + 1410 + 152 = 1650. The count must be at
  // least 1, or the gap term turns negative.
  float width = 2.0F * PanelPadding + n * ColumnWidth + (n - 1.0F) * (2.0F * ColumnSpacing + 4.0F);
  ui::RectTransform& panel = ui::CreateElement(canvas, "Panel");
  ui::Place(panel, {0.5F, 0.5F}, {0.0F, -18.0F}, {width, PanelHeight});
  AddSliced(panel, art.panel, 64.0F, Color::White());

  ui::RectTransform& tab = ui::CreateElement(panel.gameObject(), "Title");
  ui::Place(tab, {0.5F, 1.0F}, {0.0F, 0.0F}, {300.0F, 70.0F});
  // The button art is only decoration here, so the tab takes no taps.
  AddSliced(tab, art.button, 48.0F, TitleTint).SetRaycastTarget(false);
  ui::Text& title = AddText(tab.gameObject(), "Label", "Sandcat", 40, Color::White(), ui::TextAnchor::MiddleCenter);
  ui::Stretch(title.rectTransform(), 0.0F, 8.0F, 0.0F, 0.0F);
  auto& shadow = title.gameObject().AddComponent<ui::Shadow>();
  shadow.SetEffectColor(LabelShadow);
  shadow.SetEffectDistance({0.0F, -3.0F});

  ui::RectTransform& row = ui::CreateElement(panel.gameObject(), "Columns");
  // The side insets are the two PanelPadding widths counted into the panel's width, which leaves
  // the row exactly the room its columns, spacings and dividers need.
  ui::Stretch(row, PanelPadding, 40.0F, PanelPadding, 58.0F);
  auto& layout = row.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  layout.SetChildForceExpandWidth(false);
  layout.SetSpacing(ColumnSpacing);
  return row.gameObject();
}

// The divider is a child of the same layout row as the columns, so it gets spacing on both sides.
// Its width of 4 is also written into AddPanel's width sum; change both together.
void AddDivider(GameObject& columns) {
  ui::RectTransform& rect = ui::CreateElement(columns, "Divider");
  rect.gameObject().AddComponent<ui::Image>().SetColor(Divider);
  SetPreferred(rect.gameObject(), 4.0F, -1.0F);
}

// Keeps the order of the codes and does not drop repeats: a code given twice yields two columns.
// The pointers refer to locales held by the localization, not to copies.
std::vector<const engine::Locale*> KnownLocales(const engine::Localization& localization,
                                                const std::vector<std::string>& codes) {
  std::vector<const engine::Locale*> locales;
  for (const std::string& code : codes) {
    if (const engine::Locale* locale = localization.FindLocale(code))
      locales.push_back(locale);
    else
      engine::Log::Error("The gallery has no locale \"{}\"; it is left out", code);
  }
  // Keeps the list from being empty, which AddPanel's width sum relies on.
  if (locales.empty()) locales.push_back(localization.FindLocale(engine::Localization::FallbackLocaleCode));
  return locales;
}

}  // namespace

UIGallery& UIGallery::Build(engine::Scene& scene, engine::Localization& localization,
                            const std::vector<std::string>& localeCodes) {
  std::vector<const engine::Locale*> locales = KnownLocales(localization, localeCodes);
  // A copy of the code, since the loop below changes the selection before this is used to restore
  // it.
  std::string previous = localization.SelectedLocale().Code;
  std::unique_ptr<GameObject> root = ui::NewCanvas(ObjectName);
  auto& gallery = root->AddComponent<UIGallery>();
  Art art = LoadAllArt();

  ui::RectTransform& background = ui::CreateElement(*root, "Background");
  ui::Stretch(background);
  background.gameObject().AddComponent<ui::Image>().SetSprite(art.background);
  GameObject& columns = AddPanel(*root, locales.size(), art);
  // Sized once, before the loop, because AddColumn fills the elements in place and the handlers
  // later look them up by index.
  gallery._columns.resize(locales.size());
  gallery._shown.resize(locales.size());
  for (size_t i = 0; i < locales.size(); ++i) {
    if (i > 0) AddDivider(columns);
    // Must come before AddColumn, which would otherwise read the strings of the column before.
    localization.SetSelectedLocale(locales[i]->Code);
    AddColumn(columns, *locales[i], localization, art, gallery._columns[i]);
  }
  localization.SetSelectedLocale(previous);

  // Only ownership moves to the scene; the object stays where it is, so the gallery reference
  // remains good for wiring and for the caller.
  scene.Add(std::move(root));
  for (size_t i = 0; i < gallery._columns.size(); ++i) gallery.Wire(i);
  return gallery;
}

// Needs a column that AddColumn has filled. The handlers capture the index, not the Column, and
// look the column up afresh when they run.
void UIGallery::Wire(size_t index) {
  Column& column = _columns[index];
  column.slider->OnValueChanged.Add([this, index](float value) { OnSliderChanged(index, value); });
  column.undoButton->OnClick.Add([this, index] { Undo(index); });
  column.bounceButton->OnClick.Add([this, index] { Bounce(index); });
  // Start with one step to undo, so both buttons are live on the first screen.
  column.slider->SetValueWithoutNotify(4.0F);
  // Seeds the value that the next change will record. SetValue(6) then reaches OnSliderChanged,
  // which pushes 4 to the history, stores 6 as shown, writes the label and enables undo.
  _shown[index] = column.slider->Value();
  column.slider->SetValue(6.0F);
}

// The event brings only the new value, so the old one comes from _shown. Moving from 6 to 9 with
// history {4} gives history {4, 6} and shown 9.
void UIGallery::OnSliderChanged(size_t index, float value) {
  Column& column = _columns[index];
  // Has to run before _shown is overwritten, or the new value would be recorded instead of the old
  // one. Each reported change is a step of its own: a drag that reports 7 and then 8 from 6 takes
  // two undos.
  if (!_undoing) column.history.push_back(_shown[index]);
  _shown[index] = value;
  column.valueLabel->SetText(fmt::format("{}: {}", column.sliderWord, engine::math::RoundToInt(value)));
  RefreshUndo(column);
}

// Takes the latest value off the history and gives it to the slider. With history {4, 6} and the
// slider at 9, the slider goes to 6 and {4} is left; there is no redo.
void UIGallery::Undo(size_t index) {
  Column& column = _columns[index];
  if (column.history.empty()) return;
  float earlier = column.history.back();
  column.history.pop_back();
  // SetValue reports back to OnSliderChanged during the call. The flag lets that update the label
  // and _shown but not record the value being left; without it, undo would put back an entry for
  // each one it takes and swing between two values.
  _undoing = true;
  column.slider->SetValue(earlier);
  _undoing = false;
  RefreshUndo(column);
}

void UIGallery::Bounce(size_t index) {
  engine::ui::RectTransform* handle = _columns[index].slider->HandleRect();
  if (handle == nullptr) return;
  engine::Transform& t = handle->transform();
  // A second tap may come in the middle of a bounce. Without the kill and the reset, the new tween
  // would start from, and return to, a partly enlarged knob and leave it too big.
  scene().tweens().Kill(&t);
  t.SetLocalScale({1.0F, 1.0F});
  // Two yoyo loops are one trip out and one back: 0.12 seconds up to 1.35 and 0.12 down to 1, so
  // the knob ends at its normal size.
  scene().tweens().Scale(t, 1.35F, 0.12F).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::OutQuad);
}

// Call after any change to a column's history; the button's state is worked out from the history
// alone.
void UIGallery::RefreshUndo(Column& column) {
  bool canUndo = !column.history.empty();
  column.undoButton->SetInteractable(canUndo);
  // Greyed out rather than only dimmed, so it reads as "nothing to undo".
  if (auto* image = column.undoButton->gameObject().GetComponent<engine::ui::Image>())
    image->SetGrayscaleAmount(canUndo ? 0.0F : 1.0F);
}

}  // namespace game
