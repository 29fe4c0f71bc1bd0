/*
 * Shows a pointing hand by switching between two child pictures, raised and pressed. Update drives
 * the switching on a timer in play, while in recorder mode the finger events drive both pose and
 * position. Inject must run before OnEnable for the finger events to be subscribed. The pose has
 * no flag of its own: Up reads it from the raised picture.
 */
#include "game/tutorials/tutorial_hand.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/finger.h"
#include "engine/input/touch.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/ui_elements.h"

namespace game {

TutorialHand& TutorialHand::AddTo(engine::GameObject& root, const std::string& artFolder) {
  engine::ui::RectTransform& rect = engine::ui::CreateElement(root, "Hand");
  // The fingertip is the point the hand shows.
  engine::ui::Place(rect, {0.0F, 0.0F}, {0.0F, 0.0F}, Size, {44.0F / 128.0F, 1.0F - 10.0F / 160.0F});
  auto pose = [&](const char* name, const char* art) {
    engine::ui::Image& image =
        ui_elements::AddPicture(rect.gameObject(), name, ui_elements::LoadArt(artFolder, art));
    engine::ui::Stretch(image.rectTransform());
    return &image.gameObject();
  };
  auto& hand = rect.gameObject().AddComponent<TutorialHand>();
  hand.SetPoses(pose("Up", "tutorial_hand_up"), pose("Down", "tutorial_hand_down"));
  return hand;
}

void TutorialHand::Inject(engine::Container& container) {
  _camera = container.TryResolve<engine::Camera>("MainCamera");
  _touch = container.TryResolve<engine::Touch>();
}

void TutorialHand::SetPoses(engine::GameObject* up, engine::GameObject* down) {
  _up = up;
  _down = down;
}

void TutorialHand::Awake() { _rectTransform = gameObject().GetComponent<engine::ui::RectTransform>(); }

void TutorialHand::SetActive(bool active) {
  // Only a hidden hand is reset to raised, so repeated calls with true do not interrupt a tap in
  // progress.
  if (active && !gameObject().ActiveSelf()) SetState(true);
  gameObject().SetActive(active);
}

void TutorialHand::SetState(bool up) {
  if (_up != nullptr) _up->SetActive(up);
  if (_down != nullptr) _down->SetActive(!up);
}

bool TutorialHand::Up() const { return _up != nullptr && _up->ActiveSelf(); }

void TutorialHand::SetScreenPosition(float x, float y) { gameObject().transform().SetPosition({x, y}); }

// Converts once: if the camera moves afterwards, the hand stays at its old screen point until this
// is called again. Without a camera it stays where it is.
void TutorialHand::SetWorldPosition(engine::Vector2 worldPosition) {
  if (_camera == nullptr) return;
  engine::Vector2 screen = _camera->WorldToScreenPoint(worldPosition);
  SetScreenPosition(screen.x, screen.y);
}

engine::Vector2 TutorialHand::ScreenPosition() const { return gameObject().transform().Position(); }

void TutorialHand::SetRecorderMode(bool recorderMode) {
  _inRecorderMode = recorderMode;
  // Both entering and leaving recorder mode raise the hand, so a press left over from the other
  // mode does not stick.
  SetState(true);
}

// Subscribed in either mode, and the handlers test the mode themselves, so it can change while the
// hand is enabled. OnDisable must remove exactly what is added here.
void TutorialHand::OnEnable() {
  if (_touch == nullptr) return;
  _touch->OnFingerDown.Add(this, &TutorialHand::OnFingerDown);
  _touch->OnFingerUpdate.Add(this, &TutorialHand::OnFingerUpdate);
  _touch->OnFingerUp.Add(this, &TutorialHand::OnFingerUp);
}

void TutorialHand::OnDisable() {
  if (_touch == nullptr) return;
  _touch->OnFingerDown.Remove(this, &TutorialHand::OnFingerDown);
  _touch->OnFingerUpdate.Remove(this, &TutorialHand::OnFingerUpdate);
  _touch->OnFingerUp.Remove(this, &TutorialHand::OnFingerUp);
}

void TutorialHand::Update() {
  if (_inRecorderMode) return;
  _animationTimer += scene().time().deltaTime;
  // Picks the hold time of the current pose, so a full tap takes 1.0 + 0.2 = 1.2 seconds. The
  // timer restarts from zero after a switch, dropping any overshoot of the frame.
  float hold = Up() ? UpTime : DownTime;
  if (_animationTimer < hold) return;
  SetState(!Up());
  _animationTimer = 0.0F;
}

void TutorialHand::OnFingerDown(const engine::Finger& finger) {
  if (!_inRecorderMode) return;
  SetScreenPosition(finger.ScreenPosition.x, finger.ScreenPosition.y);
  SetState(false);
}

void TutorialHand::OnFingerUpdate(const engine::Finger& finger) {
  if (!_inRecorderMode) return;
  SetScreenPosition(finger.ScreenPosition.x, finger.ScreenPosition.y);
}

void TutorialHand::OnFingerUp(const engine::Finger& finger) {
  if (!_inRecorderMode) return;
  SetScreenPosition(finger.ScreenPosition.x, finger.ScreenPosition.y);
  SetState(true);
}

}  // namespace game
