/*
 * Reads and writes the player's accessibility choices directly in the stored settings, with no
 * copy kept here, so separate instances over the same settings agree. Each setter saves at once,
 * and the text size is also passed on to the interface's global text scale.
 */
#include "game/ui_helpers/accessibility_settings.h"

#include <algorithm>

#include "engine/storage/settings.h"
#include "engine/ui/text_scale.h"

namespace game {
namespace {

bool IsTextSize(int percent) {
  return std::find(AccessibilitySettings::TextSizes.begin(), AccessibilitySettings::TextSizes.end(), percent) !=
         AccessibilitySettings::TextSizes.end();
}

}  // namespace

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

// Checked on reading as well as on writing, since the store may hold any number: 130 reads as 100.
int AccessibilitySettings::TextSize() const {
  int stored = _settings->GetInt(TextSizeKey, TextSizes.front());
  return IsTextSize(stored) ? stored : TextSizes.front();
}

void AccessibilitySettings::SetTextSize(int percent) {
  if (!IsTextSize(percent)) percent = TextSizes.front();
  _settings->SetInt(TextSizeKey, percent);
  _settings->Save();
  // Comes after the store, because ApplyTextSize reads the size back from the settings.
  ApplyTextSize();
}

void AccessibilitySettings::StepTextSize() {
  // TextSize returns only listed sizes, so the search always finds one and at + 1 is at most the
  // end: from 150 it is the end, and the size goes back to 100.
  const auto* at = std::find(TextSizes.begin(), TextSizes.end(), TextSize());
  SetTextSize(at + 1 == TextSizes.end() ? TextSizes.front() : *(at + 1));
}

void AccessibilitySettings::ApplyTextSize() const {
  // The scale is a factor, so 125 percent becomes 1.25.
  engine::ui::TextScale::Set(static_cast<float>(TextSize()) / 100.0F);
}

float AccessibilitySettings::MotionTime(const engine::Settings* settings, float seconds) {
  if (settings == nullptr) return seconds;
  return settings->GetInt(ReducedMotionKey) != 0 ? 0.0F : seconds;
}

}  // namespace game
