// The stored text size: what a stored value reads as, the step from each size, and the size
// reaching every text through the engine's text scale.
#include "game/ui_helpers/accessibility_settings.h"

#include <gtest/gtest.h>

#include "engine/storage/settings.h"
#include "engine/ui/text_scale.h"
#include "tests/game/level/progress/progress_test_support.h"

namespace game {
namespace {

struct TextSizeTest : ::testing::Test {
  progress_testing::TempFolder folder{"sandcat_text_size"};
  engine::Settings settings{folder.path.string()};
  void TearDown() override { engine::ui::TextScale::Set(1.0F); }
};

TEST_F(TextSizeTest, AStoredValueReadsAsOneOfTheSizesAndEachStepsToTheNext) {
  struct Case {
    int stored;
    int reads, next;
  };
  // 0 stands for nothing stored; a value that is not a size, hand-edited or old, reads as 100.
  const Case cases[] = {{0, 100, 125},   {100, 100, 125}, {125, 125, 150},
                        {150, 150, 100}, {130, 100, 125}, {-5, 100, 125}};
  for (const Case& c : cases) {
    settings.DeleteAll();
    if (c.stored != 0) settings.SetInt(AccessibilitySettings::TextSizeKey, c.stored);
    AccessibilitySettings access(settings);
    EXPECT_EQ(access.TextSize(), c.reads) << c.stored;
    access.StepTextSize();
    EXPECT_EQ(access.TextSize(), c.next) << c.stored;
    EXPECT_FLOAT_EQ(engine::ui::TextScale::Get(), static_cast<float>(c.next) / 100.0F) << "applied at once";
    EXPECT_EQ(engine::Settings(folder.path.string()).GetInt(AccessibilitySettings::TextSizeKey), c.next)
        << "stored at once";
  }
}

TEST_F(TextSizeTest, ApplyingGivesTheTextsTheStoredSize) {
  settings.SetInt(AccessibilitySettings::TextSizeKey, 150);
  AccessibilitySettings(settings).ApplyTextSize();
  EXPECT_FLOAT_EQ(engine::ui::TextScale::Get(), 1.5F);
  settings.DeleteAll();
  AccessibilitySettings(settings).ApplyTextSize();
  EXPECT_FLOAT_EQ(engine::ui::TextScale::Get(), 1.0F) << "removed settings bring the designed size back";
}

}  // namespace
}  // namespace game
