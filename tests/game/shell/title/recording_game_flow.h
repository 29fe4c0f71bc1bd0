// A game flow that only remembers what it was asked, in order, for screens tested without the flow.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/services/game_flow.h"

namespace game::testing {

// Calls are kept as plain strings in the order made, and nothing is loaded or shown.
class RecordingGameFlow : public GameFlow {
 public:
  void LoadMainMenu() override { calls.push_back("LoadMainMenu"); }
  // The argument becomes part of the string, so tests can count "LoadLevelSelect(true)" apart from
  // the false case.
  void LoadLevelSelect(bool navigateToNextLevel) override {
    calls.push_back(navigateToNextLevel ? "LoadLevelSelect(true)" : "LoadLevelSelect(false)");
  }
  void LoadGameWithLevel(const LevelData&, LevelTheme) override { calls.push_back("LoadGameWithLevel"); }
  // The callback is dropped without being run, so whatever a screen leaves for after the story
  // does not happen.
  void ShowStory(StoryType, std::function<void()>) override { calls.push_back("ShowStory"); }
  void ShowOptions() override { calls.push_back("ShowOptions"); }
  void HideOptions() override { calls.push_back("HideOptions"); }
  // Stays false even after ShowOptions.
  bool OptionsOpen() const override { return false; }
  void ShowStoryBrowser() override { calls.push_back("ShowStoryBrowser"); }
  bool AnyOverlayPopupOpen() const override { return false; }
  void Quit() override { calls.push_back("Quit"); }

  std::vector<std::string> calls;
};

}  // namespace game::testing
