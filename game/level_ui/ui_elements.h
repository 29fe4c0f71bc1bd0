// Small makers of interface elements shared by the builders of the level's interface and of its
// popups, so every screen draws its art, labels and shadows the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace game::ui_elements {

using Sprite = std::shared_ptr<engine::Sprite>;

// Interface art is drawn at twice the canvas resolution, so it stays sharp on large phones.
constexpr float ArtPixelsPerUnit = 2.0F;
// ui_button's rounded corners, in art pixels.
constexpr float ButtonBorder = 48.0F;
// The face of ui_button sits above its lip, so what is drawn on it sits a little higher.
constexpr float FaceLift = 3.0F;

// The palette the screens share: green goes ahead, red stops or cancels, and labels on coloured
// faces get a soft brown shadow.
constexpr engine::Color StartTint{0.33F, 0.72F, 0.25F, 1.0F};
constexpr engine::Color StopTint{0.90F, 0.32F, 0.24F, 1.0F};
// Home is teal and undo orange wherever they stand; toolbox-like bars share their tiles' cream and
// the gold of a selected tile.
constexpr engine::Color HomeTint{0.18F, 0.66F, 0.70F, 1.0F};
constexpr engine::Color UndoTint{1.0F, 0.60F, 0.14F, 1.0F};
constexpr engine::Color TileTint{1.0F, 0.96F, 0.87F, 1.0F};
constexpr engine::Color SelectionTint{1.0F, 0.78F, 0.12F, 1.0F};
constexpr engine::Color LabelShadow{0.25F, 0.12F, 0.02F, 0.6F};

// "<folder>/<name>.png"; a missing picture is logged with its file and gives null, so its
// element shows its colour alone.
Sprite LoadArt(const std::string& folder, const std::string& name);
// The object's RectTransform; every element has one.
engine::ui::RectTransform& RectOf(engine::GameObject& object);
// A tinted picture sliced `border` art pixels in from every edge.
engine::ui::Image& AddSliced(engine::GameObject& object, const Sprite& sprite, float border, engine::Color tint);
// A child picture that keeps its proportions and lets touches through.
engine::ui::Image& AddPicture(engine::GameObject& parent, const std::string& name, const Sprite& sprite);
// A child label that lets touches through.
engine::ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, int size, engine::Color color,
                           engine::ui::TextAnchor alignment);
void AddShadow(engine::GameObject& object, engine::Color color, engine::Vector2 distance);

// A label whose text shrinks down to minSize when it would not fit.
void FitWithin(engine::ui::Text& label, int minSize, int maxSize);
// A word or two that must not break: a long translation gets smaller instead.
void FitOnOneLine(engine::ui::Text& label, int minSize, int maxSize);
// Places an element by its top centre, measured down from the top edge of its parent.
void PlaceFromTop(engine::ui::RectTransform& rect, float x, float top, engine::Vector2 size);
// The popups' panel: ui_panel sliced this far in (art pixels), and the ribbon with the popup's
// title that overhangs its top edge by half its height.
constexpr float PanelBorder = 64.0F;
constexpr float RibbonHeight = 68.0F;
constexpr float RibbonOverhang = RibbonHeight * 0.5F;
// The ribbon, `width` across and centred on the panel's top edge, with a white one-line title
// that shrinks to fit a long translation.
engine::ui::Text& AddRibbon(engine::GameObject& panel, const std::string& titleName, const Sprite& face,
                            engine::Color tint, float width, int fontSize);
// The pictures and tints of a slider.
struct SliderArt {
  Sprite track, fill, handle;
  engine::Color trackTint, fillTint;
};
// A slider on `root`: a transparent catcher over the whole element (a touch a little off the
// groove still counts), a groove `trackHeight` high across its middle, the fill and a knob
// `knobWidth` wide. The caller sets the value range.
engine::ui::Slider& AddSlider(engine::ui::RectTransform& root, const SliderArt& art, float trackHeight,
                              float knobWidth);
// A tinted button face with a white icon over it (sized by the caller), and a shadow under the icon.
engine::GameObject& AddIconButton(engine::GameObject& parent, const std::string& name, engine::Color tint,
                                  const Sprite& face, const Sprite& icon);
// The red close button in a panel's top-right corner, CloseButtonSize across.
constexpr float CloseButtonSize = 68.0F;
engine::GameObject& AddCloseButton(engine::GameObject& panel, const std::string& name, const Sprite& face,
                                   const Sprite& icon, std::function<void()> onClick);

}  // namespace game::ui_elements
