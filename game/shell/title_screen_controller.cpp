/*
 * Builds a simple title screen in code and runs it: a background picture and the game's name drawn
 * twice, once as a shadow. The registered builder creates the children with invisible text, Start
 * finds them again by name, and a routine then fades and scales both texts in together. Meanwhile
 * the background is refitted to the camera each frame, Escape asks the game loop to quit, and
 * finger events are only logged.
 */
#include "game/shell/title_screen_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/loop/game_loop.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tween_manager.h"

namespace game {
namespace {

constexpr engine::Color TitleColor{1.0F, 0.98F, 0.9F, 1.0F};
// The alpha here is where the shadow's fade ends, not where it begins; AddTitleText starts each
// text at zero.
constexpr engine::Color ShadowColor{0.42F, 0.23F, 0.08F, 0.55F};
constexpr engine::Vector2 TitlePosition{0.0F, 1.1F};
constexpr engine::Vector2 ShadowOffset{0.06F, -0.08F};
constexpr float TitleLineHeight = 1.9F;

// Title and shadow share this helper so that their wording, font and line height cannot drift
// apart; only name, colour and sorting order differ. The colour's own alpha is dropped here, and
// ShowTitle brings it back.
engine::TextRenderer& AddTitleText(engine::GameObject& parent, const char* name, engine::Color color, int order) {
  engine::GameObject& object = parent.CreateChild(name);
  auto& text = object.AddComponent<engine::TextRenderer>();
  text.SetFontPath(engine::Fonts::GamePath());
  text.SetText("Sandcat");
  text.SetLineHeight(TitleLineHeight);
  text.SetColor(color.WithAlpha(0.0F));
  text.SetSortingLayerName("UI");
  text.SetSortingOrder(order);
  return text;
}

// The child names are a contract with Start, which looks them up by the same strings, so a rename
// has to be made in both places. Ownership of the whole tree passes to the caller.
std::unique_ptr<engine::GameObject> BuildTitleScreen() {
  auto root = std::make_unique<engine::GameObject>(TitleScreenController::TemplateName);
  engine::GameObject& background = root->CreateChild("Background");
  auto& sprite = background.AddComponent<engine::SpriteRenderer>();
  // A missing picture leaves the camera's plain colour behind the title.
  sprite.SetSprite(engine::Sprite::TryLoad(std::string(SANDCAT_GENERATED_DIR) + "/art/title_background.png", 80.0F));
  sprite.SetSortingLayerName("Background");
  // The shadow lands at (0.06, 1.02), a little right of and below the name at (0, 1.1), and its
  // order 0 keeps it behind the name's order 1.
  AddTitleText(*root, "TitleShadow", ShadowColor, 0).transform().SetLocalPosition(TitlePosition + ShadowOffset);
  AddTitleText(*root, "Title", TitleColor, 1).transform().SetLocalPosition(TitlePosition);
  root->AddComponent<TitleScreenController>();
  return root;
}

}  // namespace

void TitleScreenController::RegisterTemplate(engine::Templates& templates) {
  templates.Register(TemplateName, BuildTitleScreen);
}

// All four services are required: they are taken by reference and used without null checks, _touch
// as early as OnEnable.
void TitleScreenController::Inject(engine::Container& container) {
  _touch = &container.Resolve<engine::Touch>();
  _keys = &container.Resolve<engine::Keys>();
  _gameLoop = &container.Resolve<engine::GameLoop>();
  _mainCamera = &container.Resolve<engine::Camera>("MainCamera");
}

void TitleScreenController::OnEnable() {
  _touch->OnFingerDown.Add(this, &TitleScreenController::OnFingerDown);
  _touch->OnFingerUpdate.Add(this, &TitleScreenController::OnFingerUpdate);
  _touch->OnFingerUp.Add(this, &TitleScreenController::OnFingerUp);
  _touch->OnFingerTap.Add(this, &TitleScreenController::OnFingerTap);
}

// Mirrors OnEnable pair by pair; a handler added there needs its Remove here, or it would go on
// being called while the screen is disabled.
void TitleScreenController::OnDisable() {
  _touch->OnFingerDown.Remove(this, &TitleScreenController::OnFingerDown);
  _touch->OnFingerUpdate.Remove(this, &TitleScreenController::OnFingerUpdate);
  _touch->OnFingerUp.Remove(this, &TitleScreenController::OnFingerUp);
  _touch->OnFingerTap.Remove(this, &TitleScreenController::OnFingerTap);
}

// The lookups are dereferenced straight away, so all three children must exist under this object.
// The routine starts last because it uses both text pointers.
void TitleScreenController::Start() {
  _background = gameObject().FindChild("Background")->GetComponent<engine::SpriteRenderer>();
  _title = gameObject().FindChild("Title")->GetComponent<engine::TextRenderer>();
  _titleShadow = gameObject().FindChild("TitleShadow")->GetComponent<engine::TextRenderer>();
  StartRoutine(ShowTitle());
}

engine::Routine TitleScreenController::ShowTitle() {
  co_await engine::WaitForSeconds(TitleFadeDelay);
  engine::TweenManager& tweens = scene().tweens();
  for (engine::TextRenderer* text : {_title, _titleShadow}) {
    // Each text fades to its own colour's alpha, 1.0 for the name and 0.55 for the shadow, so the
    // shadow stays translucent.
    float alpha = text == _title ? TitleColor.a : ShadowColor.a;
    // The lambdas copy the text pointer, not a reference to the loop variable, because the tween
    // calls them long after the loop has ended.
    tweens.To([text] { return text->Alpha(); }, [text](float a) { text->SetAlpha(a); }, alpha, TitleFadeDuration, text)
        .SetEase(engine::Ease::OutQuad);
  }
  // A gentle settle of the name as it appears.
  _title->transform().SetLocalScale({0.92F, 0.92F});
  // Name and shadow get the same starting scale, duration and easing; a difference in any of them
  // would make the shadow slide out of step with the letters.
  _titleShadow->transform().SetLocalScale({0.92F, 0.92F});
  tweens.Scale(_title->transform(), 1.0F, TitleFadeDuration).SetEase(engine::Ease::OutBack);
  tweens.Scale(_titleShadow->transform(), 1.0F, TitleFadeDuration).SetEase(engine::Ease::OutBack);
}

void TitleScreenController::Update() {
  if (_keys->GetKeyDown(engine::Key::Escape)) {
    engine::Log::Info("Escape on the title screen: quitting");
    _gameLoop->RequestQuit();
  }
}

void TitleScreenController::LateUpdate() {
  // Repeated every frame so the picture keeps covering the view if the camera's view changes.
  if (_background != nullptr) _background->CoverView(*_mainCamera);
}

void TitleScreenController::OnFingerDown(const engine::Finger& finger) {
  engine::Log::Info("Finger {} down at ({}, {})", finger.Index, finger.ScreenPosition.x, finger.ScreenPosition.y);
}

// Writes a log line for each update event, so a finger that stays in contact can fill the log
// quickly.
void TitleScreenController::OnFingerUpdate(const engine::Finger& finger) {
  engine::Log::Info("Finger {} update at ({}, {})", finger.Index, finger.ScreenPosition.x, finger.ScreenPosition.y);
}

void TitleScreenController::OnFingerUp(const engine::Finger& finger) {
  engine::Log::Info("Finger {} up at ({}, {})", finger.Index, finger.ScreenPosition.x, finger.ScreenPosition.y);
}

// A tap is logged like the other finger events and has no effect on the game here.
void TitleScreenController::OnFingerTap(const engine::Finger& finger) {
  engine::Log::Info("Finger {} tap at ({}, {})", finger.Index, finger.ScreenPosition.x, finger.ScreenPosition.y);
}

}  // namespace game
