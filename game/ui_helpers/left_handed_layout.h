// Mirrors a screen's controls for a left thumb while the player's left-handed layout is on: each
// child element of this object moves to the other side (its anchors, pivot and offset flipped
// about the middle), and every row laid out below it runs the other way, so what sat nearest the
// right edge now sits nearest the left. The controls' own faces, icons and labels stay as drawn.
//
// The children are the ones built with it; one added later would keep the side it was built on.
// It follows the stored setting from frame to frame, so a switch in the options moves everything
// at once, with nothing else of the screen touched. Without stored settings (a bare test scene)
// the layout stays as built.
#pragma once

#include "engine/core/component.h"
#include "engine/di/injectable.h"

namespace engine {
class Settings;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

class LeftHandedLayout : public engine::Component, public engine::Injectable {
 public:
  // The settings are optional.
  void Inject(engine::Container& container) override;

  bool Mirrored() const { return _mirrored; }
  // Puts the controls on the given side now; the setting moves them back at the next frame.
  void SetMirrored(bool mirrored);

  // The same element placed on the other side of its parent.
  static void MirrorPlacement(engine::ui::RectTransform& rect);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Follow();
  void Flip();

  engine::Settings* _settings = nullptr;
  bool _mirrored = false;
};

}  // namespace game
