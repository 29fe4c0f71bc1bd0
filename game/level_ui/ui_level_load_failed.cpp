/*
 * Keeps a hidden message over the game screen and switches it on and off as the levels manager
 * reports failed and finished loads. Build makes the tree and hands the component its parts;
 * Inject must supply the manager before Awake, which throws if either is lacking and otherwise
 * subscribes. From then on both event handlers, leaving the screen and the back button go through
 * SetShown, so the active flag of the content object is the whole shown state.
 */
#include "game/level_ui/ui_level_load_failed.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level/levels_manager.h"
#include "game/level_ui/ui_elements.h"
#include "game/services/game_flow.h"
#include "game/services/language_manager.h"

namespace game {
namespace {

using ui_elements::HomeTint;

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using namespace ui_elements;

constexpr Vector2 PanelSize{600.0F, 260.0F};
constexpr float ButtonSize = 84.0F;
constexpr Color Ink{0.38F, 0.23F, 0.10F, 1.0F};
constexpr Color Backdrop{0.07F, 0.04F, 0.02F, 0.55F};

}  // namespace

void UILevelLoadFailed::Inject(engine::Container& container) {
  _levelsManager = &container.Resolve<LevelsManager>();
  _gameFlow = container.TryResolve<GameFlow>();
  // Made current by resolving, so the message is translated when it first shows.
  container.TryResolve<LanguageManager>();
}

void UILevelLoadFailed::Awake() {
  if (_levelsManager == nullptr) throw std::logic_error("UILevelLoadFailed woke before it was injected");
  if (_parts.content == nullptr || _parts.message == nullptr)
    throw std::logic_error("UILevelLoadFailed on " + gameObject().Name() + " lacks its message");
  _levelsManager->LevelLoadFailedEvent.Add(this, &UILevelLoadFailed::OnLevelLoadFailed);
  _levelsManager->LevelLoadedEvent.Add(this, &UILevelLoadFailed::OnLevelLoaded);
  _subscribed = true;
}

void UILevelLoadFailed::OnDestroy() {
  // Awake may have thrown before subscribing, and then the manager pointer can still be null, so
  // the flag is tested before the pointer is used.
  if (!_subscribed) return;
  _levelsManager->LevelLoadFailedEvent.Remove(this, &UILevelLoadFailed::OnLevelLoadFailed);
  _levelsManager->LevelLoadedEvent.Remove(this, &UILevelLoadFailed::OnLevelLoaded);
  _subscribed = false;
}

// Leaving the screen forgets the failure: the next visit starts clean.
void UILevelLoadFailed::OnDisable() { SetShown(false); }

bool UILevelLoadFailed::Shown() const { return _parts.content != nullptr && _parts.content->ActiveSelf(); }

void UILevelLoadFailed::OnLevelLoadFailed(const std::string&) {
  // The reason is in the log for whoever made the level; the player gets the short version.
  LanguageManager::SetDynamicText(*_parts.message, MessageKey);
  SetShown(true);
}

void UILevelLoadFailed::OnLevelLoaded(const LevelData&) { SetShown(false); }

void UILevelLoadFailed::SetShown(bool shown) {
  if (_parts.content != nullptr) _parts.content->SetActive(shown);
}

void UILevelLoadFailed::OnBackButton() {
  // Hiding the content makes Shown false, so a repeated press asks for the map once. Without a
  // game flow the message stays up.
  if (!Shown() || _gameFlow == nullptr) return;
  SetShown(false);
  _gameFlow->LoadLevelSelect(false);
}

std::unique_ptr<engine::GameObject> UILevelLoadFailed::Build(const std::string& artFolder) {
  std::unique_ptr<engine::GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  auto& failed = root->AddComponent<UILevelLoadFailed>();
  Parts parts;
  // The backdrop takes every touch, so nothing of the empty level can be reached under it.
  ui::RectTransform& content = ui::CreateElement(*root, "Content");
  ui::Stretch(content);
  content.gameObject().AddComponent<ui::Image>().SetColor(Backdrop);
  parts.content = &content.gameObject();

  ui::RectTransform& panel = ui::CreateElement(content.gameObject(), "Panel");
  ui::Place(panel, {0.5F, 0.5F}, {0.0F, 0.0F}, PanelSize);
  AddSliced(panel.gameObject(), LoadArt(artFolder, "ui_panel"), PanelBorder, Color::White());
  ui::Text& message = AddLabel(panel.gameObject(), "Message", 30, Ink, ui::TextAnchor::MiddleCenter);
  // The second inset is 36 + 84 = 120, which clears the button: that stands 28 above the panel's
  // edge and is 84 high, so it ends at 112.
  ui::Stretch(message.rectTransform(), 40.0F, 36.0F + ButtonSize, 40.0F, 30.0F);
  FitWithin(message, 18, 30);
  parts.message = &message;

  engine::GameObject& back =
      AddIconButton(panel.gameObject(), BackButtonName, HomeTint, LoadArt(artFolder, "ui_button"),
                    LoadArt(artFolder, "button_home"));
  ui::Place(RectOf(back), {0.5F, 0.0F}, {0.0F, 28.0F}, {ButtonSize, ButtonSize}, {0.5F, 0.0F});
  float inset = ButtonSize * 0.2F;
  // Adding FaceLift to one inset and taking it from the opposite one shifts the icon without
  // resizing it: its height stays 84 - 2 * 16.8 = 50.4.
  ui::Stretch(RectOf(*back.FindChild("Icon")), inset, inset + FaceLift, inset, inset - FaceLift);
  // Capturing by reference holds because the button and the component belong to the same tree.
  back.GetComponent<ui::Button>()->OnClick.Add([&failed] { failed.OnBackButton(); });

  failed.SetParts(parts);
  // The root stays active, since the component on it must wake and subscribe to be told of a
  // failure.
  content.gameObject().SetActive(false);
  return root;
}

}  // namespace game
