// The title screen: a landscape, the game's name fading in, and escape to quit. It grows into
// the live sand title scene; for now it also writes every finger event to the log, which is how
// replays and window input are checked by hand.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/di/injectable.h"

namespace engine {
class Camera;
class Container;
class GameLoop;
class Keys;
class SpriteRenderer;
class Templates;
class TextRenderer;
class Touch;
struct Finger;
}  // namespace engine

namespace game {

class TitleScreenController : public engine::Component, public engine::Injectable {
 public:
  static constexpr const char* TemplateName = "TitleScreen";
  static constexpr float TitleFadeDelay = 0.3F;
  static constexpr float TitleFadeDuration = 1.2F;

  static void RegisterTemplate(engine::Templates& templates);

  void Inject(engine::Container& container) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Routine ShowTitle();
  void OnFingerDown(const engine::Finger& finger);
  void OnFingerUpdate(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);
  void OnFingerTap(const engine::Finger& finger);

  engine::Touch* _touch = nullptr;
  engine::Keys* _keys = nullptr;
  engine::GameLoop* _gameLoop = nullptr;
  engine::Camera* _mainCamera = nullptr;
  engine::SpriteRenderer* _background = nullptr;
  engine::TextRenderer* _title = nullptr;
  engine::TextRenderer* _titleShadow = nullptr;
};

}  // namespace game
