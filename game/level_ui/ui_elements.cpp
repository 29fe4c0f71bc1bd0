#include "game/level_ui/ui_elements.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace game::ui_elements {

Sprite LoadArt(const std::string& folder, const std::string& name) {
  return engine::Sprite::TryLoad(folder + "/" + name + ".png", ArtPixelsPerUnit);
}

engine::ui::RectTransform& RectOf(engine::GameObject& object) {
  auto* rect = object.GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr) throw std::logic_error(object.Name() + " is not an interface element");
  return *rect;
}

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

}  // namespace game::ui_elements
