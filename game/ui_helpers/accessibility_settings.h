// The player's accessibility choices, all off by default: reduced motion (no slides or fades,
// things simply appear) and the left-handed layout (the level's bar and buttons mirrored). Kept in the stored settings and read where each is used, so a change in
// the options applies at once on every screen.
#pragma once

namespace engine {
class Container;
class Settings;
}  // namespace engine

namespace game {

class AccessibilitySettings {
 public:
  static constexpr const char* ReducedMotionKey = "ReducedMotion";
  static constexpr const char* LeftHandedKey = "LeftHanded";

  explicit AccessibilitySettings(engine::Settings& settings) : _settings(&settings) {}

  bool ReducedMotion() const;
  void SetReducedMotion(bool reduced);
  bool LeftHanded() const;
  void SetLeftHanded(bool leftHanded);

  // How long a motion of `seconds` lasts for this player: none at all under reduced motion.
  // Settings may be null (a scene without stored settings moves as usual).
  static float MotionTime(const engine::Settings* settings, float seconds);

 private:
  engine::Settings* _settings;
};

}  // namespace game
