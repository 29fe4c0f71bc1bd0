// The sweep for texts that run past their boxes: only what is on screen counts, and each one found
// is named by its path.
#include "game/ui_helpers/text_fit.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

// The platform is declared first, so it exists before the canvas is made and outlives the scene
// that owns the canvas.
struct TextFitTest : ::testing::Test {
  engine::Platform platform{{true, 1280, 592, "text fit"}};
  engine::Scene scene;
  engine::GameObject* canvas = &scene.Add(engine::ui::NewCanvas("Screen", 0));

  // Centres a box of the given size in the parent. Horizontal overflow keeps the words on one
  // line, so a long caption runs out sideways instead of wrapping.
  engine::ui::Text& AddText(engine::GameObject& parent, const std::string& name, const std::string& words,
                            engine::Vector2 box) {
    engine::ui::RectTransform& rect = engine::ui::CreateElement(parent, name);
    engine::ui::Place(rect, {0.5F, 0.5F}, {0.0F, 0.0F}, box);
    auto& text = rect.gameObject().AddComponent<engine::ui::Text>();
    text.SetFontSize(30);
    text.SetHorizontalOverflow(engine::ui::Text::HorizontalWrapMode::Overflow);
    text.SetText(words);
    return text;
  }
};

// The four long captions share the same words and box size, so only their visibility can decide
// which one is reported.
TEST_F(TextFitTest, OnlyVisibleTextsThatRunPastTheirBoxesAreNamed) {
  AddText(*canvas, "Fits", "Sand", {300, 60});
  AddText(*canvas, "Too Long", "A caption far too long for it", {100, 60});
  AddText(*canvas, "Hidden", "A caption far too long for it", {100, 60}).gameObject().SetActive(false);
  engine::ui::RectTransform& faded = engine::ui::CreateElement(*canvas, "Faded");
  // The alpha is on the parent, so the sweep has to look at a text's ancestors and not just at its
  // own colour.
  faded.gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.0F);
  AddText(faded.gameObject(), "Under A Fade", "A caption far too long for it", {100, 60});
  AddText(*canvas, "Clear", "A caption far too long for it", {100, 60}).SetColor({1, 1, 1, 0});
  // Lays the canvas out at a fixed screen size before the sweep measures anything.
  engine::ui::UISystem::UpdateCanvases(scene, {1280, 592});

  size_t checked = 0;
  std::vector<OverflowingText> found = FindOverflowingTexts(scene, &checked);
  // Stops the test here on a mismatch, since the next lines index the first entry.
  ASSERT_EQ(found.size(), 1U);
  EXPECT_EQ(found[0].path, "Screen/Too Long");
  EXPECT_EQ(found[0].text, "A caption far too long for it");
  EXPECT_EQ(checked, 2U) << "the hidden, faded and clear ones are not looked at";
}

}  // namespace
}  // namespace game
