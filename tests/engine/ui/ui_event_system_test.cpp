#include "engine/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

constexpr float FrameTime = 1.0F / 30.0F;

// Buttons that write what happens to them into one log, driven by fingers through Touch.
struct UIEventSystemTest : UiTestScene {
  Touch touch;
  UIEventSystem events{scene, touch};
  std::vector<std::string> log;

  void SetUp() override {
    UiTestScene::SetUp();
    Layout();
  }

  Button& AddButton(GameObject& parent, const std::string& name, Vector2 position, Vector2 size = {100, 60}) {
    Image& image = AddImage(parent, name, position, size);
    auto& button = image.gameObject().AddComponent<Button>();
    button.OnPointerDown.Add([this, name] { log.push_back(name + " down"); });
    button.OnPointerUp.Add([this, name] { log.push_back(name + " up"); });
    button.OnClick.Add([this, name] { log.push_back(name + " click"); });
    return button;
  }

  void Frame(std::vector<PointerEvent> pointerEvents = {}) { touch.Process(pointerEvents, FrameTime); }
  void Down(Vector2 p, int64_t id = 1) { Frame({{PointerEvent::Type::Down, id, p}}); }
  void Move(Vector2 p, int64_t id = 1) { Frame({{PointerEvent::Type::Move, id, p}}); }
  void Up(Vector2 p, int64_t id = 1) { Frame({{PointerEvent::Type::Up, id, p}}); }
  void Tap(Vector2 p) {
    Down(p);
    Up(p);
  }
};

using Log = std::vector<std::string>;
constexpr Vector2 Centre{640.0F, 296.0F};
constexpr Vector2 Elsewhere{100.0F, 100.0F};

TEST_F(UIEventSystemTest, ClickNeedsDownAndUpOnTheSameButton) {
  AddButton(CanvasObject(), "Play", {0, 0});
  AddButton(CanvasObject(), "Quit", {300, 0});

  Tap(Centre);
  EXPECT_EQ(log, (Log{"Play down", "Play up", "Play click"}));

  // Slid off before lifting: the press ends without a click, wherever the finger went.
  log.clear();
  Down(Centre);
  Move({940.0F, 296.0F});
  Up({940.0F, 296.0F});
  EXPECT_EQ(log, (Log{"Play down", "Play up"}));

  // Lifted on a button that was not pressed: nothing for either.
  log.clear();
  Down(Elsewhere);
  Up(Centre);
  EXPECT_EQ(log, Log{});

  // Slid off and back on again still clicks.
  Down(Centre);
  Move(Elsewhere);
  Up({650.0F, 300.0F});
  EXPECT_EQ(log, (Log{"Play down", "Play up", "Play click"}));
}

TEST_F(UIEventSystemTest, TouchesOnAButtonsLabelReachTheButton) {
  Button& play = AddButton(CanvasObject(), "Play", {0, 0});
  AddImage(play.gameObject(), "Label", {0, 0}, {80, 30});
  Tap(Centre);
  EXPECT_EQ(log, (Log{"Play down", "Play up", "Play click"}));
}

TEST_F(UIEventSystemTest, ButtonsThatAreNotInteractableIgnoreTouches) {
  Button& own = AddButton(CanvasObject(), "Own", {0, 0});
  own.SetInteractable(false);
  RectTransform& panel = AddBox(CanvasObject(), "Panel", {300, 0}, {200, 200});
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Button& grouped = AddButton(panel.gameObject(), "Grouped", {0, 0});

  Tap(Centre);
  Tap({940.0F, 296.0F});
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(grouped.CurrentState(), Selectable::State::Disabled);

  // Made interactable while held: a press it refused never becomes a click.
  Down(Centre);
  own.SetInteractable(true);
  Up(Centre);
  EXPECT_EQ(log, Log{});

  group.SetInteractable(true);
  Tap({940.0F, 296.0F});
  EXPECT_EQ(log, (Log{"Grouped down", "Grouped up", "Grouped click"}));
}

TEST_F(UIEventSystemTest, InputBlockedByACanvasGroupDoesNotReachElementsBelow) {
  AddButton(CanvasObject(), "Play", {0, 0});
  // A loading overlay on a canvas in front: fully transparent, not interactable, but blocking.
  Canvas& top = AddCanvas("Preloader", 10);
  Layout();
  RectTransform& overlay = CreateElement(top.gameObject(), "Overlay");
  Stretch(overlay);
  overlay.gameObject().AddComponent<Image>();
  auto& group = overlay.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.0F);
  group.SetInteractable(false);

  Tap(Centre);
  EXPECT_EQ(log, Log{});

  group.SetBlocksRaycasts(false);
  Tap(Centre);
  EXPECT_EQ(log, (Log{"Play down", "Play up", "Play click"}));
}

TEST_F(UIEventSystemTest, PressedButtonShowsItsPressedTint) {
  Button& play = AddButton(CanvasObject(), "Play", {0, 0});
  ColorBlock colors;
  colors.fadeDuration = 0.0F;
  play.SetColors(colors);
  Graphic& image = *play.TargetGraphic();
  Down(Centre);
  EXPECT_EQ(image.TransitionTint(), colors.pressedColor);
  Up(Centre);
  EXPECT_EQ(image.TransitionTint(), colors.normalColor);
  EXPECT_EQ(image.GetColor(), Color::White());
}

// A slider from x 440 to 840 on the screen, with a fill and a handle.
struct SliderDragTest : UIEventSystemTest {
  Slider* slider = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> changes;

  void SetUp() override {
    UIEventSystemTest::SetUp();
    Image& track = AddImage(CanvasObject(), "Slider", {0, 0}, {400, 40});
    slider = &track.gameObject().AddComponent<Slider>();
    RectTransform& fillArea = CreateElement(track.gameObject(), "FillArea");
    Stretch(fillArea);
    RectTransform& fill = CreateElement(fillArea.gameObject(), "Fill");
    Stretch(fill);
    fill.gameObject().AddComponent<Image>();
    RectTransform& handleArea = CreateElement(track.gameObject(), "HandleArea");
    Stretch(handleArea);
    handle = &AddImage(handleArea.gameObject(), "Handle", {0, 0}, {40, 40}).rectTransform();
    handle->SetAnchors({0, 0}, {0, 1});
    handle->SetSizeDelta({40, 0});
    slider->SetFillRect(&fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10.0F);
    slider->OnValueChanged.Add([this](float v) { changes.push_back(v); });
  }
};

TEST_F(SliderDragTest, PressingJumpsAndDraggingFollowsTheFingerWithinTheRange) {
  Down({540.0F, 296.0F});  // a quarter of the way along
  EXPECT_FLOAT_EQ(slider->Value(), 2.5F);
  Move({740.0F, 300.0F});  // moves at once: sliders need no drag threshold
  EXPECT_FLOAT_EQ(slider->Value(), 7.5F);
  Move({1200.0F, 400.0F});  // beyond the end, and off the slider
  EXPECT_FLOAT_EQ(slider->Value(), 10.0F);
  Up({1200.0F, 400.0F});
  EXPECT_EQ(changes, (std::vector<float>{2.5F, 7.5F, 10.0F}));
  // The fill reaches the value and the handle sits on it.
  EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 1.0F);
  ExpectNear(handle->transform().Position(), {840.0F, 296.0F});
}

TEST_F(SliderDragTest, GrabbingTheHandleOffCentreDoesNotMakeItJump) {
  slider->SetValue(5.0F);
  Layout();
  Down({650.0F, 296.0F});  // on the handle, 10 right of its centre at 640
  EXPECT_FLOAT_EQ(slider->Value(), 5.0F);
  Move({690.0F, 296.0F});
  EXPECT_FLOAT_EQ(slider->Value(), 6.0F);
  Up({690.0F, 296.0F});
}

}  // namespace
}  // namespace engine::ui
