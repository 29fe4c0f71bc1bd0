#include "game/ui_helpers/accessibility_settings.h"

#include "engine/storage/settings.h"

namespace game {

bool AccessibilitySettings::ReducedMotion() const { return _settings->GetInt(ReducedMotionKey) != 0; }

// Saved at once, like every choice the player makes.
void AccessibilitySettings::SetReducedMotion(bool reduced) {
  _settings->SetInt(ReducedMotionKey, reduced ? 1 : 0);
  _settings->Save();
}

bool AccessibilitySettings::LeftHanded() const { return _settings->GetInt(LeftHandedKey) != 0; }

void AccessibilitySettings::SetLeftHanded(bool leftHanded) {
  _settings->SetInt(LeftHandedKey, leftHanded ? 1 : 0);
  _settings->Save();
}

float AccessibilitySettings::MotionTime(const engine::Settings* settings, float seconds) {
  if (settings == nullptr) return seconds;
  return settings->GetInt(ReducedMotionKey) != 0 ? 0.0F : seconds;
}

}  // namespace game
