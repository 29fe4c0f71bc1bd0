// One mission's row on the level-completed popup: its experience icon and its check box, which
// tells whether the mission was met before this play (ticked from the start), is met now for the
// first time (ticked with a pop after a delay) or was missed (crossed).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class LevelMissionsManager;

class UILevelCompletedMission : public engine::Component {
 public:
  enum class MissionType : int32_t { LevelCompleted = 0, Time = 1, Challenge = 2 };
  // What the check box shows now.
  enum class CheckBox : int32_t { Neutral = 0, Positive = 1, Negative = 2 };

  // The pop of a newly met mission: up to this scale and back, each way in PopTime.
  static constexpr float PopScale = 2.0F;
  static constexpr float PopTime = 0.1F;

  // The layout's objects, set by the builder.
  struct Parts {
    engine::ui::Image* expImage = nullptr;
    engine::ui::Image* checkBoxImage = nullptr;
    engine::ui::Text* checkBoxText = nullptr;
  };
  struct CheckBoxSprites {
    std::shared_ptr<engine::Sprite> positive;
    std::shared_ptr<engine::Sprite> negative;
    std::shared_ptr<engine::Sprite> neutral;
  };
  struct Colors {
    engine::Color completed{1.0F, 0.84F, 0.25F, 1.0F};
    engine::Color incomplete{0.5F, 0.5F, 0.5F, 0.5F};
  };

  void SetMissionType(MissionType type) { _missionType = type; }
  MissionType GetMissionType() const { return _missionType; }
  void SetParts(const Parts& parts) { _parts = parts; }
  const Parts& GetParts() const { return _parts; }
  void SetCheckBoxSprites(CheckBoxSprites sprites) { _checkBox = std::move(sprites); }
  void SetColors(const Colors& colors) { _colors = colors; }
  const Colors& GetColors() const { return _colors; }

  void Initialize(const LevelMissionsManager& missionsManager, bool wasCompleted, bool isCompleted,
                  float animationDelay);
  // The template of the check box's label (keys in brackets).
  std::string GetCheckBoxText(const LevelMissionsManager& missionsManager) const;
  CheckBox ShownCheckBox() const { return _shown; }

 private:
  void RequireParts() const;
  void ShowCheckBox(CheckBox checkBox);
  void PopIn(float delay);

  MissionType _missionType = MissionType::LevelCompleted;
  Parts _parts;
  CheckBoxSprites _checkBox;
  Colors _colors;
  CheckBox _shown = CheckBox::Neutral;
};

}  // namespace game
