/*
 * Builds the gallery screen and checks its translated texts, its slider with the undo and bounce
 * buttons, and the picture it renders. UIGallery::Build makes a column for each language it knows,
 * and the tests reach the controls through Columns. Draw renders the scene and lays out its
 * rectangles, so it has to run before a test measures labels or taps a control. Tap goes through
 * Frame, which hands the pointers to the touch input and then runs the scene.
 */
#include "game/shell/ui_gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/input/touch.h"
#include "engine/platform/platform.h"
#include "engine/render/fonts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

// The pixel positions in the screenshot test are chosen for this size.
constexpr engine::Vector2Int Screen{1280, 592};

struct UIGalleryTest : ::testing::Test {
  // Members are built from top to bottom and destroyed in reverse, so the platform outlives the
  // scene, and the event system is made after the scene and the touch input it refers to.
  engine::Platform platform{{true, Screen.x, Screen.y, "gallery"}};
  engine::Localization localization;
  engine::Scene scene;
  engine::Touch touch;
  engine::ui::UIEventSystem events{scene, touch};

  engine::Image Draw() {
    // Clearing first keeps what an earlier Draw left out of the pixels read back.
    platform.graphics().Clear(engine::Color::Black());
    engine::ui::UISystem::Render(scene, platform.graphics(), Screen);
    return platform.graphics().ReadPixels();
  }

  void Frame(std::vector<engine::PointerEvent> pointers = {}) {
    // Touches go in before the scene runs, so the event system meets them in this same frame.
    touch.Process(pointers, 1.0F / 30.0F);
    scene.RunFrame(1.0 / 30.0);
  }
  // Presses and releases in two separate frames with the same pointer id, which ties them into one
  // tap. Two frames of time therefore pass in each tap.
  void Tap(engine::Vector2 p) {
    Frame({{engine::PointerEvent::Type::Down, 1, p}});
    Frame({{engine::PointerEvent::Type::Up, 1, p}});
  }
  // Gives a usable point only once a layout has set the screen bounds.
  static engine::Vector2 CentreOf(const engine::Component& c) {
    return c.gameObject().GetComponent<engine::ui::RectTransform>()->ScreenBounds().Center();
  }

  // Every label text under an object, in tree order.
  static std::vector<std::string> Texts(const engine::GameObject& root) {
    std::vector<std::string> texts;
    for (engine::ui::Text* t : root.GetComponentsInChildren<engine::ui::Text>()) texts.push_back(t->GetText());
    return texts;
  }
};

// Compares whole strings, so "Sand: 6" is not found in "Sand: 60".
bool Contains(const std::vector<std::string>& texts, const std::string& wanted) {
  return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

TEST_F(UIGalleryTest, ShowsTheGamesOwnTextsInEachLanguage) {
  UIGallery& gallery = UIGallery::Build(scene, localization, {"de", "ru"});
  ASSERT_EQ(gallery.Columns().size(), 2U);
  // Building columns in other languages must leave the selected language as it was.
  EXPECT_EQ(localization.SelectedLocale().Code, "en");

  // The slider sits in a row of its column.
  std::vector<std::string> german = Texts(*gallery.Columns()[0].slider->gameObject().Parent()->Parent());
  EXPECT_TRUE(Contains(german, "Deutsch"));
  EXPECT_TRUE(Contains(german, "Level geschafft!"));
  EXPECT_TRUE(Contains(german, "Rückgängig"));
  EXPECT_TRUE(Contains(german, "Sand: 6"));
  std::vector<std::string> russian = Texts(*gallery.Columns()[1].slider->gameObject().Parent()->Parent());
  EXPECT_TRUE(Contains(russian, "Русский"));
  EXPECT_TRUE(Contains(russian, "Уровень пройден!"));
  EXPECT_TRUE(Contains(russian, "Песок: 6"));

  // Cyrillic is set in the fallback font, German in the game font.
  EXPECT_EQ(gallery.Columns()[0].valueLabel->ResolvedFontPath(), engine::Fonts::GamePath(true));
  EXPECT_EQ(gallery.Columns()[1].valueLabel->ResolvedFontPath(), engine::Fonts::FallbackPath(true));

  // Every label fits its rectangle (a pixel is a canvas unit at this size): nothing the layout
  // squeezed is cut off or spills over.
  Draw();
  for (engine::ui::Text* text : gallery.gameObject().GetComponentsInChildren<engine::ui::Text>()) {
    engine::Rect r = text->rectTransform().Rect();
    // One unit of slack takes up rounding between the measured text and the laid-out rectangle.
    EXPECT_LE(text->Lines().Width(), r.width + 1.0F) << text->GetText();
    EXPECT_LE(text->Lines().Height(), r.height + 1.0F) << text->GetText();
  }
}

TEST_F(UIGalleryTest, UndoStepsTheSliderBackAndGreysOutWhenThereIsNothingLeft) {
  UIGallery& gallery = UIGallery::Build(scene, localization, {"ru"});
  Draw();  // lays the screen out, as the first frame would
  const UIGallery::Column& column = gallery.Columns()[0];
  auto* undoImage = column.undoButton->gameObject().GetComponent<engine::ui::Image>();
  // The gallery opens with one step already on record: the slider stands at 6, and undoing takes
  // it to 4.
  EXPECT_TRUE(column.undoButton->IsInteractable());

  Tap(CentreOf(*column.undoButton));
  EXPECT_FLOAT_EQ(column.slider->Value(), 4.0F);
  EXPECT_EQ(column.valueLabel->GetText(), "Песок: 4");
  // That was the only step, so the button switches off and its picture turns fully grey.
  EXPECT_FALSE(column.undoButton->IsInteractable());
  EXPECT_FLOAT_EQ(undoImage->GrayscaleAmount(), 1.0F);

  // Nothing more to undo: a second tap changes nothing.
  Tap(CentreOf(*column.undoButton));
  EXPECT_FLOAT_EQ(column.slider->Value(), 4.0F);

  // Moving the slider by hand makes a step to undo again.
  engine::Rect track = column.slider->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenBounds();
  // Twelve pixels inside the right end still counts as the top of the range, so the slider jumps
  // from 4 to 10.
  Tap({track.x + track.width - 12.0F, track.Center().y});
  EXPECT_FLOAT_EQ(column.slider->Value(), 10.0F);
  EXPECT_TRUE(column.undoButton->IsInteractable());
  EXPECT_FLOAT_EQ(undoImage->GrayscaleAmount(), 0.0F);

  // The other button makes the knob bounce and settle back.
  Tap(CentreOf(*column.bounceButton));
  engine::Transform& knob = column.slider->HandleRect()->transform();
  // Tap has already run the frame of the release; one more gives the bounce time to show in the
  // knob's scale.
  Frame();
  EXPECT_GT(knob.LocalScale().x, 1.0F);
  // Fifteen frames are half a second, by which time the scale must be back at exactly 1 and not
  // stay slightly enlarged.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_FLOAT_EQ(knob.LocalScale().x, 1.0F);
}

TEST_F(UIGalleryTest, UnknownLanguagesAreLeftOutWithAnError) {
  std::vector<std::string> errors;
  // The listener writes into a local vector, so it is removed again before the test ends.
  int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  // Quiet keeps the expected error out of the test output, while listeners still receive the line.
  engine::Log::SetQuiet(true);
  UIGallery& gallery = UIGallery::Build(scene, localization, {"xx"});
  engine::Log::SetQuiet(false);
  engine::Log::RemoveListener(listener);
  // With no known language left the gallery falls back to one English column instead of coming up
  // empty.
  ASSERT_EQ(gallery.Columns().size(), 1U);
  EXPECT_EQ(gallery.Columns()[0].localeCode, "en");
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("\"xx\""), std::string::npos);
}

TEST_F(UIGalleryTest, ScreenshotShowsThePanelOverTheBackground) {
  UIGallery::Build(scene, localization, {"de", "ru"});
  engine::Image picture = Draw();
  std::string path = (std::filesystem::path(::testing::TempDir()) / "ui_gallery_de_ru.png").string();
  ASSERT_TRUE(picture.SavePng(path));
  std::cout << "Gallery screenshot: " << path << "\n";
  // The panel's cream face beside the Russian column, and the sky above the panel.
  engine::Color32 face = picture.At(1170, 296);
  // Lower limits and a comparison of channels are used instead of exact colours, so small changes
  // of shade do not fail the test.
  EXPECT_GT(face.r, 230);
  EXPECT_GT(face.g, 210);
  // Rows of the picture count from the top, so y 20 lies near its upper edge.
  engine::Color32 sky = picture.At(40, 20);
  EXPECT_GT(sky.b, sky.r);
}

}  // namespace
}  // namespace game
