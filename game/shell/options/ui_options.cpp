/*
 * Drives the options panel: it shows the stored settings on the controls and turns presses into
 * changes of sound, language, hints and accessibility. Open and Close only switch the object on
 * and off, and each enabling repaints the switches and sliders and plays the opening tween.
 * Injection and SetParts must come first, because those steps use the services and the controls.
 * Setting handlers write the value and then repaint from what is stored, while leaving the panel
 * goes through the game flow.
 */
#include "game/shell/options/ui_options.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/keys.h"
#include "engine/platform/platform.h"
#include "engine/storage/settings.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/level_hooks.h"
#include "game/level/progress/hint_settings.h"
#include "game/services/app_links.h"
#include "game/services/game_flow.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/shell/options/ui_options_tutorial_item.h"
#include "game/ui_helpers/accessibility_settings.h"

namespace game {
namespace {

constexpr engine::Color HintsOnTint{0.98F, 0.76F, 0.10F, 1.0F};
constexpr engine::Color HintsOffTint{0.62F, 0.60F, 0.58F, 1.0F};
constexpr engine::Color SwitchOnTint{0.31F, 0.56F, 0.84F, 1.0F};
constexpr engine::Color SwitchOffTint{0.62F, 0.60F, 0.58F, 1.0F};

}  // namespace


// The order is the order of the icons in the row, and the length decides how many slots Build
// makes.
std::vector<ToolType> UIOptions::DefaultTutorials() {
  return {ToolType::Sand,  ToolType::Water, ToolType::Lava,   ToolType::Acid,     ToolType::Eraser,
          ToolType::Bomb,  ToolType::Mine,  ToolType::Portal, ToolType::Attractor};
}

// The links and the settings are optional. Without settings the hint and accessibility switches
// show their defaults and ignore presses, and without links the privacy button only logs an error.
// Everything else is required.
void UIOptions::Inject(engine::Container& container) {
  _instantiator = &container;
  _soundsManager = &container.Resolve<SoundsManager>();
  _gameFlowController = &container.Resolve<GameFlow>();
  _localization = &container.Resolve<engine::Localization>();
  _keys = &container.Resolve<engine::Keys>();
  _links = container.TryResolve<AppLinks>();
  _settings = container.TryResolve<engine::Settings>();
  // Made current, so the labels are translated from the first opening.
  container.Resolve<LanguageManager>();
}

void UIOptions::Open() { gameObject().SetActive(true); }

void UIOptions::OnHintsClick() {
  if (_settings == nullptr) return;
  HintSettings hints(*_settings);
  // The stored value is the negative, "never offer", while the switch shows whether hints are
  // offered.
  hints.SetNeverOffer(!hints.NeverOffer());
  ShowHintsSwitch();
}

// Turns the stored negative around: NeverOffer true gives offered false, hence the grey face and
// the off icon. Without settings hints count as offered.
void UIOptions::ShowHintsSwitch() {
  if (_parts.hintsFace == nullptr || _parts.hintsIcon == nullptr) return;
  bool offered = _settings == nullptr || !HintSettings(*_settings).NeverOffer();
  _parts.hintsFace->SetColor(offered ? HintsOnTint : HintsOffTint);
  _parts.hintsIcon->SetSprite(offered ? _parts.hintsOnIcon : _parts.hintsOffIcon);
}
void UIOptions::OnReducedMotionClick() {
  if (_settings == nullptr) return;
  AccessibilitySettings access(*_settings);
  access.SetReducedMotion(!access.ReducedMotion());
  _soundsManager->PlayButtonLight();
  ShowAccessibilitySwitches();
}

void UIOptions::OnLeftHandedClick() {
  if (_settings == nullptr) return;
  AccessibilitySettings access(*_settings);
  access.SetLeftHanded(!access.LeftHanded());
  _soundsManager->PlayButtonLight();
  ShowAccessibilitySwitches();
}

void UIOptions::OnTextSizeClick() {
  if (_settings == nullptr) return;
  AccessibilitySettings(*_settings).StepTextSize();
  _soundsManager->PlayButtonLight();
  ShowAccessibilitySwitches();
}

// Repaints all three controls from the settings, whichever one was pressed. Without settings both
// switches show off and the text size is the first in the list.
void UIOptions::ShowAccessibilitySwitches() {
  bool reduced = _settings != nullptr && AccessibilitySettings(*_settings).ReducedMotion();
  ShowSwitch(_parts.reducedMotion, reduced);
  ShowSwitch(_parts.leftHanded, _settings != nullptr && AccessibilitySettings(*_settings).LeftHanded());
  // The size picks the label's key, so 100 gives "[TEXT_SIZE_100]", and each size needs its own
  // translated entry. The face is lit only above the first size.
  int size = _settings != nullptr ? AccessibilitySettings(*_settings).TextSize() : AccessibilitySettings::TextSizes[0];
  if (_parts.textSize.face != nullptr)
    _parts.textSize.face->SetColor(size > AccessibilitySettings::TextSizes[0] ? SwitchOnTint : SwitchOffTint);
  if (_parts.textSize.label != nullptr)
    LanguageManager::SetDynamicText(*_parts.textSize.label, "[TEXT_SIZE_" + std::to_string(size) + "]");
}

void UIOptions::ShowSwitch(const Parts::Switch& control, bool on) {
  if (control.face == nullptr || control.box == nullptr) return;
  control.face->SetColor(on ? SwitchOnTint : SwitchOffTint);
  control.box->SetSprite(on ? _parts.switchOnIcon : _parts.switchOffIcon);
}

void UIOptions::Close() { gameObject().SetActive(false); }
// Reads the panel's own flag, so an inactive parent does not make it count as closed.
bool UIOptions::IsOpen() const { return gameObject().ActiveSelf(); }

void UIOptions::Start() {
  for (auto& [label, key] : _parts.labels) LanguageManager::SetDynamicText(*label, key);
  CreateTutorialItems();
  UpdateSelectedLanguage();
  _localization->SelectedLocaleChanged.Add(this, &UIOptions::OnSelectedLocaleChanged);
  // Lets OnDestroy know there is a handler to remove, as a panel that was never opened may be
  // destroyed without Start having run.
  _subscribed = true;
}

void UIOptions::CreateTutorialItems() {
  engine::GameObject* slots = _parts.tutorialItemsContainer;
  if (slots == nullptr) throw std::logic_error("UIOptions on " + gameObject().Name() + " lacks its tutorial slots");
  // Stops at the shorter of the two lists. Tutorials beyond the last slot are left out and
  // reported below, not squeezed in.
  for (size_t i = 0; i < _tutorials.size() && i < slots->ChildCount(); ++i) {
    engine::GameObject& item = _instantiator->Instantiate(UIOptionsTutorialItem::Build(), scene(), &slots->Child(i));
    auto* tutorialItem = item.GetComponent<UIOptionsTutorialItem>();
    // The callback holds this panel's address, which stays good because the items hang below it in
    // the tree.
    tutorialItem->Initialize(_tutorials[i], [this](ToolType type) { OnTutorialClick(type); });
    _items.push_back(tutorialItem);
  }
  if (_tutorials.size() > slots->ChildCount())
    engine::Log::Error("The options have {} tutorial slots for {} tutorials", slots->ChildCount(), _tutorials.size());
}

// Runs at every opening, not just the first, so changes made elsewhere in the meantime show up.
void UIOptions::OnEnable() {
  // Set like a player's move, which writes the volume back as it is.
  if (_parts.musicSlider != nullptr) _parts.musicSlider->SetValue(_soundsManager->MusicVolume());
  if (_parts.soundSlider != nullptr) _parts.soundSlider->SetValue(_soundsManager->SoundVolume());
  ShowHintsSwitch();
  ShowAccessibilitySwitches();
  if (_parts.content == nullptr) return;
  engine::Transform& content = _parts.content->transform();
  // Reopening during the opening tween would otherwise leave two tweens pulling at the same scale.
  scene().tweens().Kill(&content);
  // Flattened to no height at full width, from which the panel unfolds downwards and upwards.
  // OutBack carries it slightly past full size before it settles.
  content.SetLocalScale({1.0F, 0.0F});
  // Under reduced motion the panel simply appears.
  float opening = AccessibilitySettings::MotionTime(_settings, OpeningTime);
  scene().tweens().Scale(content, engine::Vector2{1.0F, 1.0F}, opening).SetEase(engine::Ease::OutBack);
}

// Escape does what the quit button does, not the close button. The key is marked as used first, so
// later readers in the same frame do not act on it too.
void UIOptions::Update() {
  if (!_keys->GetKeyDown(engine::Key::Escape)) return;
  _keys->UseKeyDown(engine::Key::Escape);
  OnQuitClick();
}

void UIOptions::OnDestroy() {
  if (_subscribed) _localization->SelectedLocaleChanged.Remove(this, &UIOptions::OnSelectedLocaleChanged);
  _subscribed = false;
}

void UIOptions::OnMusicSlider(float value) { _soundsManager->SetMusicVolume(value); }

void UIOptions::OnSoundSlider(float value) { _soundsManager->SetSoundVolume(value); }

// Steps through the locales in a ring. With three of them, +1 from index 2 gives 3 and wraps to 0,
// and -1 from 0 wraps to 2. If the selected locale is not listed, index stays -1, so next leads to
// the first and previous, at -2, to the last.
void UIOptions::ChangeLanguage(int offset) {
  const std::vector<engine::Locale>& locales = _localization->AvailableLocales();
  if (locales.empty()) return;
  const engine::Locale& selected = _localization->SelectedLocale();
  int count = static_cast<int>(locales.size());
  int index = -1;
  for (int i = 0; i < count; ++i)
    if (locales[static_cast<size_t>(i)].Code == selected.Code) index = i;
  int next = index + offset;
  if (next >= count) next = 0;
  if (next < 0) next = count - 1;
  // Copied, because the references above point into the localization that the next call changes.
  const std::string code = locales[static_cast<size_t>(next)].Code;
  // The name on the plate is not set here: it follows through SelectedLocaleChanged, so a change
  // made elsewhere updates it as well.
  _localization->SetSelectedLocale(code);
  LanguageManager::SetLanguage(code);
  _soundsManager->PlayButtonLight();
}

void UIOptions::UpdateSelectedLanguage() {
  if (_parts.currentLanguage != nullptr) _parts.currentLanguage->SetText(_localization->SelectedLocale().NativeName);
}

void UIOptions::OnSelectedLocaleChanged(const engine::Locale&) { UpdateSelectedLanguage(); }

// A missing or empty address is logged and ends the press there, so the platform is never asked to
// open nothing.
void UIOptions::OnPrivacyClick() {
  if (_links == nullptr || _links->PrivacyPolicyUrl().empty()) {
    engine::Log::Error("The game has no privacy page to open");
    return;
  }
  engine::Log::Info("Opening the privacy page {}", _links->PrivacyPolicyUrl());
  if (!engine::Platform::OpenUrl(_links->PrivacyPolicyUrl()))
    engine::Log::Info("Nothing opened {}", _links->PrivacyPolicyUrl());
}

void UIOptions::OnTutorialClick(ToolType toolType) {
  // Looked up now: the tutorials may be bound after the panel was made.
  TutorialReplay& tutorials = _instantiator->ResolveOrSilent<TutorialReplay>();
  // A tool without a tutorial gives no sound and no replay.
  if (!tutorials.HasTutorial(toolType)) return;
  _soundsManager->PlayButtonPositive();
  tutorials.Replay(toolType);
}

// Hides the panel through the flow and not through Close, so the flow takes part in every way out.
void UIOptions::OnCloseClick() {
  _soundsManager->PlayButtonPositive();
  _gameFlowController->HideOptions();
}

// The options are hidden before the flow is asked to quit. Escape ends up here as well.
void UIOptions::OnQuitClick() {
  _soundsManager->PlayButtonNegative();
  _gameFlowController->HideOptions();
  _gameFlowController->Quit();
}

}  // namespace game
