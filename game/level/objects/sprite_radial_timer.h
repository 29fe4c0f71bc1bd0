// A countdown dial: the sprite fills clockwise as the value runs from 0 to 1, over a background
// that shows only while there is progress to show.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SpriteRadialTimer : public engine::Component {
 public:
  // Degrees of the dial left out, read by the radial-fill sprite material.
  static const std::string Arc2MaterialProperty;

  // Set before the timer wakes, so that it starts hidden.
  void SetBackground(engine::GameObject* background) { _background = background; }
  engine::GameObject* Background() const { return _background; }

  // Values outside 0..1 count as the nearest end.
  void SetTimer(float normalizedValue);

 protected:
  void Awake() override;

 private:
  engine::GameObject* _background = nullptr;
  engine::SpriteRenderer* _material = nullptr;
};

}  // namespace game
