// The words of a panel built before the language manager exists: each label keeps its
// localisation template and is filled the first time the panel starts, then follows the language.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"

namespace game {

class RateGameLabels : public engine::Component {
 public:
  void Add(engine::ui::Text& label, std::string key) { _labels.emplace_back(&label, std::move(key)); }

 protected:
  void Start() override {
    for (auto& [label, key] : _labels) LanguageManager::SetDynamicText(*label, key);
  }

 private:
  std::vector<std::pair<engine::ui::Text*, std::string>> _labels;
};

}  // namespace game
