// The mission timer's label in the level's interface: minutes and seconds, rewritten only when
// the whole second changes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "game/level/level_hooks.h"

namespace engine::ui {
class Text;
}

namespace game {

class UILevelTimer : public engine::Component, public LevelTimerView {
 public:
  // Set by the interface's builder; otherwise the label on the same object is taken.
  void SetLabel(engine::ui::Text* label) { _label = label; }
  engine::ui::Text* Label() const { return _label; }

  // The level calls this every frame while it runs; levelTime in seconds.
  void UpdateTime(float levelTime) override;
  int32_t LastTime() const { return _lastTime; }

  // Whole seconds as "mm:ss"; the hours are dropped, so the minutes wrap at 60.
  static std::string FormatTime(int32_t seconds);

 protected:
  void Awake() override;

 private:
  engine::ui::Text* _label = nullptr;
  int32_t _lastTime = 0;
};

}  // namespace game
