/*
 * Builds the preloader as one canvas, a plain backdrop with a cat picture at its centre, whose
 * canvas group lets both fade together.
 */
#include "game/shell/flow/ui_preloader.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/canvas_group_fade.h"

namespace game {
namespace {

// Alpha is 1, so at full group alpha nothing of the screens being swapped behind shows through.
constexpr engine::Color Backdrop{0.16F, 0.10F, 0.06F, 1.0F};
constexpr engine::Vector2 CatSize{150.0F, 150.0F};

}  // namespace

std::unique_ptr<engine::GameObject> UIPreloader::Build() {
  std::unique_ptr<engine::GameObject> canvas = engine::ui::NewCanvas(ObjectName, SortingOrder);
  canvas->AddComponent<UIPreloader>();
  canvas->AddComponent<engine::ui::CanvasGroup>();
  canvas->AddComponent<CanvasGroupFade>();
  engine::ui::RectTransform& backdrop = engine::ui::CreateElement(*canvas, "Backdrop");
  engine::ui::Stretch(backdrop);
  backdrop.gameObject().AddComponent<engine::ui::Image>().SetColor(Backdrop);
  engine::ui::RectTransform& cat = engine::ui::CreateElement(*canvas, "Cat");
  engine::ui::Place(cat, {0.5F, 0.5F}, {0.0F, 0.0F}, CatSize);
  auto& image = cat.gameObject().AddComponent<engine::ui::Image>();
  // Without the picture the backdrop alone still hides the change of screen.
  image.SetSprite(engine::Sprite::TryLoad(std::string(SANDCAT_GENERATED_DIR) + "/art/cat_head.png", 1.0F));
  image.SetPreserveAspect(true);
  // An image without a sprite draws as a plain rectangle, as the backdrop does, so a missing
  // picture would leave a blank 150 by 150 square.
  if (image.GetSprite() == nullptr) cat.gameObject().SetActive(false);
  // The caller owns the canvas and must keep it alive.
  return canvas;
}

}  // namespace game
