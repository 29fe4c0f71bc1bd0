// A game flow that only records what it was asked, for tests of the screens and buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/level/loading/level_data.h"
#include "game/level/themes/level_theme.h"
#include "game/services/game_flow.h"

namespace game::testing {

class FakeGameFlow : public GameFlow {
 public:
  std::vector<std::string> calls;
  bool optionsOpen = false;
  bool overlayOpen = false;
  LevelData lastLevel;
  LevelTheme lastTheme{};
  // Told of every call as it comes, to interleave it with a test's other records.
  std::function<void(const std::string&)> onCall;

  void LoadMainMenu() override { Record("LoadMainMenu"); }
  void LoadLevelSelect(bool navigate) override {
    Record(navigate ? "LoadLevelSelect(true)" : "LoadLevelSelect(false)");
  }
  void LoadGameWithLevel(const LevelData& level, LevelTheme theme) override {
    Record("LoadGameWithLevel(" + std::to_string(level.LevelId) + ")");
    lastLevel = level;
    lastTheme = theme;
  }
  void ShowStory(StoryType, std::function<void()>) override { Record("ShowStory"); }
  void ShowOptions() override { Record("ShowOptions"); }
  void HideOptions() override { Record("HideOptions"); }
  bool OptionsOpen() const override { return optionsOpen; }
  void ShowStoryBrowser() override { Record("ShowStoryBrowser"); }
  bool AnyOverlayPopupOpen() const override { return overlayOpen || optionsOpen; }
  void Quit() override { Record("Quit"); }

 private:
  void Record(std::string call) {
    if (onCall) onCall(call);
    calls.push_back(std::move(call));
  }
};

}  // namespace game::testing
