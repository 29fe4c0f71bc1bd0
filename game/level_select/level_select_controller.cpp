#include "game/level_select/level_select_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/progress_manager.h"
#include "game/level/themes/level_theme.h"
#include "game/level/themes/theme_manager.h"
#include "game/level_select/cat_walk.h"
#include "game/level_select/level_select_button.h"
#include "game/level_select/level_select_buttons_connections.h"
#include "game/level_select/level_select_scroll.h"
#include "game/level_ui/level_start_popup.h"
#include "game/services/game_flow.h"
#include "game/services/sounds_manager.h"

namespace game {
namespace {

// A walking cat is kept this far (fractions of the view's width) from either edge of the screen.
constexpr float FollowMargin = 0.25F;
// How quickly the view catches up with the walking cat (per second).
constexpr float FollowSpeed = 6.0F;
// Closer than this (world units) the view has caught up.
constexpr float FollowSettled = 0.01F;

}  // namespace

void LevelSelectController::SetParts(const Parts& parts) {
  _cat = parts.cat;
  _buttonsConnections = parts.buttonsConnections;
  _defaultLevelSelectButton = parts.defaultLevelSelectButton;
  _buttonsContainer = parts.buttonsContainer;
  _scroll = parts.scroll;
  _scrollRect = parts.scrollRect;
  // The map is ready from its creation on, before it is first shown: the flow may start a level
  // through it (after the intro story) or place the cat while it is still hidden.
  if (_cat != nullptr) _startPosition = _cat->LocalPosition();
  CollectButtons();
  _currentButton = _defaultLevelSelectButton;
}

void LevelSelectController::Inject(engine::Container& container) {
  _gameFlowController = &container.Resolve<GameFlow>();
  _rateGame = &container.Resolve<RatingPrompt>();
  _levelStartPopup = &container.Resolve<LevelStartPopup>();
  _levelsList = &container.Resolve<LevelsList>();
  _progressManager = &container.Resolve<ProgressManager>();
  _camera = &container.Resolve<engine::Camera>("MainCamera");
  _touch = &container.Resolve<engine::Touch>();
  _keys = &container.Resolve<engine::Keys>();
  _physics = &container.Resolve<engine::PhysicsWorld>();
  _themeManager = container.TryResolve<ThemeManager>();
  _soundsManager = container.TryResolve<SoundsManager>();
}

void LevelSelectController::Awake() {
  if (_levelStartPopup != nullptr && _levelStartPopup->IsOpen()) _levelStartPopup->Close();
  CheckThemes();
}

void LevelSelectController::CollectButtons() {
  _buttons.clear();
  if (_buttonsContainer == nullptr) return;
  for (size_t i = 1; i < _buttonsContainer->ChildCount(); ++i)
    _buttons.push_back(_buttonsContainer->Child(i).GetComponent<LevelSelectButton>());
}

void LevelSelectController::CheckThemes() const {
  if (_themeManager == nullptr) return;
  std::vector<LevelTheme> missing;
  for (LevelSelectButton* button : _buttons) {
    if (button == nullptr || std::find(missing.begin(), missing.end(), button->Theme()) != missing.end()) continue;
    // Asked without decoding: the pictures wait until a level is played in the theme.
    if (!_themeManager->HasTheme(button->Theme())) {
      // The level would fail to load in it; say so once, where the map is read.
      missing.push_back(button->Theme());
      engine::Log::Error("map.json: the theme {} of level {} has no entry in themes.json",
                         LevelThemeName(button->Theme()), button->LevelId());
    }
  }
}

void LevelSelectController::OnEnable() {
  if (_levelStartPopup != nullptr)
    _levelStartPopup->LevelStartClickedEvent.Add(this, &LevelSelectController::OnLevelStartClicked);
  if (_touch != nullptr) {
    _touch->OnFingerDown.Add(this, &LevelSelectController::OnFingerDown);
    _touch->OnFingerUpdate.Add(this, &LevelSelectController::OnFingerUpdateOrUp);
    _touch->OnFingerUp.Add(this, &LevelSelectController::OnFingerUpdateOrUp);
  }
  if (_rateGame != nullptr) _rateGame->TryToShow();
  if (_cat != nullptr) ScrollMapTo(_camera != nullptr ? _camera->transform().Position().x - CatPosition().x : 0.0F);
}

void LevelSelectController::OnDisable() {
  if (_levelStartPopup != nullptr) {
    _levelStartPopup->LevelStartClickedEvent.Remove(this, &LevelSelectController::OnLevelStartClicked);
    _levelStartPopup->Close();
  }
  if (_touch != nullptr) {
    _touch->OnFingerDown.Remove(this, &LevelSelectController::OnFingerDown);
    _touch->OnFingerUpdate.Remove(this, &LevelSelectController::OnFingerUpdateOrUp);
    _touch->OnFingerUp.Remove(this, &LevelSelectController::OnFingerUpdateOrUp);
  }
  _pressFinger = -1;
  _followingCat = false;
  // A walk left behind would open its popup over whatever screen comes next.
  StopWalking(true);
}

void LevelSelectController::Update() {
  // An open overlay (the options) answers escape itself.
  if (_keys != nullptr && _keys->GetKeyDown(engine::Key::Escape) && _gameFlowController != nullptr &&
      !_gameFlowController->AnyOverlayPopupOpen()) {
    _keys->UseKeyDown(engine::Key::Escape);
    _gameFlowController->LoadMainMenu();
  }
}

void LevelSelectController::LateUpdate() { FollowCat(); }

// ---- Taps ----

bool LevelSelectController::InputBlocked() const {
  return (_levelStartPopup != nullptr && _levelStartPopup->IsOpen()) ||
         (_gameFlowController != nullptr && _gameFlowController->AnyOverlayPopupOpen());
}

bool LevelSelectController::OnlyMapUnder(engine::Vector2 screenPosition) const {
  if (!HasScene()) return true;
  std::vector<engine::ui::RaycastResult> hits = engine::ui::UISystem::RaycastAll(scene(), screenPosition);
  if (hits.empty()) return true;
  if (_scrollRect == nullptr) return false;
  for (engine::GameObject* o = hits.front().gameObject; o != nullptr; o = o->Parent())
    if (o == &_scrollRect->gameObject()) return true;
  return false;
}

void LevelSelectController::OnFingerDown(const engine::Finger& finger) {
  if (_pressFinger >= 0 || InputBlocked() || !OnlyMapUnder(finger.ScreenPosition)) return;
  // The event system has already told the scroll view of this press.
  if (_scrollRect != nullptr && _scrollRect->PressCaughtGlide()) return;
  // The button is taken where the finger lands: the map may still move under it before it lifts.
  _pressedButton = ButtonAt(finger.ScreenPosition);
  if (_pressedButton == nullptr) return;
  _pressFinger = finger.Index;
  _followingCat = false;
}

// Every frame of the press: one that strays past the slop is a drag for good, even if it comes back.
void LevelSelectController::OnFingerUpdateOrUp(const engine::Finger& finger) {
  if (finger.Index != _pressFinger) return;
  if (finger.SwipeScreenDelta().Magnitude() >= TapSlop) {
    _pressFinger = -1;
    return;
  }
  if (!finger.Up) return;
  _pressFinger = -1;
  if (InputBlocked()) return;
  if (_soundsManager != nullptr) _soundsManager->PlayButtonLight();
  NavigateToButton(_pressedButton);
}

LevelSelectButton* LevelSelectController::ButtonAt(engine::Vector2 screenPosition) const {
  if (_camera == nullptr || _physics == nullptr) return nullptr;
  engine::Vector2 world = _camera->ScreenToWorldPoint(screenPosition);
  for (engine::Collider2D* collider : _physics->OverlapPointAll(world))
    if (auto* button = collider->gameObject().GetComponent<LevelSelectButton>()) return button;
  return nullptr;
}

// ---- Walking ----

void LevelSelectController::NavigateToButton(LevelSelectButton* button) {
  if (button == nullptr || _buttonsConnections == nullptr || _cat == nullptr) return;
  auto path = _buttonsConnections->FindPath(_currentButton, button);
  if (!path) return;
  _currentButton = button;
  StopWalking(true);
  Walk(*path);
  _followingCat = true;
}

void LevelSelectController::StopWalking(bool complete) {
  if (_cat == nullptr || !HasScene()) return;
  _cuttingWalkShort = true;
  scene().tweens().Kill(_cat, complete);
  _cuttingWalkShort = false;
}

void LevelSelectController::Walk(const std::vector<engine::Vector2>& worldPath) {
  engine::Transform* map = _cat->Parent();
  std::vector<engine::Vector2> points{_cat->LocalPosition()};
  for (engine::Vector2 p : worldPath) points.push_back(map != nullptr ? map->InverseTransformPoint(p) : p);
  auto walk = std::make_shared<CatWalk>(*_cat, std::move(points));
  float duration = static_cast<float>(worldPath.size()) * WalkSecondsPerPoint;
  scene()
      .tweens()
      .To([] { return 0.0F; }, [walk](float t) { walk->Apply(t); }, 1.0F, duration, _cat)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        if (!_cuttingWalkShort) ShowStartPopup();
      });
}

bool LevelSelectController::CatWalking() const {
  return _cat != nullptr && HasScene() && scene().tweens().IsTweening(_cat);
}

engine::Vector2 LevelSelectController::CatPosition() const {
  return _cat != nullptr ? _cat->LocalPosition() : engine::Vector2{};
}

void LevelSelectController::NavigateToNextLevel() {
  int i = GetNewestUnlockedLevelId();
  if (i >= 0) NavigateToButton(FindButton(i));
}

void LevelSelectController::MoveToDefaultPosition() {
  if (_cat == nullptr) return;
  StopWalking(false);
  _followingCat = false;
  int i = GetNewestUnlockedLevelId();
  if (i - 1 < 0) {
    _cat->SetLocalPosition(_startPosition);
  } else if (LevelSelectButton* button = FindButton(i - 1)) {
    _currentButton = button;
    _cat->SetPosition(button->transform().Position());
  }
  if (_camera != nullptr) ScrollMapTo(_camera->transform().Position().x - CatPosition().x);
}

int LevelSelectController::GetNewestUnlockedLevelId() const {
  if (_levelsList == nullptr || _progressManager == nullptr) return -1;
  for (const auto& level : _levelsList->Levels())
    if (level && _progressManager->GetProgress(WorldType::World1, level->LevelId) == LevelProgress::Unlocked)
      return level->LevelId;
  return -1;
}

// ---- The popup and the flow ----

void LevelSelectController::ShowStartPopup() {
  if (_currentButton == nullptr || _levelStartPopup == nullptr || _cat == nullptr) return;
  _levelStartPopup->Show(_currentButton->LevelId(), _cat->Position());
}

void LevelSelectController::OnLevelStartClicked() {
  if (_currentButton == nullptr || _levelsList == nullptr || _gameFlowController == nullptr) return;
  const LevelData* level = _levelsList->Find(_currentButton->LevelId());
  if (level == nullptr) return;
  _gameFlowController->LoadGameWithLevel(*level, _currentButton->Theme());
}

void LevelSelectController::LoadLevelByIndex(int index) {
  if (_levelsList == nullptr || _gameFlowController == nullptr) return;
  const LevelData* level = _levelsList->Find(index);
  if (level == nullptr) {
    engine::Log::Error("The map cannot start level {}: levels.json has no such level", index);
    return;
  }
  LevelSelectButton* button = FindButton(index);
  // A map that failed to load still lets the game go on, in the first theme.
  LevelTheme theme = button != nullptr ? button->Theme() : LevelTheme::Meadow;
  if (button == nullptr)
    engine::Log::Error("The map has no button for level {}; it starts in {}", index, LevelThemeName(theme));
  _gameFlowController->LoadGameWithLevel(*level, theme);
}

void LevelSelectController::PlayButtonSound() const {
  if (_soundsManager != nullptr) _soundsManager->PlayButtonPositive();
}

void LevelSelectController::OnOptionsClick() {
  if (_gameFlowController != nullptr) _gameFlowController->ShowOptions();
}

// The level-start popup's backdrop takes the taps on screen; these guards hold the bar still for
// whatever reaches a button all the same (a script, a press begun before the popup opened).
void LevelSelectController::OnStoryButtonClick() {
  if (_gameFlowController != nullptr && !InputBlocked()) _gameFlowController->ShowStoryBrowser();
}

void LevelSelectController::OnSandboxButtonClick() {
  if (_gameFlowController != nullptr && !InputBlocked()) _gameFlowController->LoadSandbox();
}

// ---- Buttons on screen ----

LevelSelectButton* LevelSelectController::FindButton(int levelId) const {
  if (levelId < 0 || static_cast<size_t>(levelId) >= _buttons.size()) return nullptr;
  return _buttons[static_cast<size_t>(levelId)];
}

int LevelSelectController::CurrentButtonLevelId() const {
  return _currentButton != nullptr ? _currentButton->LevelId() : -1;
}

bool LevelSelectController::BringButtonIntoView(int levelId) {
  LevelSelectButton* button = FindButton(levelId);
  if (button == nullptr || _scroll == nullptr || _camera == nullptr) return false;
  float local = button->transform().Position().x - _scroll->transform().Position().x;
  ScrollMapTo(_camera->transform().Position().x - local);
  return true;
}

std::optional<engine::Vector2> LevelSelectController::ButtonScreenPosition(int levelId) const {
  LevelSelectButton* button = FindButton(levelId);
  if (button == nullptr || _camera == nullptr) return std::nullopt;
  return _camera->WorldToScreenPoint(button->transform().Position());
}

void LevelSelectController::ScrollMapTo(float mapX) {
  if (_scroll == nullptr || _scrollRect == nullptr || _scrollRect->Content() == nullptr) return;
  engine::Vector2 content = _scrollRect->Content()->AnchoredPosition();
  _scrollRect->ScrollTo({_scroll->ContentXForMapX(mapX), content.y});
  _scroll->Follow();
}

void LevelSelectController::FollowCat() {
  if (!_followingCat || _scroll == nullptr || _scrollRect == nullptr || _camera == nullptr) return;
  // A finger on the map takes over from the follow.
  if (_scrollRect->Dragging()) {
    _followingCat = false;
    return;
  }
  engine::Rect view = _camera->WorldRect();
  float catX = _cat->Position().x;
  float low = view.x + view.width * FollowMargin;
  float high = view.x + view.width * (1.0F - FollowMargin);
  float shift = catX < low ? low - catX : (catX > high ? high - catX : 0.0F);
  if (std::fabs(shift) < FollowSettled) {
    _followingCat = CatWalking();
    return;
  }
  float dt = scene().time().deltaTime;
  float before = _scroll->transform().Position().x;
  ScrollMapTo(before + shift * std::min(1.0F, dt * FollowSpeed));
  // At the map's end the view can go no further.
  if (std::fabs(_scroll->transform().Position().x - before) < 1e-4F && !CatWalking()) _followingCat = false;
}

}  // namespace game
