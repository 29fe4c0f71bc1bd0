// An interface picture: a sprite stretched over the rectangle and tinted by the colour (or, without
// a sprite, the colour alone). Sliced images keep their borders at a fixed size and stretch only
// the middle, so one rounded panel serves every size. Filled images show part of the picture:
// a horizontal or vertical bar, or a radial sweep for timers. The material property "_Greyscale"
// works as on sprite renderers: 1 (the default) shows the colours, 0 shades of grey (the sprite's
// grey copy, and the tint's own grey), in between a blend.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_input.h"
#include "engine/ui/radial_fill.h"

namespace engine::ui {

// Sprite pixels kept unstretched at each edge of a sliced image.
struct SpriteBorder {
  float left = 0.0F;
  float bottom = 0.0F;
  float right = 0.0F;
  float top = 0.0F;
};

class Image : public Graphic, public LayoutInput {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  static constexpr const char* GreyscaleProperty = "_Greyscale";

  const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Type GetType() const { return _type; }
  void SetType(Type type) { _type = type; }
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

  SpriteBorder Border() const { return _border; }
  void SetBorder(SpriteBorder border) { _border = border; }
  // Sprite pixels per canvas unit, for the native size and the sliced borders.
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  void SetPixelsPerUnit(float pixelsPerUnit);
  bool FillCenter() const { return _fillCenter; }
  void SetFillCenter(bool fill) { _fillCenter = fill; }

  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = math::Clamp01(amount); }
  // Bars fill from the left or bottom unless reversed; the radial sweep starts at its origin.
  bool FillReversed() const { return _fillReversed; }
  void SetFillReversed(bool reversed) { _fillReversed = reversed; }
  RadialOrigin FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(RadialOrigin origin) { _fillOrigin = origin; }
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

  // Float properties of the image's material; unknown names are kept and read back, and only
  // GreyscaleProperty changes the drawing.
  void SetMaterialFloat(const std::string& name, float value) { _materialFloats[name] = value; }
  float GetMaterialFloat(const std::string& name, float fallback = 0.0F) const;
  // How grey the image is drawn: 0 in full colour, 1 entirely grey (the property turned round).
  float GrayscaleAmount() const { return 1.0F - math::Clamp01(GetMaterialFloat(GreyscaleProperty, 1.0F)); }
  void SetGrayscaleAmount(float amount) { SetMaterialFloat(GreyscaleProperty, 1.0F - math::Clamp01(amount)); }

  // The sprite's size in canvas units.
  Vector2 NativeSize() const;
  void SetNativeSize();

  float PreferredWidth() const override { return NativeSize().x; }
  float PreferredHeight() const override { return NativeSize().y; }

  void Draw(DrawContext& context) override;

 private:
  Rect DrawnRect();
  const Texture* TextureFor(Graphics& graphics, bool grey) const;
  void DrawPicture(DrawContext& context, const Texture* texture, Color color);
  void DrawSliced(DrawContext& context, const Texture& texture, const Rect& rect, Color color) const;
  void DrawFilled(DrawContext& context, const Texture* texture, const Rect& rect, Color color) const;

  std::shared_ptr<Sprite> _sprite;
  Type _type = Type::Simple;
  bool _preserveAspect = false;
  SpriteBorder _border;
  float _pixelsPerUnit = 1.0F;
  bool _fillCenter = true;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1.0F;
  bool _fillReversed = false;
  RadialOrigin _fillOrigin = RadialOrigin::Top;
  bool _fillClockwise = true;
  std::map<std::string, float> _materialFloats;
};

}  // namespace engine::ui
