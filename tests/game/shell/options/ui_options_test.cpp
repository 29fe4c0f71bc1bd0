// The options overlay as a player meets it: the language cycling with wrap-around and every label
// following at once, the volumes shown and applied, the tutorial icons, and close, quit and escape.
#include "game/shell/options/ui_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/storage/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_scale.h"
#include "engine/ui/ui_event_system.h"
#include "game/level/level_hooks.h"
#include "game/level/progress/hint_settings.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/shell/options/options_layout.h"
#include "game/shell/options/ui_options_tutorial_item.h"
#include "game/tools/tools_data_list.h"
#include "game/ui_helpers/accessibility_settings.h"
#include "tests/game/level/progress/progress_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/services/fake_game_flow.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Opens and closes the options as the real flow does, and records the calls.
class OptionsFlow : public testing::FakeGameFlow {
 public:
  // Set by SetUp once the panel has been built, because the flow has to be bound before that. The
  // overrides use it without a check. Calling the base class first records the call before the
  // panel reacts.
  UIOptions* options = nullptr;
  void ShowOptions() override {
    FakeGameFlow::ShowOptions();
    options->Open();
  }
  void HideOptions() override {
    FakeGameFlow::HideOptions();
    options->Close();
  }
  bool OptionsOpen() const override { return options->IsOpen(); }
};

// Knows a tutorial for the bomb alone.
class BombTutorialOnly : public TutorialReplay {
 public:
  // Keeps repeats and their order, so a second tap on the same icon can be counted.
  std::vector<ToolType> replayed;
  bool HasTutorial(ToolType type) const override { return type == ToolType::Bomb; }
  void Replay(ToolType type) override { replayed.push_back(type); }
};

// Runs the built options panel with real touch and key input, settings on disk and a flow that
// opens and shuts it. The event system is constructed from the scene and the touch input, so both
// are declared before it.
struct OptionsTest : ::testing::Test {
  progress_testing::TempFolder folder{"sandcat_options"};
  engine::AudioDevice device{engine::SilentOutput{}};
  engine::Settings settings{folder.path.string()};
  engine::Localization localization;
  engine::Keys keys;
  engine::Touch touch;
  OptionsFlow flow;
  BombTutorialOnly tutorials;
  engine::Container container;
  engine::Scene scene;
  engine::ui::UIEventSystem events{scene, touch};
  SoundsManager* sounds = nullptr;
  UIOptions* options = nullptr;

  // The panel is instantiated after the services it may ask for have been bound. The flow learns
  // of the panel before Initialize, so no call can reach the flow without one. The closing frame
  // lays the panel out once.
  void SetUp() override {
    engine::AudioDevice::SetCurrent(&device);
    container.BindInstance(settings);
    container.BindInstance(localization);
    container.BindInstance(keys);
    container.BindInstance<GameFlow>(flow);
    container.BindInstance<TutorialReplay>(tutorials);
    container.BindValue(ToolsDataList::LoadFile(ToolsDataList::DefaultPath()));
    container.BindSingle<LanguageManager>();
    auto soundsObject = std::make_unique<engine::GameObject>("Sounds");
    sounds = &soundsObject->AddComponent<SoundsManager>();
    container.Instantiate(std::move(soundsObject), scene);
    container.BindInstance(*sounds);
    options = container.Instantiate(UIOptions::Build(), scene).GetComponent<UIOptions>();
    flow.options = options;
    container.Initialize();
    Frame();
  }
  // Text scale and audio device are static and would carry over into the next test. The scene goes
  // before the container, so components are destroyed while their services still exist.
  void TearDown() override {
    engine::ui::TextScale::Set(1.0F);
    scene.Clear();
    container.Dispose();
    engine::AudioDevice::SetCurrent(nullptr);
  }

  // Input is processed before the interface, so a press is handled in the same frame. With no
  // arguments the empty lists are still processed, which moves touch and keys on by a frame
  // instead of leaving the last press standing.
  void Frame(const std::vector<engine::PointerEvent>& pointers = {}, const std::vector<engine::KeyEvent>& pressed = {}) {
    touch.Process(pointers, static_cast<float>(testing::FrameTime));
    keys.Process(pressed);
    testing::RunInterfaceFrame(scene, testing::Screen);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Ten frames let the panel finish growing. Tap aims at an object's bounds at that moment, so
  // tapping earlier would aim at a panel still changing size.
  void Open() {
    flow.ShowOptions();
    Frames(10);
  }
  // Press and release fall in separate frames, with the same pointer id and position, so the
  // interface sees a tap and not a drag.
  void Tap(engine::Vector2 at) {
    Frame({{engine::PointerEvent::Type::Down, 1, at}});
    Frame({{engine::PointerEvent::Type::Up, 1, at}});
  }
  void Tap(const std::string& name) { Tap(testing::BoundsOf(Find(name)).Center()); }
  // Runs no frame after the one that sees the key, so a test can still ask GetKeyDown whether the
  // panel used up the press or left it.
  void Escape() {
    keys.Process({{engine::Key::Escape, true}});
    testing::RunInterfaceFrame(scene, testing::Screen);
  }
  // Throws with the name when nothing is found, so a renamed object ends the test with a readable
  // message instead of a null dereference.
  engine::GameObject& Find(const std::string& name) const {
    engine::GameObject* found = Find(options->gameObject(), name);
    if (found == nullptr) throw std::logic_error("no " + name);
    return *found;
  }
  // Searches depth first and returns the first match, a parent before its children. A name used in
  // several places has to be looked up below its own parent, as the quit button's Label is.
  static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
      if (engine::GameObject* found = Find(root.Child(i), name)) return found;
    return nullptr;
  }
  std::string Shown() const { return options->GetParts().currentLanguage->GetText(); }
  std::string Caption(const std::string& name) const {
    return Find(name).GetComponent<engine::ui::Text>()->GetText();
  }
};

// One step: the locale to start from, the button to tap, and the code and native name expected
// afterwards.
struct LanguageCase {
  const char* from;
  const char* button;
  const char* to;
  const char* nativeName;
};

class OptionsLanguageTest : public OptionsTest, public ::testing::WithParamInterface<LanguageCase> {};

// Checks the step in four places: the selected locale, the label on the panel, the settings in
// memory and, through a second Settings on the same folder, the file on disk.
TEST_P(OptionsLanguageTest, TheButtonsStepThroughTheLanguagesWrappingAtBothEndsAndStoreTheChoice) {
  const LanguageCase& c = GetParam();
  localization.SetSelectedLocale(c.from);
  Open();
  Tap(c.button);
  EXPECT_EQ(localization.SelectedLocale().Code, c.to);
  EXPECT_EQ(Shown(), c.nativeName);
  EXPECT_EQ(settings.GetString(LanguageManager::LanguageIdKey), c.to);
  engine::Settings reread(folder.path.string());
  EXPECT_EQ(reread.GetString(LanguageManager::LanguageIdKey), c.to) << "written at once";
}

// The first two cases wrap, forwards from uk to en and backwards from en to uk. The other two are
// ordinary steps inside the list, one in each direction.
INSTANTIATE_TEST_SUITE_P(Cases, OptionsLanguageTest,
                         ::testing::Values(LanguageCase{"uk", "NextLanguageButton", "en", "English"},
                                           LanguageCase{"en", "PreviousLanguageButton", "uk", "Українська"},
                                           LanguageCase{"de", "NextLanguageButton", "fr", "Français"},
                                           LanguageCase{"ru", "PreviousLanguageButton", "pl", "Polski"}));

TEST_F(OptionsTest, EveryWordOfThePanelFollowsTheLanguageAtOnceWhoeverChangesIt) {
  Open();
  EXPECT_EQ(Caption("Title"), "Options");
  EXPECT_EQ(Caption("Language Caption"), "Language");
  // The test starts in English; seven steps forward reach Russian.
  for (int i = 0; i < 7; ++i) Tap(OptionsLayout::NextLanguageButtonName);
  ASSERT_EQ(localization.SelectedLocale().Code, "ru");
  Frame();
  EXPECT_EQ(Caption("Title"), "Настройки");
  EXPECT_EQ(Caption("Music Caption"), "Музыка");
  EXPECT_EQ(Find(OptionsLayout::QuitButtonName).FindChild("Label")->GetComponent<engine::ui::Text>()->GetText(), "Выход");
  // From elsewhere (the debug panel): the label of the language follows too.
  localization.SetSelectedLocale("tr");
  // No frame is run between the change and these checks, so the labels must be updated by the
  // change itself and not by a per-frame refresh.
  EXPECT_EQ(Shown(), "Türkçe");
  EXPECT_EQ(Caption("Tutorials Caption"), "Eğitimler");
}

TEST_F(OptionsTest, OpeningShowsTheVolumesInUseAndMovingASliderAppliesAndStoresItAtOnce) {
  sounds->SetMusicVolume(0.25F);
  sounds->SetSoundVolume(0.75F);
  Open();
  EXPECT_FLOAT_EQ(options->GetParts().musicSlider->Value(), 0.25F);
  EXPECT_FLOAT_EQ(options->GetParts().soundSlider->Value(), 0.75F);
  // A press at the left end of the music slider's groove silences the music.
  engine::Rect area = options->GetParts().musicSlider->HandleRect()->ParentRect()->ScreenBounds();
  // One pixel inside the left edge, halfway down. The value lands close to zero and not exactly on
  // it, hence the tolerance of 0.01 below.
  Tap(engine::Vector2{area.x + 1.0F, area.y + area.height * 0.5F});
  EXPECT_NEAR(sounds->MusicVolume(), 0.0F, 0.01F);
  // The fallback of 1.0 makes the check fail if the volume was applied but never stored.
  EXPECT_NEAR(settings.GetFloat(SoundsManager::MusicVolumeKey, 1.0F), 0.0F, 0.01F);
  EXPECT_FLOAT_EQ(sounds->SoundVolume(), 0.75F) << "the other slider stays";
  // Volumes changed elsewhere show at the next opening.
  flow.HideOptions();
  // Changed while the panel is shut, so the slider can only be right if opening reads the volume
  // afresh.
  sounds->SetSoundVolume(0.5F);
  Open();
  EXPECT_FLOAT_EQ(options->GetParts().soundSlider->Value(), 0.5F);
}

// The recorded order matters: the options are hidden before Quit goes out. The list is cleared
// before each round so that the comparison covers one opening only.
TEST_F(OptionsTest, CloseHidesTheOptionsAndQuitAndEscapeAlsoQuit) {
  Open();
  Tap(OptionsLayout::CloseButtonName);
  EXPECT_THAT(flow.calls, ElementsAre("ShowOptions", "HideOptions"));
  EXPECT_FALSE(options->IsOpen());

  flow.calls.clear();
  Open();
  Tap(OptionsLayout::QuitButtonName);
  EXPECT_THAT(flow.calls, ElementsAre("ShowOptions", "HideOptions", "Quit"));

  flow.calls.clear();
  Open();
  Escape();
  EXPECT_THAT(flow.calls, ElementsAre("ShowOptions", "HideOptions", "Quit"));
  EXPECT_FALSE(keys.GetKeyDown(engine::Key::Escape)) << "used up: nothing behind reopens the options";
}

// The panel object exists while shut, but it must not use up the key, or the screen behind would
// never see it.
TEST_F(OptionsTest, EscapeWhileTheOptionsAreShutIsLeftToTheScreen) {
  Escape();
  EXPECT_TRUE(flow.calls.empty());
  EXPECT_TRUE(keys.GetKeyDown(engine::Key::Escape));
}

TEST_F(OptionsTest, AToolIconReplaysItsTutorialAndAnIconWithoutOneDoesNothing) {
  Open();
  std::vector<ToolType> shown;
  for (UIOptionsTutorialItem* item : options->TutorialItems()) shown.push_back(item->GetToolType());
  EXPECT_EQ(shown, UIOptions::DefaultTutorials()) << "one icon per tool, in slot order";
  // The test double has no tutorial for sand, so this tap must neither replay anything nor close
  // the options.
  Tap(UIOptionsTutorialItem::ObjectName(ToolType::Sand));
  EXPECT_TRUE(tutorials.replayed.empty());
  EXPECT_TRUE(options->IsOpen());
  EXPECT_TRUE(flow.calls == std::vector<std::string>{"ShowOptions"});
  Tap(UIOptionsTutorialItem::ObjectName(ToolType::Bomb));
  EXPECT_THAT(tutorials.replayed, ElementsAre(ToolType::Bomb));
  // The replay here only records the type and leaves the panel open, so the second tap still lands
  // on the icon.
  Tap(UIOptionsTutorialItem::ObjectName(ToolType::Bomb));
  EXPECT_EQ(tutorials.replayed.size(), 2U) << "seen or not, it plays again";
}

// Every tool has a tutorial, so the row holds nine tiles: all of them stay on the panel.
TEST_F(OptionsTest, TheRowOfToolIconsFitsOnThePanel) {
  Open();
  engine::Rect panel = testing::BoundsOf(*options->GetParts().tutorialItemsContainer->Parent());
  // Without this an empty list of icons would pass, since the loop would have nothing to check.
  ASSERT_EQ(options->TutorialItems().size(), UIOptions::DefaultTutorials().size());
  for (UIOptionsTutorialItem* item : options->TutorialItems()) {
    engine::Rect tile = testing::BoundsOf(item->gameObject());
    EXPECT_GE(tile.x, panel.x);
    EXPECT_LE(tile.x + tile.width, panel.x + panel.width) << item->gameObject().Name();
  }
}

// Calls the flow directly, because Open would run ten frames and the growth would be over. After
// one frame the content must still be below full size; ten more bring it to exactly 1 on both
// axes.
TEST_F(OptionsTest, TheContentGrowsIntoPlaceEachTimeTheOptionsOpen) {
  flow.ShowOptions();
  Frame();
  float early = options->GetParts().content->transform().LocalScale().y;
  EXPECT_LT(early, 1.0F);
  Frames(10);
  EXPECT_FLOAT_EQ(options->GetParts().content->transform().LocalScale().y, 1.0F);
  EXPECT_FLOAT_EQ(options->GetParts().content->transform().LocalScale().x, 1.0F);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The icon and the stored value are checked separately, since either could change without the
// other. The last part reverses the choice while the panel is shut, so the icon is right only if
// opening reads the setting again.
TEST_F(OptionsTest, TheHintsSwitchStoresTheChoiceOnDiskAtOnceAndShowsItByItsIcon) {
  Open();
  const auto& parts = options->GetParts();
  EXPECT_EQ(parts.hintsIcon->GetSprite(), parts.hintsOnIcon) << "hints are offered by default";
  Tap(OptionsLayout::HintsButtonName);
  EXPECT_TRUE(HintSettings(settings).NeverOffer());
  EXPECT_EQ(parts.hintsIcon->GetSprite(), parts.hintsOffIcon);
  // On disk already: a second reader of the folder sees the choice without any other save.
  EXPECT_EQ(engine::Settings(folder.path.string()).GetInt(HintSettings::NeverOfferKey), 1);
  // A choice stored earlier shows at the next opening.
  flow.HideOptions();
  HintSettings(settings).SetNeverOffer(false);
  Open();
  EXPECT_EQ(parts.hintsIcon->GetSprite(), parts.hintsOnIcon);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The count comes first because a panel with no active buttons would also have no small ones, and
// the second check would then prove nothing.
TEST_F(OptionsTest, EveryButtonIsAtLeastAFingerWide) {
  Open();
  EXPECT_GT(testing::ActiveButtons(options->gameObject()), 10);
  EXPECT_TRUE(testing::SmallButtons(options->gameObject()).empty())
      << ::testing::PrintToString(testing::SmallButtons(options->gameObject()));
}

// One frame after reopening the scale is already 1, where the growth test expects less than 1 at
// the same moment. The second tap shows that the switch goes both ways.
TEST_F(OptionsTest, ReducedMotionIsOffByDefaultStoredAtOnceTickedAndTheNextOpeningDoesNotGrow) {
  Open();
  const auto& parts = options->GetParts();
  EXPECT_EQ(parts.reducedMotion.box->GetSprite(), parts.switchOffIcon) << "off by default";
  Tap(OptionsLayout::ReducedMotionButtonName);
  EXPECT_TRUE(AccessibilitySettings(settings).ReducedMotion());
  EXPECT_EQ(parts.reducedMotion.box->GetSprite(), parts.switchOnIcon) << "the box is ticked, not only tinted";
  EXPECT_EQ(engine::Settings(folder.path.string()).GetInt(AccessibilitySettings::ReducedMotionKey), 1);
  flow.HideOptions();
  flow.ShowOptions();
  Frame();
  EXPECT_FLOAT_EQ(options->GetParts().content->transform().LocalScale().y, 1.0F) << "the panel simply appears";
  Tap(OptionsLayout::ReducedMotionButtonName);
  EXPECT_FALSE(AccessibilitySettings(settings).ReducedMotion());
  EXPECT_EQ(parts.reducedMotion.box->GetSprite(), parts.switchOffIcon);
}

TEST_F(OptionsTest, TheTextSizeStepsThroughItsSizesStoredAtOnceAndTheOpenPanelsTextsGrowWithIt) {
  Open();
  const auto& parts = options->GetParts();
  auto& caption = *Find("Language Caption").GetComponent<engine::ui::Text>();
  // Laid out as drawing would; the size it would render at.
  auto captionSize = [&] {
    // A frame has to pass after a tap before the caption is measured, so that the size read is the
    // one for the new scale.
    Frame();
    EXPECT_FALSE(caption.Overflows());
    return caption.RenderedPixelSize();
  };
  EXPECT_EQ(parts.textSize.label->GetText(), "Text 100%") << "the designed size by default";
  int designed = captionSize();
  // At 150 % the caption's box is full, so it stops growing short of the whole step.
  struct Step {
    const char* label;
    int stored;
    float atLeast, atMost;
  };
  // The steps run from 100 to 125 to 150 and back to 100, one tap each. Floor and ceil allow for
  // whole pixels: a designed size of 21 gives 26.25 at 125 %, so 26 or 27 passes.
  const Step steps[] = {{"Text 125%", 125, 1.25F, 1.25F}, {"Text 150%", 150, 1.26F, 1.5F}, {"Text 100%", 100, 1.0F, 1.0F}};
  for (const Step& step : steps) {
    Tap(OptionsLayout::TextSizeButtonName);
    EXPECT_EQ(parts.textSize.label->GetText(), step.label);
    EXPECT_EQ(engine::Settings(folder.path.string()).GetInt(AccessibilitySettings::TextSizeKey), step.stored);
    // Reduced motion stays off throughout and serves as the reference for an untinted face. The
    // red channels must match at 100 % and differ at the two larger sizes.
    EXPECT_EQ(parts.textSize.face->GetColor().r == parts.reducedMotion.face->GetColor().r, step.stored == 100)
        << "tinted like a switch that is on while the text is enlarged";
    float size = static_cast<float>(captionSize());
    EXPECT_GE(size, std::floor(static_cast<float>(designed) * step.atLeast)) << step.label;
    EXPECT_LE(size, std::ceil(static_cast<float>(designed) * step.atMost)) << step.label;
  }
  // The size is back at 100 % here, so only the wording of the label may change.
  Tap(OptionsLayout::NextLanguageButtonName);
  EXPECT_EQ(parts.textSize.label->GetText(), "Schrift 100 %") << "the size's label follows the language";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Tapping this switch must leave reduced motion alone, in the settings and in its box; a callback
// wired to the wrong setting would show up in one of the two. The second tap turns it off again.
TEST_F(OptionsTest, LeftHandedIsOffByDefaultStoredAtOnceTickedAndSharesTheRowWithoutOverlap) {
  Open();
  const auto& parts = options->GetParts();
  EXPECT_EQ(parts.leftHanded.box->GetSprite(), parts.switchOffIcon) << "off by default";
  Tap(OptionsLayout::LeftHandedButtonName);
  EXPECT_TRUE(AccessibilitySettings(settings).LeftHanded());
  EXPECT_FALSE(AccessibilitySettings(settings).ReducedMotion()) << "one switch, one setting";
  EXPECT_EQ(parts.leftHanded.box->GetSprite(), parts.switchOnIcon);
  EXPECT_EQ(parts.reducedMotion.box->GetSprite(), parts.switchOffIcon);
  EXPECT_EQ(engine::Settings(folder.path.string()).GetInt(AccessibilitySettings::LeftHandedKey), 1);
  // The third of the row, to the right of reduced motion, on the same line.
  engine::Rect motion = testing::BoundsOf(parts.reducedMotion.face->gameObject());
  engine::Rect left = testing::BoundsOf(parts.leftHanded.face->gameObject());
  // The gap between the two outer switches has to be at least 2 * 48 = 96 units; the equal y that
  // follows puts them on one line.
  EXPECT_GE(left.x, motion.x + motion.width + 2.0F * 48.0F) << "room for the middle switch between them";
  EXPECT_FLOAT_EQ(left.y, motion.y);
  Tap(OptionsLayout::LeftHandedButtonName);
  EXPECT_FALSE(AccessibilitySettings(settings).LeftHanded());
  EXPECT_EQ(parts.leftHanded.box->GetSprite(), parts.switchOffIcon);
}

}  // namespace
}  // namespace game
