#include "game/level_ui/ui_level_timer.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// floor(levelTime) as a 32-bit count; a broken timer (negative, not a number, past the range)
// must not wrap into nonsense or undefined conversions, so it is held inside [0, max].
int32_t WholeSeconds(float levelTime) {
  if (!(levelTime > 0.0F)) return 0;
  double whole = std::floor(static_cast<double>(levelTime));
  constexpr double Max = std::numeric_limits<int32_t>::max();
  return whole >= Max ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(whole);
}

}  // namespace

void UILevelTimer::Awake() {
  if (_label == nullptr) _label = gameObject().GetComponent<engine::ui::Text>();
}

void UILevelTimer::UpdateTime(float levelTime) {
  int32_t seconds = WholeSeconds(levelTime);
  if (seconds == _lastTime) return;
  if (_label == nullptr) throw std::logic_error("UILevelTimer on " + gameObject().Name() + " has no label");
  _lastTime = seconds;
  _label->SetText(FormatTime(seconds));
}

std::string UILevelTimer::FormatTime(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

}  // namespace game
