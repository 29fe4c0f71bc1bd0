// The pointing hand over the interface. In play it taps by itself (raised for a second, pressed
// for a fifth) wherever it is put; in recorder mode it follows the finger instead, pressed while
// the finger is down, so a recorded clip shows where the player's finger goes.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/di/injectable.h"

namespace engine {
class Camera;
class GameObject;
class Touch;
struct Finger;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

namespace game {

class TutorialHand : public engine::Component, public engine::Injectable {
 public:
  static constexpr float UpTime = 1.0F;
  static constexpr float DownTime = 0.2F;
  static constexpr engine::Vector2 Size{64.0F, 80.0F};

  // The hand's element with its two poses, as a child of root (an element of a canvas); pictures
  // come from artFolder.
  static TutorialHand& AddTo(engine::GameObject& root, const std::string& artFolder);

  // The camera "MainCamera" and the touch input.
  void Inject(engine::Container& container) override;
  // Scene data: the two poses, children of this object.
  void SetPoses(engine::GameObject* up, engine::GameObject* down);

  void SetActive(bool active);
  void SetState(bool up);
  // Screen pixels, origin bottom-left.
  void SetScreenPosition(float x, float y);
  // World units (the play field lies at depth 0).
  void SetWorldPosition(engine::Vector2 worldPosition);
  void SetRecorderMode(bool recorderMode);

  bool Up() const;
  bool InRecorderMode() const { return _inRecorderMode; }
  engine::Vector2 ScreenPosition() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnFingerDown(const engine::Finger& finger);
  void OnFingerUpdate(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);

  engine::ui::RectTransform* _rectTransform = nullptr;
  engine::GameObject* _up = nullptr;
  engine::GameObject* _down = nullptr;
  const engine::Camera* _camera = nullptr;
  engine::Touch* _touch = nullptr;
  bool _inRecorderMode = false;
  float _animationTimer = 0.0F;
};

}  // namespace game
