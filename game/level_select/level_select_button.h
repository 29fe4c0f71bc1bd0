// One level on the map: a round badge coloured by the level's progress and marked by its shape
// too (a lock, an open ring, a check mark, for players who cannot tell the colours apart), the stars earned below
// it (over their dark slots once the level is completed), and a gentle endless pulse while the
// level waits to be played. It is redrawn each time it becomes active, so the map shows fresh
// progress whenever the player returns to it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/di/injectable.h"
#include "game/level/progress/level_progress.h"
#include "game/level/themes/level_theme.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ProgressManager;

class LevelSelectButton : public engine::Component, public engine::Injectable {
 public:
  static constexpr float PulseScale = 1.1F;
  static constexpr float PulseDuration = 0.5F;
  static constexpr engine::Color DefaultLockedColor{1.0F, 1.0F, 1.0F, 1.0F};
  static constexpr engine::Color DefaultUnlockedColor{1.0F, 235.0F / 255.0F, 4.0F / 255.0F, 1.0F};
  static constexpr engine::Color DefaultCompletedColor{0.0F, 1.0F, 0.0F, 1.0F};

  struct Parts {
    int levelId = 0;
    LevelTheme theme = LevelTheme::Meadow;
    engine::SpriteRenderer* buttonSprite = nullptr;
    std::array<engine::GameObject*, 3> stars{};
    std::vector<engine::GameObject*> starBackgrounds;
    // The mark on the badge's shoulder and its pictures, by progress.
    engine::SpriteRenderer* progressMark = nullptr;
    std::shared_ptr<engine::Sprite> lockedMark, unlockedMark, completedMark;
  };
  void SetParts(const Parts& parts);

  // Requires ProgressManager.
  void Inject(engine::Container& container) override;

  int LevelId() const { return _levelId; }
  LevelTheme Theme() const { return _theme; }
  engine::SpriteRenderer* ButtonSprite() const { return _buttonSprite; }
  engine::Color ProgressToColor(LevelProgress progress) const;
  const std::shared_ptr<engine::Sprite>& ProgressToMark(LevelProgress progress) const;
  engine::SpriteRenderer* ProgressMark() const { return _progressMark; }
  // Shows the level's progress, stars and pulse now.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Color _lockedColor = DefaultLockedColor;
  engine::Color _unlockedColor = DefaultUnlockedColor;
  engine::Color _completedColor = DefaultCompletedColor;
  int _levelId = 0;
  engine::SpriteRenderer* _buttonSprite = nullptr;
  LevelTheme _theme = LevelTheme::Meadow;
  std::array<engine::GameObject*, 3> _stars{};
  std::vector<engine::GameObject*> _starBackgrounds;
  engine::SpriteRenderer* _progressMark = nullptr;
  std::shared_ptr<engine::Sprite> _lockedMark, _unlockedMark, _completedMark;
  ProgressManager* _progressManager = nullptr;
};

}  // namespace game
