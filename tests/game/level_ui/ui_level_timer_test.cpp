/*
 * Feeds chosen times to a level timer and reads the text label on the same object. The fixture
 * builds both anew for each test, and the placeholder text "--:--" shows whether the timer has
 * written anything yet. The cases pin down the format, the rewrite on a new whole second, and
 * negative, NaN and infinite times.
 */
#include "game/level_ui/ui_level_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace game {
namespace {

struct UILevelTimerTest : ::testing::Test {
  engine::Scene scene;
  engine::ui::Text* label = nullptr;
  UILevelTimer* timer = nullptr;

  void SetUp() override {
    std::unique_ptr<engine::GameObject> object = engine::ui::NewElement("Timer");
    label = &object->AddComponent<engine::ui::Text>();
    label->SetText("--:--");
    timer = &object->AddComponent<UILevelTimer>();
    // Moving the unique_ptr leaves the object itself in place, so label and timer still point at
    // its components.
    scene.Add(std::move(object));
  }
};

TEST_F(UILevelTimerTest, ShowsMinutesAndSecondsWithTheHoursDropped) {
  struct Case {
    float levelTime;
    const char* shown;
  };
  const Case cases[] = {
      {1.0F, "00:01"},    {59.99F, "00:59"},  {60.0F, "01:00"},   {125.5F, "02:05"},
      {3599.0F, "59:59"}, {3600.0F, "00:00"}, {3725.0F, "02:05"}, {7384.9F, "03:04"},
  };
  for (const Case& c : cases) {
    // 7384.9 is cut to 7384 whole seconds, which is 2 h 3 min 4 s, so 03:04 is shown.
    timer->UpdateTime(c.levelTime);
    EXPECT_EQ(label->GetText(), c.shown) << c.levelTime;
  }
}

TEST_F(UILevelTimerTest, TheLabelIsRewrittenOnlyWhenTheWholeSecondChanges) {
  timer->UpdateTime(5.2F);
  EXPECT_EQ(label->GetText(), "00:05");
  label->SetText("marker");
  timer->UpdateTime(5.9F);
  EXPECT_EQ(label->GetText(), "marker");
  timer->UpdateTime(6.0F);
  EXPECT_EQ(label->GetText(), "00:06");
}

TEST_F(UILevelTimerTest, ANewLevelsFirstFractionOfASecondKeepsTheLastText) {
  // The previous level's label ended on second 0 (or nothing was shown yet): 0.4 s is the same second.
  timer->UpdateTime(0.4F);
  EXPECT_EQ(label->GetText(), "--:--");
  timer->UpdateTime(1.0F);
  timer->UpdateTime(0.4F);
  EXPECT_EQ(label->GetText(), "00:00") << "back from another second it is shown";
}

TEST_F(UILevelTimerTest, ABrokenTimerReadsAsZeroInsteadOfWrapping) {
  timer->UpdateTime(3.0F);
  for (float broken : {-2.5F, std::numeric_limits<float>::quiet_NaN()}) {
    // Back to second 3 before each value; otherwise NaN would find the label already at 00:00 and
    // prove nothing.
    timer->UpdateTime(3.0F);
    timer->UpdateTime(broken);
    EXPECT_EQ(label->GetText(), "00:00") << broken;
    EXPECT_EQ(timer->LastTime(), 0);
  }
  timer->UpdateTime(std::numeric_limits<float>::infinity());
  EXPECT_EQ(timer->LastTime(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(label->GetText(), UILevelTimer::FormatTime(std::numeric_limits<int32_t>::max()));
}

}  // namespace
}  // namespace game
