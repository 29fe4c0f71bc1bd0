/*
 * Builds the map's canvas from code: a full-screen scroll view, a bar of round buttons and a
 * hidden message panel. Build makes them in that order under one canvas and fills the returned
 * struct with plain pointers to the objects, which the object tree owns. Presses on the bar run
 * through lambdas that play the click sound and then call the controller or the bar's own
 * UILevelSelectButtons. Those lambdas hold references, so both components must live as long as the
 * buttons can be pressed.
 */
#include "game/level_select/level_select_interface.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level_select/level_select_builder.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/ui_level_select_buttons.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Interface art is drawn at twice the canvas resolution.
constexpr float ArtPixelsPerUnit = 2.0F;
constexpr float PanelBorder = 48.0F;
// The bar's buttons share one face sprite, so these tints are what sets their faces apart.
constexpr Color HomeTint{0.18F, 0.66F, 0.70F, 1.0F};
constexpr Color StoryTint{0.93F, 0.52F, 0.22F, 1.0F};
constexpr Color OptionsTint{0.55F, 0.45F, 0.85F, 1.0F};
constexpr Color SandboxTint{0.33F, 0.72F, 0.25F, 1.0F};
constexpr Color PanelTint{1.0F, 0.96F, 0.87F, 0.96F};
constexpr Color MessageInk{0.42F, 0.2F, 0.07F, 1.0F};

std::shared_ptr<engine::Sprite> Art(const std::string& folder, const std::string& name) {
  return engine::Sprite::TryLoad(folder + "/" + name + ".png", ArtPixelsPerUnit);
}

// A round tinted badge with a white glyph that clicks; `corner` and `centre` place it from a
// screen corner.
GameObject& AddRoundButton(GameObject& bar, const std::string& name, const std::string& folder, const char* glyph,
                           Color tint, Vector2 corner, Vector2 centre, const LevelSelectController& sounds,
                           std::function<void()> onClick) {
  ui::RectTransform& rect = ui::CreateElement(bar, name);
  // The position is the button's centre measured from the given screen corner, with y up, so a
  // button hung from a top corner needs a negative y.
  ui::Place(rect, corner, centre, {LevelSelectInterface::ButtonSize, LevelSelectInterface::ButtonSize});
  auto& face = rect.gameObject().AddComponent<ui::Image>();
  face.SetSprite(Art(folder, "map_bar_button"));
  face.SetColor(tint);
  // The sound comes before the action, so the click is asked for before the action can change
  // screens. The controller is captured by reference and the action is moved into the handler,
  // which outlives this call.
  rect.gameObject().AddComponent<ui::Button>().OnClick.Add([&sounds, onClick = std::move(onClick)] {
    sounds.PlayButtonSound();
    onClick();
  });
  ui::RectTransform& icon = ui::CreateElement(rect.gameObject(), "Icon");
  // The inset is 76 * 0.24 = 18.24 units, which leaves a glyph box of about 39.5 units.
  float inset = LevelSelectInterface::ButtonSize * 0.24F;
  // The second and fourth insets are 21.24 and 15.24; they still add up to twice 18.24, so the
  // glyph shifts by 3 units without changing size.
  ui::Stretch(icon, inset, inset + 3.0F, inset, inset - 3.0F);
  auto& image = icon.gameObject().AddComponent<ui::Image>();
  image.SetSprite(Art(folder, glyph));
  image.SetPreserveAspect(true);
  // The glyph lies over the face, so it must not take the press itself; the face image is the
  // button's target.
  image.SetRaycastTarget(false);
  auto& shadow = icon.gameObject().AddComponent<ui::Shadow>();
  shadow.SetEffectColor({0.2F, 0.1F, 0.02F, 0.45F});
  shadow.SetEffectDistance({0.0F, -2.0F});
  return rect.gameObject();
}

void BuildBar(GameObject& canvas, const std::string& folder, LevelSelectController& controller,
              LevelSelectInterface& result) {
  ui::RectTransform& bar = ui::CreateElement(canvas, "Bar");
  ui::Stretch(bar);
  auto& buttons = bar.gameObject().AddComponent<UILevelSelectButtons>();
  // With a margin of 14 and a half size of 38, the outer buttons have their centres 14 + 38 = 52
  // units in from both screen edges.
  float m = LevelSelectInterface::Margin;
  float half = LevelSelectInterface::ButtonSize * 0.5F;
  AddRoundButton(bar.gameObject(), "Home Button", folder, "button_home", HomeTint, {0.0F, 1.0F},
                 {m + half, -(m + half)}, controller, [&buttons] { buttons.OnHomeButton(); });
  AddRoundButton(bar.gameObject(), "Options Button", folder, "button_options", OptionsTint, {1.0F, 1.0F},
                 {-(m + half), -(m + half)}, controller, [&controller] { controller.OnOptionsClick(); });
  // Second from the corner: 2 * 14 + 3 * 38 = 142 units in, 90 from its neighbour's centre, which
  // leaves one margin of 14 between two buttons 76 wide.
  AddRoundButton(bar.gameObject(), "Story Button", folder, "button_story", StoryTint, {1.0F, 1.0F},
                 {-(2.0F * m + 3.0F * half), -(m + half)}, controller,
                 [&controller] { controller.OnStoryButtonClick(); });
  // Beside home rather than with options and story: the options panel's close button sits in the
  // top-right corner.
  AddRoundButton(bar.gameObject(), "Sandbox Button", folder, "button_spade", SandboxTint, {0.0F, 1.0F},
                 {2.0F * m + 3.0F * half, -(m + half)}, controller,
                 [&controller] { controller.OnSandboxButtonClick(); });
  result.bar = &bar.gameObject();
}

void BuildMessage(GameObject& canvas, const std::string& folder, LevelSelectInterface& result) {
  ui::RectTransform& panel = ui::CreateElement(canvas, LevelSelectBuilder::MessageName);
  ui::Place(panel, {0.5F, 0.5F}, {0.0F, -20.0F}, {820.0F, 260.0F});
  auto& face = panel.gameObject().AddComponent<ui::Image>();
  face.SetSprite(Art(folder, "ui_panel"));
  // Slicing keeps the corners of the art unstretched while the middle fills the 820 by 260 panel.
  face.SetType(ui::Image::Type::Sliced);
  face.SetBorder({PanelBorder, PanelBorder, PanelBorder, PanelBorder});
  face.SetPixelsPerUnit(ArtPixelsPerUnit);
  face.SetColor(PanelTint);
  ui::RectTransform& label = ui::CreateElement(panel.gameObject(), "Text");
  ui::Stretch(label, 36.0F, 28.0F, 36.0F, 28.0F);
  auto& text = label.gameObject().AddComponent<ui::Text>();
  text.SetFontSize(26);
  text.SetColor(MessageInk);
  text.SetAlignment(ui::TextAnchor::MiddleCenter);
  text.SetHorizontalOverflow(ui::Text::HorizontalWrapMode::Wrap);
  // Long messages wrap first and then shrink, from size 26 down to 14 at the least, to stay inside
  // the panel.
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextSizes(14, 26);
  text.SetRaycastTarget(false);
  // The panel starts hidden and stays so until ShowMessage turns it on.
  panel.gameObject().SetActive(false);
  result.message = &panel.gameObject();
  result.messageText = &text;
}

}  // namespace

// The scroll view is created first, so that the bar and the message panel stand in front of it.
// The returned pointers stay valid only while the canvas under root exists.
LevelSelectInterface LevelSelectInterface::Build(GameObject& root, const std::string& artFolder,
                                                 LevelSelectController& controller) {
  LevelSelectInterface result;
  GameObject& canvas = root.AddChild(ui::NewCanvas(LevelSelectBuilder::CanvasName, LevelSelectBuilder::SortingOrder));
  ui::RectTransform& viewport = ui::CreateElement(canvas, "Scroll View");
  ui::Stretch(viewport);
  // Invisible, but it catches the fingers that drag the map.
  viewport.gameObject().AddComponent<ui::Image>().SetColor(Color::Clear());
  result.content = &ui::CreateElement(viewport.gameObject(), "Content");
  // Anchored and pivoted at the middle of the left edge, so a change of width extends the content
  // to the right and leaves the map's start in place.
  ui::Place(*result.content, {0.0F, 0.5F}, {0.0F, 0.0F}, {1280.0F, 592.0F}, {0.0F, 0.5F});
  result.scrollRect = &viewport.gameObject().AddComponent<ui::ScrollRect>();
  result.scrollRect->SetContent(result.content);
  BuildBar(canvas, artFolder, controller, result);
  BuildMessage(canvas, artFolder, result);
  return result;
}

// Needs a struct filled by Build, since both pointers are null before that. It is const because
// only the objects pointed to change.
void LevelSelectInterface::ShowMessage(const std::string& text) const {
  messageText->SetText(text);
  message->SetActive(true);
}

}  // namespace game
