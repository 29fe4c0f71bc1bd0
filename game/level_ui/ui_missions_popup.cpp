#include "game/level_ui/ui_missions_popup.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/level_ui/ui_mission_item.h"
#include "game/services/game_sounds.h"
#include "game/services/language_manager.h"

namespace game {

std::array<UIMissionItem*, UIMissionsPopup::MissionCount> UIMissionsPopup::Items() const {
  return {_parts.levelCompletedMissionItem, _parts.timeMissionItem, _parts.challengeMissionItem};
}

void UIMissionsPopup::Inject(engine::Container& container) {
  // Made current by resolving, so the labels can be translated at the first opening.
  container.Resolve<LanguageManager>();
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
}

void UIMissionsPopup::RequireParts() const {
  bool complete =
      _parts.fade != nullptr && _parts.missionsCompletedText != nullptr && _parts.animationContainer != nullptr;
  for (UIMissionItem* item : Items()) complete = complete && item != nullptr;
  if (!complete) throw std::logic_error("UIMissionsPopup on " + gameObject().Name() + " lacks some of its parts");
}

int UIMissionsPopup::CountCompletedMissions(const LevelMissionsManager& missionsManager) {
  const LevelMissions* missions = missionsManager.LevelMissions();
  // Within a tools allowance is not yet met: only finishing within it is.
  bool toolsUsage = missions != nullptr && missions->ChallengeType == MissionChallengeType::ToolsUsage;
  bool challenge = toolsUsage ? missionsManager.ChallengeMissionCompleted() : missionsManager.ChallengeMissionStatus();
  return static_cast<int>(missionsManager.LevelCompleted()) + static_cast<int>(missionsManager.TimeMissionCompleted()) +
         static_cast<int>(challenge);
}

void UIMissionsPopup::Initialize(const LevelMissionsManager& missionsManager) {
  RequireParts();
  _open = true;
  LanguageManager::SetDynamicText(*_parts.missionsCompletedText,
                                  fmt::format(MissionsCompletedTemplate, CountCompletedMissions(missionsManager)));
  for (UIMissionItem* item : Items()) item->Initialize(missionsManager);
}

void UIMissionsPopup::OnCloseButton() {
  if (!_open) return;
  _open = false;
  _parts.fade->Hide(FadeTime);
  TasksPopupClosedEvent.Raise();
  if (_soundsManager != nullptr) _soundsManager->PlayButtonPositive();
}

void UIMissionsPopup::OnEnable() {
  RequireParts();
  // The panel grows into place while the popup fades in, as the level-start popup opens.
  engine::Transform& panel = _parts.animationContainer->transform();
  scene().tweens().Kill(&panel);
  panel.SetLocalScale({OpeningScale, OpeningScale});
  scene().tweens().Scale(panel, 1.0F, FadeTime).SetEase(engine::Ease::OutBack);
}

void UIMissionsPopup::OnDisable() {
  // Shut from outside too (the game screen left while it was open): the next opening starts over.
  _open = false;
  if (_parts.animationContainer != nullptr) {
    scene().tweens().Kill(&_parts.animationContainer->transform());
    _parts.animationContainer->transform().SetLocalScale({1.0F, 1.0F});
  }
}

}  // namespace game
