// Draws its element's graphic once more behind it, offset and in one colour: a drop shadow that
// keeps light text readable on any background.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Shadow : public Component {
 public:
  // The alpha multiplies the element's own.
  Color EffectColor() const { return _color; }
  void SetEffectColor(Color color) { _color = color; }
  // In the element's units; the default lies below and to the right.
  Vector2 EffectDistance() const { return _distance; }
  void SetEffectDistance(Vector2 distance) { _distance = distance; }

 private:
  Color _color{0.0F, 0.0F, 0.0F, 0.5F};
  Vector2 _distance{1.0F, -1.0F};
};

}  // namespace engine::ui
