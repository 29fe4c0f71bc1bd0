#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event_system.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

constexpr float FrameTime = 1.0F / 30.0F;
constexpr float ContentWidth = 4000.0F;
// The content's leftmost position: its right edge on the viewport's right edge.
constexpr float MostLeft = -(ContentWidth - 1280.0F);
// The layout's float sums are exact to far less than a pixel.
constexpr float Tolerance = 0.01F;

// A full-screen viewport over a long strip of content with a button on it, driven frame by frame
// by fingers through Touch and the event system, as the game loop does.
struct ScrollRectTest : UiTestScene {
  Touch touch;
  UIEventSystem events{scene, touch};
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks = 0;

  void SetUp() override {
    UiTestScene::SetUp();
    RectTransform& viewport = CreateElement(CanvasObject(), "Viewport");
    Stretch(viewport);
    viewport.gameObject().AddComponent<Image>().SetColor(Color::Clear());
    content = &CreateElement(viewport.gameObject(), "Content");
    Place(*content, {0.0F, 0.5F}, {0.0F, 0.0F}, {ContentWidth, 592.0F}, {0.0F, 0.5F});
    Image& badge = AddImage(content->gameObject(), "Badge", {-1800.0F, 0.0F}, {120.0F, 120.0F});
    badge.gameObject().AddComponent<Button>().OnClick.Add([this] { ++clicks; });
    scroll = &viewport.gameObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    Layout();
  }

  void Frame(std::vector<PointerEvent> pointerEvents = {}) {
    touch.Process(pointerEvents, FrameTime);
    scene.RunFrame(FrameTime);
  }
  void Down(Vector2 p) { Frame({{PointerEvent::Type::Down, 1, p}}); }
  void Move(Vector2 p) { Frame({{PointerEvent::Type::Move, 1, p}}); }
  void Up(Vector2 p) { Frame({{PointerEvent::Type::Up, 1, p}}); }
  // Down at `from`, then `steps` even moves to `to`, one per frame, without lifting.
  void Drag(Vector2 from, Vector2 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  }
  float X() const { return content->AnchoredPosition().x; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

TEST_F(ScrollRectTest, APressThatBarelyMovesIsStillATapOnWhatLiesUnder) {
  // The badge sits 1800 units left of the content's centre: at x 200 on the screen.
  Drag({200.0F, 296.0F}, {206.0F, 298.0F}, 3);
  Up({206.0F, 298.0F});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(X(), 0.0F);

  // A real drag from the same place scrolls and swallows the click.
  Drag({200.0F, 296.0F}, {100.0F, 296.0F}, 4);
  Up({100.0F, 296.0F});
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(X(), -95.0F);
}

TEST_F(ScrollRectTest, TheContentFollowsTheFingerAlongItsAxisOnly) {
  Drag({900.0F, 300.0F}, {700.0F, 100.0F}, 5);
  // The spot pressed stays under the finger.
  EXPECT_NEAR(X(), -200.0F, 0.01F);
  EXPECT_EQ(content->AnchoredPosition().y, 0.0F);
  EXPECT_TRUE(scroll->Dragging());
  Up({700.0F, 100.0F});
  EXPECT_FALSE(scroll->Dragging());
}

TEST_F(ScrollRectTest, AFlingGlidesOnSlowingDownAndStops) {
  Drag({1000.0F, 296.0F}, {700.0F, 296.0F}, 4);
  Up({700.0F, 296.0F});
  float released = X();
  std::vector<float> steps;
  float last = released;
  for (int i = 0; i < 10; ++i) {
    Frame();
    steps.push_back(last - X());
    last = X();
  }
  EXPECT_GT(steps.front(), 20.0F);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]) << "frame " << i;
  Frames(300);
  EXPECT_EQ(scroll->Velocity(), (Vector2{}));
  float rest = X();
  Frame();
  EXPECT_EQ(X(), rest);
  EXPECT_LT(rest, released - 200.0F);
}

TEST_F(ScrollRectTest, AFingerThatStopsBeforeLiftingLeavesNothingToGlideOn) {
  Drag({1000.0F, 296.0F}, {700.0F, 296.0F}, 4);
  Frames(20);
  float held = X();
  Up({700.0F, 296.0F});
  Frames(10);
  EXPECT_NEAR(X(), held, 1.0F);
}

TEST_F(ScrollRectTest, AFingerOnAGlidingViewCatchesIt) {
  Drag({1000.0F, 296.0F}, {600.0F, 296.0F}, 3);
  Up({600.0F, 296.0F});
  Frames(2);
  Down({640.0F, 296.0F});
  float caught = X();
  EXPECT_TRUE(scroll->PressCaughtGlide());
  Frames(5);
  EXPECT_EQ(X(), caught);
  Up({640.0F, 296.0F});

  // On content at rest a press is an ordinary press.
  Down({640.0F, 296.0F});
  EXPECT_FALSE(scroll->PressCaughtGlide());
  Up({640.0F, 296.0F});
}

TEST_F(ScrollRectTest, AVerticalViewScrollsUpAndDownAndStopsAtTheTop) {
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  content->SetAnchors({0.5F, 1.0F}, {0.5F, 1.0F});
  content->SetPivot({0.5F, 1.0F});
  content->SetSizeDelta({1280.0F, 2000.0F});
  content->SetAnchoredPosition({0.0F, 0.0F});
  Drag({640.0F, 100.0F}, {640.0F, 500.0F}, 4);  // finger up: content up
  EXPECT_NEAR(content->AnchoredPosition().y, 400.0F, Tolerance);
  EXPECT_EQ(X(), 0.0F);
  Up({640.0F, 500.0F});
  Drag({640.0F, 500.0F}, {640.0F, 0.0F}, 4);  // and back down past the top
  EXPECT_NEAR(content->AnchoredPosition().y, 0.0F, Tolerance);
  Up({640.0F, 0.0F});
}

struct EdgeCase {
  const char* name;
  ScrollRect::MovementType type;
  float dragBy;   // pixels, one drag over 6 frames
  float restsAt;  // anchored x once everything settled
};

struct ScrollRectEdgeTest : ScrollRectTest, ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ScrollRectEdgeTest, TheContentNeverRestsPastAnEdge) {
  const EdgeCase& c = GetParam();
  scroll->SetMovementType(c.type);
  if (c.dragBy < 0.0F) scroll->ScrollTo({MostLeft + 300.0F, 0.0F});
  Vector2 from{c.dragBy > 0.0F ? 100.0F : 1200.0F, 296.0F};
  Drag(from, from + Vector2{c.dragBy, 0.0F}, 6);
  float pulled = X();
  if (c.type == ScrollRect::MovementType::Clamped) {
    EXPECT_NEAR(pulled, c.restsAt, Tolerance) << "clamped under the finger";
  } else {
    // Stretched past the edge, but by less than the finger travelled.
    EXPECT_NE(pulled, c.restsAt);
    EXPECT_LT(std::fabs(pulled - c.restsAt), std::fabs(c.dragBy) * 0.5F);
  }
  Up(from + Vector2{c.dragBy, 0.0F});
  Frames(15);
  EXPECT_NEAR(X(), c.restsAt, Tolerance) << "back at the edge within half a second";
  Frames(30);
  EXPECT_NEAR(X(), c.restsAt, Tolerance);
  EXPECT_EQ(scroll->OffsetPastEdges(), (Vector2{}));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ScrollRectEdgeTest,
    ::testing::Values(EdgeCase{"ClampedAtTheStart", ScrollRect::MovementType::Clamped, 600.0F, 0.0F},
                      EdgeCase{"ClampedAtTheEnd", ScrollRect::MovementType::Clamped, -1000.0F, MostLeft},
                      EdgeCase{"ElasticAtTheStart", ScrollRect::MovementType::Elastic, 600.0F, 0.0F},
                      EdgeCase{"ElasticAtTheEnd", ScrollRect::MovementType::Elastic, -1000.0F, MostLeft}),
    [](const ::testing::TestParamInfo<EdgeCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ScrollRectTest, AFlingIntoAnEdgeStopsThere) {
  scroll->ScrollTo({MostLeft + 100.0F, 0.0F});
  Drag({1200.0F, 296.0F}, {900.0F, 296.0F}, 3);
  Up({900.0F, 296.0F});
  Frames(60);
  EXPECT_NEAR(X(), MostLeft, Tolerance);
  EXPECT_EQ(scroll->Velocity(), (Vector2{}));
}

TEST_F(ScrollRectTest, ScrollToKeepsInsideTheEdgesAndStopsAGlide) {
  Drag({1000.0F, 296.0F}, {600.0F, 296.0F}, 3);
  Up({600.0F, 296.0F});
  scroll->ScrollTo({-1000.0F, 50.0F});
  EXPECT_EQ(content->AnchoredPosition(), (Vector2{-1000.0F, 0.0F}));
  Frames(5);
  EXPECT_EQ(X(), -1000.0F);
  scroll->ScrollTo({-99999.0F, 0.0F});
  EXPECT_NEAR(X(), MostLeft, Tolerance);
  scroll->ScrollTo({500.0F, 0.0F});
  EXPECT_NEAR(X(), 0.0F, Tolerance);
}

TEST_F(ScrollRectTest, ContentNarrowerThanTheViewportStaysAtItsStart) {
  content->SetSizeDelta({600.0F, 592.0F});
  Drag({900.0F, 296.0F}, {500.0F, 296.0F}, 4);
  Up({500.0F, 296.0F});
  Frames(30);
  EXPECT_NEAR(X(), 0.0F, Tolerance);
}

}  // namespace
}  // namespace engine::ui
