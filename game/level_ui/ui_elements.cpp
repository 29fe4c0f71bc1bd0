/*
 * Builds interface elements in layers: a child rectangle is created, given its component and then
 * placed. AddSliced makes the stretchable faces, AddPicture and AddLabel make content that ignores
 * touches, and the ribbon, slider and buttons are put together from these. Places and sizes are in
 * canvas units with y growing upwards, while sliced borders are in art pixels.
 */
#include "game/level_ui/ui_elements.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace game::ui_elements {

Sprite LoadArt(const std::string& folder, const std::string& name) {
  return engine::Sprite::TryLoad(folder + "/" + name + ".png", ArtPixelsPerUnit);
}

// Throws std::logic_error, naming the object, when it has no RectTransform, so callers can use the
// reference without a check.
engine::ui::RectTransform& RectOf(engine::GameObject& object) {
  auto* rect = object.GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr) throw std::logic_error(object.Name() + " is not an interface element");
  return *rect;
}

// The border is measured in the picture's own pixels: at two art pixels per unit, 48 of them cover
// 24 canvas units. Callers that use it as decoration turn its raycasts off themselves.
engine::ui::Image& AddSliced(engine::GameObject& object, const Sprite& sprite, float border, engine::Color tint) {
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(sprite);
  image.SetType(engine::ui::Image::Type::Sliced);
  image.SetBorder({border, border, border, border});
  image.SetPixelsPerUnit(ArtPixelsPerUnit);
  image.SetColor(tint);
  return image;
}

engine::ui::Image& AddPicture(engine::GameObject& parent, const std::string& name, const Sprite& sprite) {
  engine::ui::RectTransform& rect = engine::ui::CreateElement(parent, name);
  auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
  image.SetSprite(sprite);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

engine::ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, int size, engine::Color color,
                           engine::ui::TextAnchor alignment) {
  engine::ui::RectTransform& rect = engine::ui::CreateElement(parent, name);
  auto& label = rect.gameObject().AddComponent<engine::ui::Text>();
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetRaycastTarget(false);
  return label;
}

void AddShadow(engine::GameObject& object, engine::Color color, engine::Vector2 distance) {
  auto& shadow = object.AddComponent<engine::ui::Shadow>();
  shadow.SetEffectColor(color);
  shadow.SetEffectDistance(distance);
}

void FitWithin(engine::ui::Text& label, int minSize, int maxSize) {
  label.SetResizeTextForBestFit(true);
  label.SetResizeTextSizes(minSize, maxSize);
}

void FitOnOneLine(engine::ui::Text& label, int minSize, int maxSize) {
  FitWithin(label, minSize, maxSize);
  label.SetHorizontalOverflow(engine::ui::Text::HorizontalWrapMode::Overflow);
}

void PlaceFromTop(engine::ui::RectTransform& rect, float x, float top, engine::Vector2 size) {
  // Anchor and pivot are both the top centre, and y grows upwards, hence the minus: a top of 40
  // puts the upper edge 40 below the parent's.
  engine::ui::Place(rect, {0.5F, 1.0F}, {x, -top}, size, {0.5F, 1.0F});
}

engine::ui::Slider& AddSlider(engine::ui::RectTransform& root, const SliderArt& art, float trackHeight,
                              float knobWidth) {
  namespace ui = engine::ui;
  auto& slider = root.gameObject().AddComponent<ui::Slider>();
  root.gameObject().AddComponent<ui::Image>().SetColor(engine::Color::Clear());
  ui::RectTransform& track = ui::CreateElement(root.gameObject(), "Track");
  ui::Place(track, {0.5F, 0.5F}, {0, 0}, {0, trackHeight});
  // Spreads the groove over the root's whole width; the width of 0 given above then means no
  // difference from the root.
  track.SetAnchors({0.0F, 0.5F}, {1.0F, 0.5F});
  AddSliced(track.gameObject(), art.track, 20.0F, art.trackTint).SetRaycastTarget(false);
  // The fill runs a groove's height past the value, so its rounded end stays whole down to the
  // minimum and ends under the knob; its area is as much shorter to match.
  ui::RectTransform& fillArea = ui::CreateElement(track.gameObject(), "Fill Area");
  // With a groove 300 wide and 20 high the area is 280 wide. At half value the fill reaches 140
  // plus 20, so 160; at the minimum it is still 20 wide, and at the maximum it is 300.
  ui::Stretch(fillArea, 0.0F, 0.0F, trackHeight, 0.0F);
  ui::RectTransform& fill = ui::CreateElement(fillArea.gameObject(), "Fill");
  ui::Stretch(fill, 0.0F, 0.0F, -trackHeight, 0.0F);
  AddSliced(fill.gameObject(), art.fill, 20.0F, art.fillTint).SetRaycastTarget(false);
  ui::RectTransform& handleArea = ui::CreateElement(root.gameObject(), "Handle Area");
  // Hung on the root, not on the groove, so the knob has the root's height to use, and added after
  // the track, so it draws over the fill. Insets of 10 at each end put the knob's centre at 150
  // for half value in the example above, 10 short of the fill's end.
  ui::Stretch(handleArea, trackHeight * 0.5F, 0.0F, trackHeight * 0.5F, 0.0F);
  ui::RectTransform& handle = ui::CreateElement(handleArea.gameObject(), "Handle");
  handle.SetSizeDelta({knobWidth, 0});
  auto& knob = handle.gameObject().AddComponent<ui::Image>();
  knob.SetSprite(art.handle);
  knob.SetPreserveAspect(true);
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  slider.SetTargetGraphic(&knob);
  return slider;
}

engine::ui::Text& AddRibbon(engine::GameObject& panel, const std::string& titleName, const Sprite& face,
                            engine::Color tint, float width, int fontSize) {
  engine::ui::RectTransform& ribbon = engine::ui::CreateElement(panel, "Ribbon");
  engine::ui::Place(ribbon, {0.5F, 1.0F}, {0.0F, 0.0F}, {width, RibbonHeight});
  AddSliced(ribbon.gameObject(), face, ButtonBorder, tint).SetRaycastTarget(false);
  engine::ui::Text& title =
      AddLabel(ribbon.gameObject(), titleName, fontSize, engine::Color::White(), engine::ui::TextAnchor::MiddleCenter);
  // The insets run left, bottom, right, top. 11 below and 3 above leave 54 of the ribbon's 68,
  // centred 4 units above its middle.
  engine::ui::Stretch(title.rectTransform(), 16.0F, 8.0F + FaceLift, 16.0F, 6.0F - FaceLift);
  // Multiplying first matters in whole numbers: 32 * 9 / 16 is 18, while 9 / 16 alone would be 0.
  FitOnOneLine(title, fontSize * 9 / 16, fontSize);
  AddShadow(title.gameObject(), LabelShadow, {0.0F, -2.0F});
  return title;
}

engine::GameObject& AddIconButton(engine::GameObject& parent, const std::string& name, engine::Color tint,
                                  const Sprite& face, const Sprite& icon) {
  engine::ui::RectTransform& rect = engine::ui::CreateElement(parent, name);
  AddSliced(rect.gameObject(), face, ButtonBorder, tint);
  rect.gameObject().AddComponent<engine::ui::Button>();
  // The icon is left without a size for the caller to set. AddCloseButton looks it up by the name
  // "Icon", so the two must change together. It lets touches through to the face behind it.
  engine::ui::Image& glyph = AddPicture(rect.gameObject(), "Icon", icon);
  AddShadow(glyph.gameObject(), LabelShadow, {0.0F, -2.0F});
  return rect.gameObject();
}

engine::GameObject& AddCloseButton(engine::GameObject& panel, const std::string& name, const Sprite& face,
                                   const Sprite& icon, std::function<void()> onClick) {
  engine::GameObject& close = AddIconButton(panel, name, StopTint, face, icon);
  engine::ui::Place(RectOf(close), {1.0F, 1.0F}, {-14.0F, -10.0F}, {CloseButtonSize, CloseButtonSize});
  // Insets of 12 at the sides, 15 below and 9 above leave a square of 44 in the 68 wide button,
  // raised by FaceLift.
  engine::ui::Stretch(RectOf(*close.FindChild("Icon")), 12.0F, 12.0F + FaceLift, 12.0F, 12.0F - FaceLift);
  // The button keeps the callback, so whatever it captures by reference must live as long as the
  // button can be pressed.
  close.GetComponent<engine::ui::Button>()->OnClick.Add(std::move(onClick));
  return close;
}

}  // namespace game::ui_elements
