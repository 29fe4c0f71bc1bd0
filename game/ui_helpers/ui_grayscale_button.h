// Switches the button beside it between usable and greyed out, through its image's "_Greyscale"
// material float (1 in colour, 0 grey).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class UIGrayscaleButton : public engine::Component {
 public:
  // The material property's identifier.
  static const std::string Greyscale;

  // Scene data; when left unset, the Button and the Image on this object (or the button's target
  // graphic) are taken.
  void SetButton(engine::ui::Button* button) { _button = button; }
  void SetImage(engine::ui::Image* image) { _image = image; }
  engine::ui::Button* GetButton() const { return _button; }
  engine::ui::Image* GetImage() const { return _image; }

  // A missing button or image is a scene error and throws, naming the object.
  void SetInteractable(bool interactable);

 protected:
  void Awake() override;

 private:
  void FindParts();

  engine::ui::Button* _button = nullptr;
  engine::ui::Image* _image = nullptr;
};

}  // namespace game
