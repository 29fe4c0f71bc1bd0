// What the game screen shows in place of a level that could not be loaded: a short message over
// the empty screen and one button, back to the map. It follows the levels manager: shown when a
// load fails, hidden when a level loads and whenever the screen is left.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/di/injectable.h"
#include "game/level/loading/level_data.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class GameFlow;
class LevelsManager;

class UILevelLoadFailed : public engine::Component, public engine::Injectable {
 public:
  static constexpr const char* CanvasName = "LevelLoadFailed";
  static constexpr const char* BackButtonName = "Back To Map Button";
  static constexpr const char* MessageKey = "[LEVEL_LOAD_FAILED]";
  // Above the level's interface and its popups.
  static constexpr int SortingOrder = 40;

  struct Parts {
    engine::GameObject* content = nullptr;
    engine::ui::Text* message = nullptr;
  };

  // The levels manager is required; the flow is optional (without it the button does nothing).
  void Inject(engine::Container& container) override;
  void SetParts(const Parts& parts) { _parts = parts; }
  const Parts& GetParts() const { return _parts; }
  bool Shown() const;

  void OnBackButton();

  // The canvas with the hidden message, not yet in a scene and not injected.
  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnLevelLoadFailed(const std::string& error);
  void OnLevelLoaded(const LevelData&);
  void SetShown(bool shown);

  LevelsManager* _levelsManager = nullptr;
  GameFlow* _gameFlow = nullptr;
  Parts _parts;
  bool _subscribed = false;
};

}  // namespace game
