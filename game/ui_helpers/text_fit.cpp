/*
 * Lays out the canvases, then goes through the visible graphics and reports each text that
 * overflows its box, with the path to its object. The results hold their own strings, so they stay
 * valid after the scene changes.
 */
#include "game/ui_helpers/text_fit.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  // Walks up to the root and puts each parent's name in front, giving for example
  // "Canvas/Panel/Title".
  for (const engine::GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

}  // namespace

std::vector<OverflowingText> FindOverflowingTexts(engine::Scene& scene, size_t* checked) {
  engine::ui::Canvas::ForceUpdateCanvases(scene);
  std::vector<OverflowingText> found;
  for (engine::ui::Graphic* graphic : engine::ui::UISystem::VisibleGraphics(scene)) {
    auto* text = dynamic_cast<engine::ui::Text*>(graphic);
    if (text == nullptr || text->GetColor().a <= 0.0F || text->GetText().empty()) continue;
    // Adds to the caller's count without resetting it, and counts texts that fit as well;
    // transparent and empty ones are left out.
    if (checked != nullptr) ++*checked;
    if (!text->Overflows()) continue;
    found.push_back({PathOf(text->gameObject()), text->GetText()});
  }
  return found;
}

}  // namespace game
