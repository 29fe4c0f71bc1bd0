// The experience bar of the level-completed popup: the current experience level and the next at
// either end, a fill for the share of the next level already gathered, and the experience this
// play earned. The progress animation counts up through every level gained, filling the bar to
// the end, stepping the labels and starting again empty, then grows to the final share.
//
// Needs PlayerExperienceSettings and PlayerExperienceTracker bound in the container.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/di/injectable.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class PlayerExperienceSettings;
class PlayerExperienceTracker;

class UIExpBar : public engine::Component, public engine::Injectable {
 public:
  static constexpr float AnimationTime = 1.0F;
  static constexpr const char* ExpEarnedTemplate = "+{0}XP";
  // The labels' pulse when a level is gained: up to this scale and back.
  static constexpr float PulseScale = 1.2F;
  static constexpr float PulseTime = 0.1F;

  // The layout's objects, set by the builder. The fill is anchored at its left edge, so a change
  // of width grows it to the right.
  struct Parts {
    engine::ui::Text* startLevelText = nullptr;
    engine::ui::Text* endLevelText = nullptr;
    engine::ui::RectTransform* fill = nullptr;
    engine::ui::Text* expEarnedText = nullptr;
  };
  void SetParts(const Parts& parts) { _parts = parts; }
  const Parts& GetParts() const { return _parts; }

  void Inject(engine::Container& container) override;

  // Shows a level with the experience gathered inside it and, when above 0, the amount earned.
  void SetCurrentValue(int currentLevel, int currentExp, int expEarned);
  // Waits a second, then counts up from what SetCurrentValue shows to endExp inside endLevel.
  // startExp is not used: the animation starts from the bar as it stands. Runs on this component.
  void StartProgressAnimation(int startLevel, int endLevel, int startExp, int endExp);
  engine::Routine AnimateProgress(int startLevel, int endLevel, int startExp, int endExp);
  // The start label shows the level, the end label the next one (nothing at the top level).
  void SetLevelText(int currentLevel);

  // The fill's width as a share of the whole bar, 0 to 1.
  float FillShare() const;
  // True while the progress animation runs.
  bool Animating() const { return _animating; }

 protected:
  void OnDisable() override;

 private:
  void RequireParts() const;
  bool TopLevel(int level) const;
  // The fill's width for exp gathered inside level.
  float WidthFor(int level, int exp) const;
  void SetFillWidth(float width);
  // Fills the bar to its end, then pulses the labels and moves them on to level + 1.
  engine::Routine FullFill(int level);
  void PulseLabels();

  Parts _parts;
  const PlayerExperienceSettings* _experienceSettings = nullptr;
  const PlayerExperienceTracker* _experienceTracker = nullptr;
  // The fill's full size, taken from the layout on first use.
  engine::Vector2 _fillSizeDelta{};
  bool _animating = false;
};

}  // namespace game
