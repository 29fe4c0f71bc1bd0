/*
 * Finds the button and image it works on when they are first needed, then sets the button's usable
 * state and the image's colour together so that the two always match.
 */
#include "game/ui_helpers/ui_grayscale_button.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

const std::string UIGrayscaleButton::Greyscale = engine::ui::Image::GreyscaleProperty;

void UIGrayscaleButton::Awake() { FindParts(); }

// Can be repeated freely: it fills in only what is still null, so parts set from scene data are
// kept.
void UIGrayscaleButton::FindParts() {
  if (_button == nullptr) _button = gameObject().GetComponent<engine::ui::Button>();
  if (_image == nullptr) _image = gameObject().GetComponent<engine::ui::Image>();
  // The cast gives null when the target graphic is not an Image, which SetInteractable then
  // reports as missing.
  if (_image == nullptr && _button != nullptr) _image = dynamic_cast<engine::ui::Image*>(_button->TargetGraphic());
}

void UIGrayscaleButton::SetInteractable(bool interactable) {
  // May come before Awake, straight after the object is built.
  FindParts();
  // Checked before anything is changed, so a throw leaves the button as it was.
  if (_button == nullptr || _image == nullptr)
    throw std::logic_error(fmt::format("UIGrayscaleButton on {0} has no {1}", gameObject().Name(),
                                       _button == nullptr ? "Button" : "Image"));
  _button->SetInteractable(interactable);
  _image->SetMaterialFloat(Greyscale, interactable ? 1.0F : 0.0F);
}

}  // namespace game
