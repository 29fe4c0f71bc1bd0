/*
 * Turns the level's mission results into one row's texts, colours and sprites. Initialize stores
 * the manager's address and only then asks for the state, because GetMissionState and
 * GetCheckBoxText both read it through Manager(). GetMissionState reduces the manager's answers to
 * one of three states, and ShowState maps that state to a look. Nothing here listens for changes,
 * so the row shows the missions as they stood at the last Initialize.
 */
#include "game/level_ui/ui_mission_item.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/mission_utilities.h"
#include "game/services/language_manager.h"
#include "game/ui_helpers/utilities.h"

namespace game {

void UIMissionItem::RequireParts() const {
  const Parts& p = _parts;
  bool complete = p.filledStar != nullptr && p.outlineImage != nullptr && p.missionProgressText != nullptr &&
                  p.missionTitleText != nullptr && p.missionDescriptionText != nullptr && p.checkBoxImage != nullptr &&
                  p.checkBoxText != nullptr && p.expImage != nullptr && p.expText != nullptr;
  // Thrown before a label is touched, so an incomplete row is not left half filled.
  if (!complete) throw std::logic_error("UIMissionItem on " + gameObject().Name() + " lacks some of its parts");
}

// OnDisable clears the pointer, so once the row has been deactivated the state and check box
// queries throw until the next Initialize.
const LevelMissionsManager& UIMissionItem::Manager() const {
  if (_missionsManager == nullptr)
    throw std::logic_error("UIMissionItem on " + gameObject().Name() + " has no missions to show: call Initialize");
  return *_missionsManager;
}

void UIMissionItem::Initialize(const LevelMissionsManager& missionsManager) {
  RequireParts();
  _missionsManager = &missionsManager;
  ShowState(GetMissionState());
  _parts.expText->SetText(ExpText);
  LanguageManager::SetDynamicText(*_parts.missionTitleText, GetMissionTitleText());
  // A level without missions plays with the defaults, and so are they described.
  const LevelMissions* missions = missionsManager.LevelMissions();
  // One branch is a temporary, so the conditional yields a copy of the missions, which lives until
  // this statement ends. The item type goes in as its number: a Time row passes 1.
  LanguageManager::SetDynamicText(*_parts.missionDescriptionText, Utilities::GetMissionDescriptionText(
                                                                      missions != nullptr ? *missions : LevelMissions{},
                                                                      static_cast<int32_t>(_itemType)));
  LanguageManager::SetDynamicText(*_parts.checkBoxText, GetCheckBoxText());
  // The check box's label changes length, and the row around it is laid out to fit it.
  Utilities::RebuildLayoutInParent(_parts.checkBoxText->gameObject());
}

void UIMissionItem::ShowState(MissionState state) {
  struct Look {
    const char* text;
    engine::Color color;
    engine::Color exp;
    const std::shared_ptr<engine::Sprite>* checkBox;
  };
  // In progress is the starting look; a failed or completed state replaces all four fields
  // together, so no colour or sprite of one state mixes with another's.
  Look look{"[IN_PROGRESS]", _colors.inProgress, _colors.expDisabled, &_checkBox.empty};
  if (state == MissionState::Failed) look = {"[FAILED]", _colors.failed, _colors.expDisabled, &_checkBox.negative};
  if (state == MissionState::Completed)
    look = {"[COMPLETED]", _colors.completed, engine::Color::White(), &_checkBox.positive};
  LanguageManager::SetDynamicText(*_parts.missionProgressText, look.text);
  _parts.missionProgressText->SetColor(look.color);
  _parts.expImage->SetColor(look.exp);
  _parts.checkBoxImage->SetSprite(*look.checkBox);
  _parts.outlineImage->SetColor(look.color);
  // Set in both directions because rows are filled again: a star left on by an earlier filling
  // must go out if the mission is not met now.
  _parts.filledStar->SetActive(state == MissionState::Completed);
}

UIMissionItem::MissionState UIMissionItem::GetMissionState() const {
  const LevelMissionsManager& missions = Manager();
  switch (_itemType) {
    case ItemType::LevelCompleted:
      return missions.LevelCompleted() ? MissionState::Completed : MissionState::InProgress;
    case ItemType::Time:
      // Completion is asked first, so it wins should the manager report the time mission as both
      // met and failed.
      if (missions.TimeMissionCompleted()) return MissionState::Completed;
      return missions.TimeMissionFailed() ? MissionState::Failed : MissionState::InProgress;
    case ItemType::Challenge:
      break;
  }
  const LevelMissions* levelMissions = missions.LevelMissions();
  // A level without missions counts as not being a tools challenge and takes the simpler path
  // below.
  bool toolsUsage = levelMissions != nullptr && levelMissions->ChallengeType == MissionChallengeType::ToolsUsage;
  // For these challenges a true status means met, and they are never shown as failed.
  if (!toolsUsage) return missions.ChallengeMissionStatus() ? MissionState::Completed : MissionState::InProgress;
  // Staying within the allowance is met only by finishing; going over it is final for this play.
  if (missions.ChallengeMissionCompleted()) return MissionState::Completed;
  // Here the same status means still within the allowance. With the challenge not yet completed,
  // true gives InProgress and false gives Failed.
  return missions.ChallengeMissionStatus() ? MissionState::InProgress : MissionState::Failed;
}

std::string UIMissionItem::GetMissionTitleText() const {
  switch (_itemType) {
    case ItemType::LevelCompleted:
      return "[COMPLETIONIST]:";
    case ItemType::Time:
      return "[SPEED_RUN]:";
    case ItemType::Challenge:
      break;
  }
  return "[CHALLENGE]:";
}

std::string UIMissionItem::GetCheckBoxText() const {
  const LevelMissionsManager& missions = Manager();
  switch (_itemType) {
    case ItemType::LevelCompleted:
      return missions.GetLevelCompletedCheckBoxText();
    case ItemType::Time:
      return missions.GetTimeMissionCheckBoxText();
    case ItemType::Challenge:
      break;
  }
  return missions.GetChallengeMissionCheckBoxText();
}

}  // namespace game
