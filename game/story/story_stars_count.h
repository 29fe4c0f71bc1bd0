// The stars earned out of all stars ("12/111"), refreshed each time it becomes active.
#pragma once

#include "engine/core/component.h"
#include "engine/di/injectable.h"

namespace engine::ui {
class Text;
}

namespace game {

class ProgressManager;

class StoryStarsCount : public engine::Component, public engine::Injectable {
 public:
  static constexpr const char* Format = "{0}/{1}";

  void SetText(engine::ui::Text* text) { _text = text; }
  void Inject(engine::Container& container) override;

 protected:
  void OnEnable() override;

 private:
  engine::ui::Text* _text = nullptr;
  const ProgressManager* _progressManager = nullptr;
};

}  // namespace game
