/*
 * Dresses one mission row from two flags: met before this play, and met now. Initialize resets the
 * check box and then picks one of three outcomes, two of them shown at once and the third left to
 * PopIn's delayed tweens. Sprite changes go through ShowCheckBox, which also records the state
 * that ShownCheckBox reports.
 */
#include "game/level_ui/ui_level_completed_mission.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/services/language_manager.h"

namespace game {

void UILevelCompletedMission::RequireParts() const {
  if (_parts.expImage == nullptr || _parts.checkBoxImage == nullptr || _parts.checkBoxText == nullptr)
    throw std::logic_error("UILevelCompletedMission on " + gameObject().Name() + " lacks some of its parts");
}

void UILevelCompletedMission::Initialize(const LevelMissionsManager& missionsManager, bool wasCompleted,
                                         bool isCompleted, float animationDelay) {
  RequireParts();
  engine::Transform& box = _parts.checkBoxImage->gameObject().transform();
  // A second completion in the same popup (a restart) must not inherit a pop half-way.
  scene().tweens().Kill(&box);
  box.SetLocalScale({1.0F, 1.0F});
  // A newly met mission keeps this neutral box until its pop reaches full size; the other two
  // outcomes replace it at once.
  ShowCheckBox(CheckBox::Neutral);
  // The earlier success is tested first, so a mission met before stays ticked even if this play
  // missed it.
  if (wasCompleted) {
    _parts.expImage->SetColor(engine::Color::White());
    ShowCheckBox(CheckBox::Positive);
  } else if (isCompleted) {
    _parts.expImage->SetColor(_colors.completed);
    PopIn(animationDelay);
  } else {
    _parts.expImage->SetColor(_colors.incomplete);
    ShowCheckBox(CheckBox::Negative);
  }
  LanguageManager::SetDynamicText(*_parts.checkBoxText, GetCheckBoxText(missionsManager));
}

void UILevelCompletedMission::PopIn(float delay) {
  engine::Transform& box = _parts.checkBoxImage->gameObject().transform();
  engine::TweenManager& tweens = scene().tweens();
  // With a delay of 0.5 the box grows until 0.6 seconds, changes to the tick at its largest, and
  // is back to normal size at 0.7.
  tweens.Scale(box, PopScale, PopTime).SetDelay(delay).OnComplete([this, &box, &tweens] {
    ShowCheckBox(CheckBox::Positive);
    tweens.Scale(box, 1.0F, PopTime);
  });
}

void UILevelCompletedMission::ShowCheckBox(CheckBox checkBox) {
  _shown = checkBox;
  // Neutral is the starting choice, so a value other than the two tested below shows the neutral
  // sprite.
  const std::shared_ptr<engine::Sprite>* sprite = &_checkBox.neutral;
  if (checkBox == CheckBox::Positive) sprite = &_checkBox.positive;
  if (checkBox == CheckBox::Negative) sprite = &_checkBox.negative;
  _parts.checkBoxImage->SetSprite(*sprite);
}

// The first two types have fixed keys. The challenge's wording depends on the level, so it is
// asked of the missions manager.
std::string UILevelCompletedMission::GetCheckBoxText(const LevelMissionsManager& missionsManager) const {
  switch (_missionType) {
    case MissionType::LevelCompleted:
      return "[LEVEL_COMPLETED]";
    case MissionType::Time:
      return "[TIME_BEAT]";
    case MissionType::Challenge:
      break;
  }
  return missionsManager.GetChallengeMissionCheckBoxText();
}

}  // namespace game
