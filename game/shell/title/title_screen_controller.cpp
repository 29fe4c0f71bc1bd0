/*
 * Runs the title screen from wiring to hand-off. Scene parts and services arrive first, Awake
 * records where the cat sits, enabling subscribes to taps and starts the fade-in, and Initialize
 * lays a landscape into the sand world. After that Update counts down to each bomb, and an
 * explosion reports back through a callback that may change the cat's face. Starting the game or
 * opening the sandbox sets a shared flag that makes later taps do nothing until the screen is
 * enabled or initialized again. Disabling drops the tap subscription, the waiting bombs and the
 * tweens.
 */
#include "game/shell/title/title_screen_controller.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/finger.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/loop/game_loop.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/level/objects/cat_face.h"
#include "game/level/themes/theme_manager.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/services/dynamic_text.h"
#include "game/services/game_flow.h"
#include "game/services/language_manager.h"
#include "game/shell/title/title_screen_bomb.h"
#include "game/ui_helpers/ui_raycaster.h"
#include "game/ui_helpers/utilities.h"

namespace game {

// Has to run before Awake, which reads the cat's position and fills the hint through these
// pointers. The two builders are moved in; the rest are borrowed pointers that may be null, in
// which case the feature they serve is skipped.
void TitleScreenController::SetParts(Parts parts) {
  _clickArea = parts.clickArea;
  _sandContainer = std::move(parts.sandContainer);
  _itemSpawnBounds = parts.itemSpawnBounds;
  _itemsContainer = parts.itemsContainer;
  _titleScreenBomb = std::move(parts.titleScreenBomb);
  _catTransform = parts.catTransform;
  _background = parts.background;
  _title = parts.title;
  _hint = parts.hint;
  _hintGroup = parts.hintGroup;
}

// Services taken with Resolve are used later without a check, while the TryResolve ones may be
// null and are tested at each use. OnEnable dereferences _touch, so injection must come before
// enabling.
void TitleScreenController::Inject(engine::Container& container) {
  _instantiator = &container;
  _gameFlowController = &container.Resolve<GameFlow>();
  _viewToSandConverter = &container.Resolve<ViewToSandConverter>();
  _themeManager = container.TryResolve<ThemeManager>();
  _touch = &container.Resolve<engine::Touch>();
  _keys = &container.Resolve<engine::Keys>();
  _gameLoop = &container.Resolve<engine::GameLoop>();
  _mainCamera = &container.Resolve<engine::Camera>("MainCamera");
  _languageManager = container.TryResolve<LanguageManager>();
  _localization = container.TryResolve<engine::Localization>();
}

void TitleScreenController::Awake() {
  // Where the cat was placed, so each visit finds it on its hill whatever the bombs did to it.
  if (_catTransform != nullptr) _initialCatPosition = _catTransform->Position();
  FillHint();
}

// The language manager takes precedence over plain localization; with neither bound, the hint
// keeps the text it was built with.
void TitleScreenController::FillHint() {
  if (_hint == nullptr) return;
  if (_languageManager != nullptr)
    LanguageManager::SetDynamicText(*_hint, HintText);
  else if (_localization != nullptr)
    _hint->SetText(TranslateTemplate(HintText, [this](const std::string& key) {
      return _localization->GetString(LanguageManager::MainTable, key);
    }));
}

void TitleScreenController::OnEnable() {
  _starting = false;
  _touch->OnFingerTap.Add(this, &TitleScreenController::OnFingerTap);
  StartRoutine(ShowTitle());
}

void TitleScreenController::OnDisable() {
  // Without this a disabled title would still answer taps and could start the game.
  _touch->OnFingerTap.Remove(this, &TitleScreenController::OnFingerTap);
  // Bombs still waiting vanish without a bang.
  if (_itemsContainer != nullptr) Utilities::RemoveAllChildren(_itemsContainer->transform());
  StopTitleAnimations();
}

// Draws the theme ahead of Initialize, so its preparation is done before the landscape is laid.
// The flag tells Initialize to keep this draw.
void TitleScreenController::PrepareLook() {
  if (_themeManager == nullptr) return;
  _theme = _themeManager->GetRandomTheme(engine::Random::Shared());
  _themeManager->PrepareTheme(_theme);
  _themeChosen = true;
}

void TitleScreenController::Initialize() {
  _starting = false;
  if (_themeManager != nullptr) {
    // Reads and clears the flag in one step: a theme drawn by PrepareLook serves one Initialize,
    // and a later one without preparation draws afresh.
    if (!std::exchange(_themeChosen, false)) _theme = _themeManager->GetRandomTheme(engine::Random::Shared());
    if (_background != nullptr) _background->SetSprite(_themeManager->GetBackgroundForTheme(_theme));
  }
  if (_sandContainer) {
    engine::GameObject& copy = _instantiator->Instantiate(_sandContainer(), scene(), &gameObject());
    copy.SetActive(true);
    // The theme goes on before the conversion, so the sand is made from the themed copy and not
    // from its authored look.
    if (_themeManager != nullptr) _themeManager->ApplyThemeToTilesContainer(_theme, copy);
    _viewToSandConverter->ConvertContainer(copy);
  }
  _spawnItemTimer = FirstItemDelay;
  PutCatBack();
  engine::Log::Info("Title screen laid in the {} theme", LevelThemeName(_theme));
}

// Transform and body get the same pose, and both velocities are zeroed; otherwise a cat thrown
// about by bombs would carry its old motion into the new visit.
void TitleScreenController::PutCatBack() {
  if (_catTransform == nullptr) return;
  _catTransform->SetPosition(_initialCatPosition);
  _catTransform->SetRotation(0.0F);
  if (auto* body = _catTransform->gameObject().GetComponent<engine::Rigidbody2D>()) {
    body->SetPosition(_initialCatPosition);
    body->SetRotation(0.0F);
    body->SetVelocity({0.0F, 0.0F});
    body->SetAngularVelocity(0.0F);
  }
}

void TitleScreenController::Update() {
  _spawnItemTimer -= scene().time().deltaTime;
  if (_spawnItemTimer <= 0.0F) {
    // The timer is set anew, not added to, so a long frame yields one bomb and the overshoot is
    // dropped: with 0.1 s left and a 0.5 s frame it falls to -0.4, one bomb spawns, and the next
    // wait is a full 1 to 3 s.
    _spawnItemTimer = engine::Random::Shared().Range(MinSpawnInterval, MaxSpawnInterval);
    SpawnItem();
  }
  if (_keys->GetKeyDown(engine::Key::Escape)) {
    engine::Log::Info("Escape on the title screen: quitting");
    _gameLoop->RequestQuit();
  }
}

void TitleScreenController::LateUpdate() {
  if (_background != nullptr && _background->GetSprite()) _background->CoverView(*_mainCamera);
}

// Needs _itemSpawnBounds to be set; SpawnItem checks that first. Bounds starting at x = -4 with
// width 8 give an x between -4 and 4.
engine::Vector2 TitleScreenController::GetRandomSpawnPosition() const {
  engine::Rect bounds = _itemSpawnBounds->Bounds();
  engine::Random& random = engine::Random::Shared();
  float x = random.Range(bounds.x, bounds.x + bounds.width);
  float y = random.Range(bounds.y, bounds.y + bounds.height);
  return {x, y};
}

void TitleScreenController::SpawnItem() {
  if (!_titleScreenBomb || _itemsContainer == nullptr || _itemSpawnBounds == nullptr) return;
  engine::Vector2 position = GetRandomSpawnPosition();
  std::unique_ptr<engine::GameObject> bomb = _titleScreenBomb();
  engine::Transform& t = bomb->transform();
  // The random point is in world space, but the bomb will hang under the items container, so it is
  // converted to that parent's local space before being attached.
  t.SetLocalPosition(_itemsContainer->transform().InverseTransformPoint(position));
  t.SetLocalRotation(0.0F);
  engine::GameObject& spawned = _instantiator->Instantiate(std::move(bomb), scene(), _itemsContainer);
  // The callback holds a bare this, so the bombs must not outlive the controller; OnDisable clears
  // the container they live in.
  if (auto* item = spawned.GetComponent<TitleScreenBomb>())
    item->SetOnExplode([this](engine::Vector2 at) { OnItemExploded(at); });
}

void TitleScreenController::OnItemExploded(engine::Vector2 position) {
  if (_catTransform == nullptr) return;
  auto* face = _catTransform->gameObject().GetComponent<CatFace>();
  // The distance test is strict: a bang at offset (2, 2) is about 2.83 away and shocks the cat for
  // 0.8 s, while one at exactly 3 does not.
  if (face != nullptr && (position - _catTransform->Position()).Magnitude() < CatStartleDistance)
    face->SetFace(CatFace::FaceType::Shocked, CatStartleTime);
}

void TitleScreenController::OnFingerTap(const engine::Finger& finger) {
  if (_starting || _clickArea == nullptr) return;
  if (UIRaycaster::Raycast(finger.ScreenPosition, _clickArea, "UI")) StartGame();
}

// Sets the flag before asking for the level select, so a second tap during the change is dropped
// in OnFingerTap. The flag is not tested here.
void TitleScreenController::StartGame() {
  _starting = true;
  engine::Log::Info("Title screen tapped: starting the game");
  _gameFlowController->LoadLevelSelect(true);
}

void TitleScreenController::OpenSandbox() {
  if (_starting) return;
  _starting = true;
  engine::Log::Info("Title screen: opening the sandbox");
  _gameFlowController->LoadSandbox();
}

// Counted from the start of the routine, the name fades from 0.3 s to 1.5 s and the hint begins at
// 1.4 s, just before the name is done. Both are made transparent before the first wait so neither
// shows early.
engine::Routine TitleScreenController::ShowTitle() {
  engine::TweenManager& tweens = scene().tweens();
  if (_title != nullptr) _title->SetAlpha(0.0F);
  if (_hintGroup != nullptr) _hintGroup->SetAlpha(0.0F);
  co_await engine::WaitForSeconds(TitleFadeDelay);
  if (_title != nullptr) {
    engine::ui::Text* title = _title;
    tweens
        .To([title] { return title->Alpha(); }, [title](float a) { title->SetAlpha(a); }, 1.0F, TitleFadeDuration,
            title)
        .SetEase(engine::Ease::OutQuad);
    // A gentle settle of the name as it appears.
    title->transform().SetLocalScale({0.9F, 0.9F});
    // OutBack swings slightly past full size before settling at 1.
    tweens.Scale(title->transform(), 1.0F, TitleFadeDuration).SetEase(engine::Ease::OutBack);
  }
  co_await engine::WaitForSeconds(HintDelay);
  if (_hintGroup == nullptr) co_return;
  engine::ui::CanvasGroup* group = _hintGroup;
  auto alpha = [group] { return group->Alpha(); };
  auto setAlpha = [group](float a) { group->SetAlpha(a); };
  // The endless alpha loop starts only once this fade reaches 1, so it swings between 1 and 0.6.
  // Both tweens name the group as their target, which lets StopTitleAnimations end either one.
  tweens.To(alpha, setAlpha, 1.0F, HintPulseDuration, group)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([alpha, setAlpha, group, &tweens] {
        // Breathes between full and softer, a little larger at its brightest.
        tweens.To(alpha, setAlpha, HintSoftAlpha, HintPulseDuration, group)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
      });
  engine::Transform& pulse = group->transform();
  // Puts back the resting size, since an earlier visit may have been cut off mid-pulse. This swing
  // starts with the fade and has the same duration, so the hint is largest, 1.06, when its alpha
  // is 1.
  pulse.SetLocalScale({1.0F, 1.0F});
  tweens.Scale(pulse, HintPulseScale, HintPulseDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

// Each piece needs two kills because its alpha tween is tied to the component and its scale tween
// to the transform. The hint's loops have no end of their own, so they would otherwise keep
// running after the title is disabled.
void TitleScreenController::StopTitleAnimations() {
  if (!HasScene()) return;
  engine::TweenManager& tweens = scene().tweens();
  if (_title != nullptr) {
    tweens.Kill(_title);
    tweens.Kill(&_title->transform());
  }
  if (_hintGroup != nullptr) {
    tweens.Kill(_hintGroup);
    tweens.Kill(&_hintGroup->transform());
  }
}

}  // namespace game
