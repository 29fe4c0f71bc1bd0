/*
 * Provides the do-nothing object behind each Silent(). Each is a function-local static, made on
 * the first call and shared by later callers, and none holds any state.
 */
#include "game/level/level_hooks.h"

namespace game {
namespace {

class NoTimerView final : public LevelTimerView {
 public:
  void UpdateTime(float) override {}
};

class NoTutorials final : public LevelTutorials {
 public:
  void Run() override {}
  // Must be false: Level::StartUp waits while this is true, so the level would never start.
  bool Running() const override { return false; }
};

class NoFade final : public ScreenFade {
 public:
  void Show(float, std::function<void()> onComplete) override {
    // Work that waits for the fade still has to run, here before Show returns. The test is needed
    // because calling an empty std::function throws.
    if (onComplete) onComplete();
  }
  void Hide(float) override {}
};

class NoInterface final : public InterfaceHitTest {
 public:
  bool Covers(engine::Vector2) const override { return false; }
};

class NoTutorialReplay final : public TutorialReplay {
 public:
  bool HasTutorial(ToolType) const override { return false; }
  void Replay(ToolType) override {}
};

class NoHints final : public LevelHints {
 public:
  bool HintUsedThisPlay() const override { return false; }
};

}  // namespace

LevelHints& LevelHints::Silent() {
  static NoHints silent;
  return silent;
}

TutorialReplay& TutorialReplay::Silent() {
  static NoTutorialReplay silent;
  return silent;
}

LevelTimerView& LevelTimerView::Silent() {
  static NoTimerView silent;
  return silent;
}

LevelTutorials& LevelTutorials::Silent() {
  static NoTutorials silent;
  return silent;
}

ScreenFade& ScreenFade::Silent() {
  static NoFade silent;
  return silent;
}

InterfaceHitTest& InterfaceHitTest::Silent() {
  static NoInterface silent;
  return silent;
}

}  // namespace game
