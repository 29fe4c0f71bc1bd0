// Makes every faded group below its object start hidden each time the object becomes active, so a
// screen never opens with a popup of its last visit still showing.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class CanvasGroupFade;

class ChildCanvasGroupFader : public engine::Component {
 public:
  const std::vector<CanvasGroupFade*>& Fades() const { return _fades; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Below the object, inactive ones included, gathered once.
  std::vector<CanvasGroupFade*> _fades;
};

}  // namespace game
