// The title screen: a live sand landscape in a random theme, bombs that drop in and blow scorched
// craters into it, the cat, the game's name settling in and a gently pulsing "tap to play" hint.
// A tap on the click area starts the game; escape (Android's back) quits.
//
// Build() makes the whole title root; instantiate it through the container, which must bind:
//   game::GameFlow, game::ViewToSandConverter, game::SandExtensions, game::SandWorldPro (the sand
//   colliders of the cat and the bombs), engine::Touch, engine::Keys, engine::GameLoop,
//   engine::Camera under "MainCamera", and itself (engine::Container) as the instantiator;
// and may bind game::ThemeManager (without it the landscape keeps its authored look over the
// camera's plain colour), game::SoundsManager (silent bombs) and game::LanguageManager (else the
// hint is translated through engine::Localization, when bound). The scene needs a physics world,
// and UIRaycaster must know the scene.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/di/injectable.h"
#include "game/level/themes/level_theme.h"
#include "game/shell/flow/screens.h"

namespace engine {
class Camera;
class Collider2D;
class Container;
class GameLoop;
class GameObject;
class Keys;
class Localization;
class SpriteRenderer;
class Touch;
class Transform;
struct Finger;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameFlow;
class LanguageManager;
class ThemeManager;
class ViewToSandConverter;

class TitleScreenController : public engine::Component, public engine::Injectable, public TitleScreen {
 public:
  static constexpr const char* TemplateName = "TitleScreen";
  static constexpr const char* HintText = "[TAP_TO_PLAY]";
  static constexpr float FirstItemDelay = 1.0F;
  static constexpr float MinSpawnInterval = 1.0F;
  static constexpr float MaxSpawnInterval = 3.0F;
  // The name fades and settles in, then the hint appears and starts to pulse.
  static constexpr float TitleFadeDelay = 0.3F;
  static constexpr float TitleFadeDuration = 1.2F;
  static constexpr float HintDelay = 1.1F;
  static constexpr float HintPulseDuration = 0.9F;
  static constexpr float HintSoftAlpha = 0.6F;
  static constexpr float HintPulseScale = 1.06F;
  // A bang this close makes the cat jump out of its skin for a moment.
  static constexpr float CatStartleDistance = 3.0F;
  static constexpr float CatStartleTime = 0.8F;

  // The scene parts the controller drives, as the builder makes them.
  struct Parts {
    engine::GameObject* clickArea = nullptr;
    // Makes a fresh copy of the landscape; empty when the landscape could not be read.
    engine::Templates::Builder sandContainer;
    engine::Collider2D* itemSpawnBounds = nullptr;
    engine::GameObject* itemsContainer = nullptr;
    engine::Templates::Builder titleScreenBomb;
    engine::Transform* catTransform = nullptr;
    engine::SpriteRenderer* background = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* hint = nullptr;
    // The hint with its backdrop, faded and pulsed as one.
    engine::ui::CanvasGroup* hintGroup = nullptr;
  };

  static std::string DefaultLandscapePath();
  // The whole title root. A landscape file that is missing or broken is logged with its name and
  // the field; the title then runs without a landscape.
  static std::unique_ptr<engine::GameObject> Build(const std::string& landscapePath = DefaultLandscapePath());
  static void RegisterTemplate(engine::Templates& templates);

  void SetParts(Parts parts);
  void Inject(engine::Container& container) override;

  // Lays the landscape into the sand world in a random theme, restarts the bombs' clock and puts
  // the cat back where it sat. Called right after the title's root is activated.
  void Initialize() override;
  void PrepareLook() override;
  void StartGame();
  // The spade in the corner: free play, which comes back to the title.
  void OpenSandbox();
  void SpawnItem();
  engine::Vector2 GetRandomSpawnPosition() const;

  float SpawnItemTimer() const { return _spawnItemTimer; }
  LevelTheme Theme() const { return _theme; }
  engine::GameObject* ClickArea() const { return _clickArea; }
  engine::GameObject* ItemsContainer() const { return _itemsContainer; }
  engine::Transform* CatTransform() const { return _catTransform; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnFingerTap(const engine::Finger& finger);
  void OnItemExploded(engine::Vector2 position);
  void PutCatBack();
  void FillHint();
  engine::Routine ShowTitle();
  void StopTitleAnimations();

  engine::GameObject* _clickArea = nullptr;
  engine::Templates::Builder _sandContainer;
  engine::Collider2D* _itemSpawnBounds = nullptr;
  engine::GameObject* _itemsContainer = nullptr;
  engine::Templates::Builder _titleScreenBomb;
  engine::Transform* _catTransform = nullptr;
  engine::SpriteRenderer* _background = nullptr;
  engine::Container* _instantiator = nullptr;
  GameFlow* _gameFlowController = nullptr;
  ViewToSandConverter* _viewToSandConverter = nullptr;
  const ThemeManager* _themeManager = nullptr;
  float _spawnItemTimer = FirstItemDelay;
  engine::Vector2 _initialCatPosition;

  engine::ui::Text* _title = nullptr;
  engine::ui::Text* _hint = nullptr;
  engine::ui::CanvasGroup* _hintGroup = nullptr;
  engine::Touch* _touch = nullptr;
  engine::Keys* _keys = nullptr;
  engine::GameLoop* _gameLoop = nullptr;
  engine::Camera* _mainCamera = nullptr;
  LanguageManager* _languageManager = nullptr;
  engine::Localization* _localization = nullptr;
  LevelTheme _theme = LevelTheme::Meadow;
  bool _themeChosen = false;  // by PrepareLook, for the next Initialize
  // One tap starts the game once; later taps before the screen is left are ignored.
  bool _starting = false;
};

}  // namespace game
