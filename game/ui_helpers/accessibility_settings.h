// The player's accessibility choices, all off by default: reduced motion (no slides or fades,
// things simply appear), larger text (125 % or 150 % of every text's size) and the left-handed
// layout (the level's bar and buttons mirrored). Kept in the stored settings and read where each
// is used, so a change in the options applies at once on every screen.
#pragma once

#include <array>

namespace engine {
class Container;
class Settings;
}  // namespace engine

namespace game {

class AccessibilitySettings {
 public:
  static constexpr const char* ReducedMotionKey = "ReducedMotion";
  static constexpr const char* LeftHandedKey = "LeftHanded";
  // The text size in percent of the designed one.
  static constexpr const char* TextSizeKey = "TextSize";
  static constexpr std::array<int, 3> TextSizes{100, 125, 150};

  explicit AccessibilitySettings(engine::Settings& settings) : _settings(&settings) {}

  bool ReducedMotion() const;
  void SetReducedMotion(bool reduced);
  bool LeftHanded() const;
  void SetLeftHanded(bool leftHanded);

  // One of TextSizes; a stored value that is not one of them reads as 100.
  int TextSize() const;
  // Stores the size (one of TextSizes, else 100) and applies it to every text at once.
  void SetTextSize(int percent);
  // 100 → 125 → 150 → 100.
  void StepTextSize();
  // Gives the interface's texts the stored size: at start, and after the settings are replaced.
  void ApplyTextSize() const;

  // How long a motion of `seconds` lasts for this player: none at all under reduced motion.
  // Settings may be null (a scene without stored settings moves as usual).
  static float MotionTime(const engine::Settings* settings, float seconds);

 private:
  engine::Settings* _settings;
};

}  // namespace game
