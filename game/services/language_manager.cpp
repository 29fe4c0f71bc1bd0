#include "game/services/language_manager.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/di/container.h"

namespace game {
namespace {

// Every remembered label, in the order first filled, so refills run in a fixed order.
struct DynamicTexts {
  std::vector<std::unique_ptr<DynamicText>> inOrder;
  std::unordered_map<const engine::TextTarget*, DynamicText*> byLabel;

  void Forget(const engine::TextTarget* label) {
    auto it = byLabel.find(label);
    if (it == byLabel.end()) return;
    DynamicText* text = it->second;
    byLabel.erase(it);
    std::erase_if(inOrder, [text](const std::unique_ptr<DynamicText>& t) { return t.get() == text; });
  }
};

// One per process and never freed: a label that outlives static destruction can still forget itself.
DynamicTexts& DynamicTextsOfProcess() {
  static auto* texts = new DynamicTexts();
  return *texts;
}

}  // namespace

LanguageManager* LanguageManager::_current = nullptr;

LanguageManager::LanguageManager(engine::Localization& localization, engine::Settings& settings)
    : _localization(&localization), _settings(&settings) {
  BecomeCurrent();
}

LanguageManager::~LanguageManager() {
  Unsubscribe();
  if (_current == this) _current = nullptr;
}

void LanguageManager::Inject(engine::Container& container) {
  _localization = &container.Resolve<engine::Localization>();
  _settings = &container.Resolve<engine::Settings>();
  BecomeCurrent();
}

void LanguageManager::BecomeCurrent() { _current = this; }

void LanguageManager::Initialize() {
  if (_localization == nullptr) throw std::logic_error("LanguageManager is initialised before it was injected");
  const std::string stored = _settings->GetString(LanguageIdKey, "");
  // A code that no longer matches a locale is ignored, and left stored as it is.
  if (!stored.empty() && _localization->FindLocale(stored) != nullptr) _localization->SetSelectedLocale(stored);
  if (!_subscribed) {
    _localization->SelectedLocaleChanged.Add(this, &LanguageManager::OnLocaleChanged);
    _subscribed = true;
  }
}

void LanguageManager::Dispose() { Unsubscribe(); }

void LanguageManager::Unsubscribe() {
  if (!_subscribed) return;
  _localization->SelectedLocaleChanged.Remove(this, &LanguageManager::OnLocaleChanged);
  _subscribed = false;
}

LanguageManager& LanguageManager::Current() {
  if (_current == nullptr) throw std::logic_error("LanguageManager is used before one is set up");
  return *_current;
}

void LanguageManager::SetLanguage(const std::string& languageId) {
  engine::Settings& settings = *Current()._settings;
  settings.SetString(LanguageIdKey, languageId);
  // Written at once: the choice must survive the application being killed.
  settings.Save();
}

std::string LanguageManager::GetText(const std::string& key) {
  return Current()._localization->GetString(MainTable, key);
}

void LanguageManager::SetDynamicText(engine::TextTarget& label, const std::string& text) {
  GetOrCreateDynamicText(label, text).UpdateTextField();
}

DynamicText& LanguageManager::GetOrCreateDynamicText(engine::TextTarget& label, const std::string& text) {
  DynamicTexts& texts = DynamicTextsOfProcess();
  if (auto it = texts.byLabel.find(&label); it != texts.byLabel.end()) {
    it->second->UpdateText(text);
    return *it->second;
  }
  auto& created = texts.inOrder.emplace_back(std::make_unique<DynamicText>(label, text));
  texts.byLabel.emplace(&label, created.get());
  label.Destroyed.Add([](const engine::TextTarget* gone) { DynamicTextsOfProcess().Forget(gone); });
  return *created;
}

const DynamicText* LanguageManager::FindDynamicText(const engine::TextTarget& label) {
  const DynamicTexts& texts = DynamicTextsOfProcess();
  auto it = texts.byLabel.find(&label);
  return it == texts.byLabel.end() ? nullptr : it->second;
}

size_t LanguageManager::DynamicTextCount() { return DynamicTextsOfProcess().inOrder.size(); }

void LanguageManager::OnLocaleChanged(const engine::Locale&) {
  // By label rather than by entry: a refill may fill or destroy other labels on the way.
  std::vector<const engine::TextTarget*> labels;
  for (const auto& text : DynamicTextsOfProcess().inOrder) labels.push_back(&text->TextField());
  for (const engine::TextTarget* label : labels)
    if (auto it = DynamicTextsOfProcess().byLabel.find(label); it != DynamicTextsOfProcess().byLabel.end())
      it->second->UpdateTextField();
}

}  // namespace game
