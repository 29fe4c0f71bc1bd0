// One row of the missions popup: a mission's title and description, its state in words and in
// colour (in progress, met, missed), the check box with what it checks, the experience it is worth
// and the star, shown once the mission is met. Filled anew from the level's missions manager each
// time the popup opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class LevelMissionsManager;

class UIMissionItem : public engine::Component {
 public:
  // The mission a row shows; the mission texts number them the same way.
  enum class ItemType : int32_t { LevelCompleted = 0, Time = 1, Challenge = 2 };
  enum class MissionState : int32_t { Completed = 0, InProgress = 1, Failed = 2 };

  // Every mission is worth the same; the text does not follow the experience table.
  static constexpr const char* ExpText = "+500XP";

  // The layout's objects, set by the builder.
  struct Parts {
    engine::GameObject* filledStar = nullptr;
    engine::ui::Image* outlineImage = nullptr;
    engine::ui::Text* missionProgressText = nullptr;
    engine::ui::Text* missionTitleText = nullptr;
    engine::ui::Text* missionDescriptionText = nullptr;
    engine::ui::Image* checkBoxImage = nullptr;
    engine::ui::Text* checkBoxText = nullptr;
    engine::ui::Image* expImage = nullptr;
    engine::ui::Text* expText = nullptr;
  };
  struct CheckBoxSprites {
    std::shared_ptr<engine::Sprite> empty;
    std::shared_ptr<engine::Sprite> positive;
    std::shared_ptr<engine::Sprite> negative;
  };
  struct Colors {
    engine::Color completed{0.30F, 0.66F, 0.17F, 1.0F};
    engine::Color inProgress = engine::Color::White();
    engine::Color failed{1.0F, 0.0F, 0.0F, 1.0F};
    engine::Color expDisabled{0.5F, 0.5F, 0.5F, 0.5F};
  };

  void SetItemType(ItemType itemType) { _itemType = itemType; }
  ItemType GetItemType() const { return _itemType; }
  void SetParts(const Parts& parts) { _parts = parts; }
  const Parts& GetParts() const { return _parts; }
  void SetCheckBoxSprites(CheckBoxSprites sprites) { _checkBox = std::move(sprites); }
  const CheckBoxSprites& GetCheckBoxSprites() const { return _checkBox; }
  void SetColors(const Colors& colors) { _colors = colors; }
  const Colors& GetColors() const { return _colors; }

  // Fills the row from the manager, which must outlive the row's use of it: the row forgets it
  // when it is deactivated (the popup shut).
  void Initialize(const LevelMissionsManager& missionsManager);
  // The state of this row's mission now; throws std::logic_error before Initialize.
  MissionState GetMissionState() const;
  // The templates the row's labels show (keys in brackets, translated by the language manager).
  std::string GetMissionTitleText() const;
  std::string GetCheckBoxText() const;

 protected:
  void OnDisable() override { _missionsManager = nullptr; }

 private:
  const LevelMissionsManager& Manager() const;
  void RequireParts() const;
  void ShowState(MissionState state);

  ItemType _itemType = ItemType::LevelCompleted;
  Parts _parts;
  CheckBoxSprites _checkBox;
  Colors _colors;
  const LevelMissionsManager* _missionsManager = nullptr;
};

}  // namespace game
