/*
 * Checks the helper functions of Utilities, mostly with tables of inputs and expected results for
 * texts, tool ranges, angles, random numbers and big-integer arithmetic. The later tests need a
 * live scene: tweens advance when frames are run, so the tests step the scene at 30 frames per
 * second and read the label or the gravity scale in between. The layout tests build a small panel,
 * resize one element in it and measure how far the footer has moved after each kind of rebuild.
 */
#include "game/ui_helpers/utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "game/level/progress/mission_utilities.h"
#include "game/tools/tool_utilities.h"
#include "tests/engine/ui/ui_test_scene.h"
#include "tests/game/ui_helpers/spare_utilities.h"

namespace game {
namespace {

// A compiler extension, named once so -Wpedantic lets the checks below mention it.
__extension__ typedef __int128 Int128;

constexpr double Frame = 1.0 / 30.0;

// Time passes in thirtieths of a second, so 15 frames are half of a one-second tween.
void Frames(engine::Scene& scene, int n) {
  for (int i = 0; i < n; ++i) scene.RunFrame(Frame);
}

LevelMissions Missions(float timeRequired, MissionChallengeType challenge = MissionChallengeType::StarOnMap) {
  LevelMissions missions;
  missions.TimeRequired = timeRequired;
  missions.ChallengeType = challenge;
  return missions;
}

TEST(UtilitiesTest, MissionDescriptionsByRow) {
  struct Case {
    LevelMissions missions;
    int32_t itemType;
    std::string expected;
  };
  // NaN compares false with everything, so a plain check for times below zero would let it
  // through; it has a row of its own for that reason.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The item type picks the text: 0 the plain goal, 1 the time goal, and both 2 and 7 the
  // challenge. 3661 seconds are one hour, one minute and one second. A challenge value outside the
  // known ones gives an empty text.
  const Case cases[] = {
      {Missions(90.0F), 0, "[BEAT_LEVEL]"},
      {Missions(90.0F), 1, "[BEAT_IN_UNDER] 00:01:30"},
      {Missions(3661.0F), 1, "[BEAT_IN_UNDER] 01:01:01"},
      {Missions(0.0F), 1, "[BEAT_IN_UNDER] 00:00:00"},
      // Whole seconds are cut, not rounded, once float noise below a millisecond is taken out.
      {Missions(59.6F), 1, "[BEAT_IN_UNDER] 00:00:59"},
      {Missions(59.9996F), 1, "[BEAT_IN_UNDER] 00:01:00"},
      // A day and an hour shows as 25 hours rather than wrapping to 01.
      {Missions(90000.0F), 1, "[BEAT_IN_UNDER] 25:00:00"},
      {Missions(-5.0F), 1, "[BEAT_IN_UNDER] 00:00:00"},
      {Missions(nan), 1, "[BEAT_IN_UNDER] 00:00:00"},
      {Missions(90.0F, MissionChallengeType::ToolsUsage), 2, "[BEAT_LIMITED_TOOLS]"},
      {Missions(90.0F, MissionChallengeType::StarOnMap), 2, "[GET_STAR]"},
      {Missions(90.0F, MissionChallengeType::ToolsUsage), 7, "[BEAT_LIMITED_TOOLS]"},
      {Missions(90.0F, static_cast<MissionChallengeType>(5)), 2, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utilities::GetMissionDescriptionText(c.missions, c.itemType), c.expected)
        << "time " << c.missions.TimeRequired << ", item " << c.itemType;
}

TEST(UtilitiesTest, ToolNameKeysPluraliseOnlyBombsMinesAndPortals) {
  // Matched by index with AllToolTypes, so it has to keep that order and be at least as long,
  // because the loop runs over the other list.
  const std::vector<std::string> expected{"BOMBS", "MINES", "PORTALS", "ATTRACTOR", "SAND",
                                          "ACID",  "WATER", "LAVA",    "ERASER"};
  for (size_t i = 0; i < AllToolTypes.size(); ++i)
    EXPECT_EQ(Utilities::GetToolNameInDescription(AllToolTypes[i]), expected[i]);
}

TEST(UtilitiesTest, SandToolsAreExactlyTheValues128To255AndPlacedObjectsTheValuesBelow) {
  struct Case {
    int32_t value;
    bool sand;
    bool placesObject;
  };
  // The rows sit on both sides of the limits at 128 and 256. Cut down to a byte, -128 would read
  // as 128 and 256 as 0, so these two also show that the full signed value is compared.
  const Case cases[] = {{0, false, true},   {3, false, true},   {127, false, true},  {128, true, false},
                        {131, true, false}, {255, true, false}, {256, false, false}, {-128, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Utilities::IsSandTool(static_cast<ToolType>(c.value)), c.sand) << c.value;
    EXPECT_EQ(Utilities::PlacesObject(static_cast<ToolType>(c.value)), c.placesObject) << c.value;
  }
}

TEST(UtilitiesTest, Clamp0360) {
  // The result is the angle less whole turns: 730 - 2 x 360 = 10, and -10 + 360 = 350. For 1e10
  // the whole turns are 27777777 x 360 = 9999999720, which leaves 280.
  const std::pair<float, float> cases[] = {
      {360.0F, 0.0F},
      {-10.0F, 350.0F},
      {730.0F, 10.0F},
      {0.0F, 0.0F},
      {-360.0F, 0.0F},
      {359.5F, 359.5F},
      {-0.5F, 359.5F},
      {720000.5F, 0.5F},
      // The float remainder of 1e10 is lost; the true one is 280.
      {1e10F, 280.0F},
      // Just below zero comes back as 360 in float arithmetic; 0 is the nearest angle in range.
      {-1e-6F, 0.0F},
  };
  // This comparison accepts a few float steps of difference, so a result of exactly 360 is ruled
  // out by the strict limit in the next test.
  for (auto [angle, expected] : cases) EXPECT_FLOAT_EQ(Utilities::Clamp0360(angle), expected) << angle;
}

TEST(UtilitiesTest, Clamp0360StaysInRangeForAnyFiniteAngle) {
  engine::Random random(7);
  for (int i = 0; i < 20000; ++i) {
    // Drawing the exponent spreads the angles evenly over twenty powers of ten, 1e-8 to 1e12. An
    // even draw over the whole range would hardly ever give the tiny negative angles that round up
    // to 360 when a turn is added.
    float magnitude = std::pow(10.0F, random.Range(-8.0F, 12.0F));
    float angle = random.Value() < 0.5F ? -magnitude : magnitude;
    float clamped = Utilities::Clamp0360(angle);
    ASSERT_GE(clamped, 0.0F) << angle;
    ASSERT_LT(clamped, 360.0F) << angle;
  }
}

TEST(UtilitiesTest, SmallGeometry) {
  // The angle in degrees of the way from the first point to the second, here {2, 2}. It is signed:
  // straight down gives -90, not 270.
  EXPECT_FLOAT_EQ(Utilities::Direction({1, 1}, {3, 3}), 45.0F);
  EXPECT_FLOAT_EQ(Utilities::Direction({1, 0}, {0, 0}), 180.0F);
  EXPECT_FLOAT_EQ(Utilities::Direction({0, 0}, {0, -2}), -90.0F);
  // The squared distance, 3 x 3 + 4 x 4 = 25, without the root. Limits compared with it have to be
  // squared as well.
  EXPECT_FLOAT_EQ(Utilities::FastDistance({1, 2}, {4, 6}), 25.0F);
  // (25 - 10) / (20 - 10) = 1.5. The range may also run downwards, as in the last row: (12 - 20) /
  // (10 - 20) = 0.8.
  EXPECT_FLOAT_EQ(Utilities::InverseLerpUnclamped(10, 20, 25), 1.5F);
  EXPECT_FLOAT_EQ(Utilities::InverseLerpUnclamped(10, 20, 5), -0.5F);
  EXPECT_FLOAT_EQ(Utilities::InverseLerpUnclamped(20, 10, 12), 0.8F);
}

TEST(UtilitiesTest, RandomNumberInRangeTakesOneDrawAndStaysInRange) {
  engine::Random random(42);
  // The same seed gives the same draws, so the expected value can be worked out from the twin. A
  // second draw inside the function would put the two out of step from the next pass on.
  engine::Random twin(42);
  for (int i = 0; i < 1000; ++i) {
    double value = Utilities::GetRandomNumberInRange(random, -2.0, 3.0);
    // 5 is the width of the range, 3 - (-2), and the divisor is 2 to the power 32. The quotient
    // therefore stays below 1, which keeps the upper end out of reach.
    double expected = -2.0 + 5.0 * (twin.NextUInt() / 4294967296.0);
    ASSERT_DOUBLE_EQ(value, expected);
    ASSERT_GE(value, -2.0);
    ASSERT_LT(value, 3.0);
  }
}

TEST(UtilitiesTest, NumericTypesAreTheFixedWidthIntegersAndFloatingPoint) {
  static_assert(Utilities::IsNumericType<int8_t>() && Utilities::IsNumericType<uint8_t>());
  static_assert(Utilities::IsNumericType<int16_t>() && Utilities::IsNumericType<uint16_t>());
  static_assert(Utilities::IsNumericType<int32_t>() && Utilities::IsNumericType<uint32_t>());
  static_assert(Utilities::IsNumericType<int64_t>() && Utilities::IsNumericType<uint64_t>());
  static_assert(Utilities::IsNumericType<float>() && Utilities::IsNumericType<double>());
  // A const on the type makes no difference.
  static_assert(Utilities::IsNumericType<const int>());
  // These are arithmetic types to the language but not numbers here. int8_t still passes, because
  // signed char and char are distinct types.
  static_assert(!Utilities::IsNumericType<bool>() && !Utilities::IsNumericType<char>());
  static_assert(!Utilities::IsNumericType<char16_t>() && !Utilities::IsNumericType<wchar_t>());
  static_assert(!Utilities::IsNumericType<long double>() && !Utilities::IsNumericType<Int128>());
  static_assert(!Utilities::IsNumericType<ToolType>() && !Utilities::IsNumericType<int*>());
  static_assert(!Utilities::IsNumericType<std::string>());
  // The checks above are decided while compiling, so a wrong answer stops the build and nothing is
  // left to do at run time.
  SUCCEED();
}

// Takes the digits as text, for values that no integer literal can hold.
BigInteger Big(const char* digits) { return BigInteger(digits); }

TEST(UtilitiesTest, MultiplyByPercentTruncatesTowardsZero) {
  struct Case {
    BigInteger value;
    int percent;
    BigInteger expected;
  };
  // The product is divided by 100 and the fraction dropped: 199 x 50 = 9950 gives 99. Below zero,
  // -150 x 1 = -150 gives -1, where rounding down would give -2.
  const Case cases[] = {
      {250, 40, 100},
      {199, 50, 99},
      {-150, 1, -1},
      {-199, 50, -99},
      {7, 0, 0},
      {100, -30, -30},
      {Big("1000000000000000000000000000000"), 150, Big("1500000000000000000000000000000")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utilities::MultiplyByPercent(c.value, c.percent), c.expected) << c.value << " x " << c.percent;
    // The overload with a BigInteger percent must agree with the int one.
    EXPECT_EQ(Utilities::MultiplyByPercent(c.value, BigInteger(c.percent)), c.expected);
  }
  // A percent beyond any fixed width.
  EXPECT_EQ(Utilities::MultiplyByPercent(3, Big("100000000000000000000000")), Big("3000000000000000000000"));
}

TEST(UtilitiesTest, LerpUnclampedTakesTInWholePercentRoundedToEven) {
  struct Case {
    BigInteger a;
    BigInteger b;
    float t;
    BigInteger expected;
  };
  // The result is a + (b - a) x percent / 100, with t x 100 rounded to a whole percent first. So
  // 0.004 is 0.4 %, which rounds to 0, and going from 1000 to 0 at 0.25 gives 1000 - 1000 x 25 /
  // 100 = 750.
  const Case cases[] = {
      {0, 1000, 0.5F, 500},
      {0, 1000, 0.125F, 120},  // 12.5 % rounds to 12
      {0, 1000, 0.375F, 380},  // 37.5 % rounds to 38
      {0, 1000, 0.004F, 0},
      {0, 1000, 1.5F, 1500},
      {0, 1000, -0.5F, -500},
      {1000, 0, 0.25F, 750},
      {100, 100, 0.7F, 100},
      // t × 100 past the int range must not overflow.
      {0, 1000, 1073741824.0F, Big("1073741824000")},
      {Big("100000000000000000000"), Big("300000000000000000000"), 0.5F, Big("200000000000000000000")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utilities::LerpUnclamped(c.a, c.b, c.t), c.expected) << c.a << " to " << c.b << " at " << c.t;
  // Neither NaN nor infinity has a whole percent, so both are refused with an exception.
  EXPECT_THROW(Utilities::LerpUnclamped(0, 1, std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW(Utilities::LerpUnclamped(0, 1, std::numeric_limits<float>::infinity()), std::invalid_argument);
}

TEST(UtilitiesTest, ToFloatGivesTheNearestFloat) {
  // From 2 to the power 24 on, floats are two apart. Adding 1 lands halfway between 16777216 and
  // 16777218, adding 3 halfway between 16777218 and 16777220; the tie goes down in the first case
  // and up in the second.
  BigInteger p24 = BigInteger(1) << 24;
  EXPECT_EQ(Utilities::ToFloat(0), 0.0F);
  EXPECT_EQ(Utilities::ToFloat(-12345), -12345.0F);
  EXPECT_EQ(Utilities::ToFloat(p24 + 1), 16777216.0F);  // the tie goes to even
  EXPECT_EQ(Utilities::ToFloat(p24 + 3), 16777220.0F);
  EXPECT_EQ(Utilities::ToFloat(Big("1000000000000000000000000000000")), 1e30F);
  // Beyond the largest float, which lies just under 2 to the power 128, the result is infinity
  // with the sign kept.
  EXPECT_EQ(Utilities::ToFloat(BigInteger(1) << 200), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Utilities::ToFloat(-(BigInteger(1) << 200)), -std::numeric_limits<float>::infinity());
}

// Tweens and layout on a real canvas.
struct UtilitiesSceneTest : engine::ui::UiTestScene {
  engine::ui::Text& AddLabel() {
    return AddBox(CanvasObject(), "Label", {0, 0}, {200, 40}).gameObject().AddComponent<engine::ui::Text>();
  }
};

TEST_F(UtilitiesSceneTest, ExpAnimationShowsRoundedValuesAndFollowsTheTween) {
  engine::ui::Text& label = AddLabel();
  // 2.5 and 10.5 are ties: both go to the even neighbour.
  engine::Tween tween = Utilities::DoExpAnimation(label, 2.5F, 7.5F, 10.5F, 1.0F).SetEase(engine::Ease::Linear);
  // The label already shows the start value before any frame has run.
  EXPECT_EQ(label.GetText(), "2/10");
  // The tween is filed under the label's address, which is how Kill(&label) finds it in the next
  // test.
  EXPECT_TRUE(scene.tweens().IsTweening(&label));

  // Half of the second has passed: 2.5 + (7.5 - 2.5) x 0.5 = 5.
  Frames(scene, 15);
  EXPECT_EQ(label.GetText(), "5/10");
  // 35 frames in all are more than the second, so the tween has ended at 7.5, a tie that goes to
  // the even 8.
  Frames(scene, 20);
  EXPECT_EQ(label.GetText(), "8/10");
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(UtilitiesSceneTest, ExpAnimationStopsWithItsLabel) {
  engine::ui::Text& label = AddLabel();
  Utilities::DoExpAnimation(label, 0.0F, 100.0F, 100.0F, 1.0F);
  Frames(scene, 3);
  EXPECT_EQ(scene.tweens().Kill(&label), 1);
  // Kept as a copy, so a later write to the label would show as a difference.
  std::string stopped = label.GetText();
  Frames(scene, 3);
  EXPECT_EQ(label.GetText(), stopped);

  // Destroying the label ends its tween, so the setter never writes to a freed label.
  engine::ui::Text& other = AddLabel();
  Utilities::DoExpAnimation(other, 0.0F, 100.0F, 100.0F, 1.0F);
  scene.Destroy(other.gameObject());
  Frames(scene, 3);
  // Counts the tweens of the whole scene, so the one killed earlier must be gone too.
  EXPECT_EQ(scene.tweens().Count(), 0U);
}

TEST(UtilitiesGravityTest, DOGravityTweensFromTheCurrentScaleAndBelongsToTheBody) {
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::GameObject& object = scene.CreateObject("Body");
  auto& body = object.AddComponent<engine::Rigidbody2D>();
  body.SetGravityScale(2.0F);

  // The start is the scale the body has now, 2, so half way to 0 it stands at 1.
  Utilities::DOGravity(body, 0.0F, 1.0F).SetEase(engine::Ease::Linear);
  Frames(scene, 15);
  EXPECT_NEAR(body.GravityScale(), 1.0F, 1e-4F);
  EXPECT_TRUE(scene.tweens().IsTweening(&body));
  // That makes 31 frames, one more than the second needs, so rounding in the added frame times
  // cannot leave the tween just short of its end.
  Frames(scene, 16);
  EXPECT_FLOAT_EQ(body.GravityScale(), 0.0F);

  Utilities::DOGravity(body, 5.0F, 1.0F);
  Frames(scene, 3);
  // A count of one also shows that the first tween, which ran to its end, no longer belongs to the
  // body.
  EXPECT_EQ(scene.tweens().Kill(&body), 1);
  float stopped = body.GravityScale();
  Frames(scene, 3);
  EXPECT_FLOAT_EQ(body.GravityScale(), stopped);
}

TEST_F(UtilitiesSceneTest, RemoveAllChildrenDestroysEveryChildButNotTheParent) {
  engine::ui::RectTransform& container = AddBox(CanvasObject(), "Items", {0, 0}, {300, 300});
  for (const char* name : {"A", "B", "C"}) AddBox(container.gameObject(), name, {0, 0}, {10, 10});
  // An inactive child has to go as well.
  container.gameObject().Child(1).SetActive(false);

  Utilities::RemoveAllChildren(container.transform());
  // The children are counted after a frame has run, not straight after the call.
  Frames(scene, 1);
  EXPECT_EQ(container.gameObject().ChildCount(), 0U);
  EXPECT_EQ(CanvasObject().ChildCount(), 1U);

  // Built directly, this object belongs to no scene. Having a child to remove, the call throws.
  engine::GameObject loose("Loose");
  loose.CreateChild("Child");
  EXPECT_THROW(Utilities::RemoveAllChildren(loose.transform()), std::logic_error);
}

// A column (300 x 400 panel) holding a row, then a footer; the column sizes the row's height from
// the row's own content, so growing an element in the row must move the footer down.
struct UtilitiesLayoutTest : UtilitiesSceneTest {
  // These four point at objects in the scene; SetUp fills them in and the fixture never frees
  // them.
  engine::ui::VerticalLayoutGroup* column = nullptr;
  engine::ui::HorizontalLayoutGroup* row = nullptr;
  engine::ui::RectTransform* item = nullptr;
  engine::ui::RectTransform* footer = nullptr;

  void SetUp() override {
    UtilitiesSceneTest::SetUp();
    Layout();
    engine::ui::RectTransform& panel = AddBox(CanvasObject(), "Panel", {0, 0}, {300, 400});
    column = &panel.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    // Keeps the column from sharing out the spare height of the 400 high panel, so the footer
    // follows directly below the row.
    column->SetChildForceExpandHeight(false);
    // Lets the column set the row's height from its content: the row starts 10 high and takes the
    // 50 of its item.
    column->SetChildControlHeight(true);
    engine::ui::RectTransform& rowRect = AddBox(panel.gameObject(), "Row", {0, 0}, {300, 10});
    row = &rowRect.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetChildForceExpandHeight(false);
    item = &AddBox(rowRect.gameObject(), "Item", {0, 0}, {50, 50});
    footer = &AddBox(panel.gameObject(), "Footer", {0, 0}, {300, 20});
    // The column sets heights, so the footer has to state its own 20.
    footer->gameObject().AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(20.0F);
    // Gives the tests a known start, with the footer 50 below the panel's top.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  }

  // The footer's top edge, down from the panel's top edge.
  float FooterDepth() const {
    // Corner 1 lies on the top edge. The absolute value makes the depth independent of the
    // direction of y.
    float panelTop = column->rectTransform().GetScreenCorners()[1].y;
    return std::fabs(panelTop - footer->GetScreenCorners()[1].y);
  }
};

TEST_F(UtilitiesLayoutTest, RebuildLayoutInParentReachesTheOuterGroups) {
  ASSERT_NEAR(FooterDepth(), 50.0F, 1e-3F);
  item->SetSizeDelta({50, 80});

  Utilities::RebuildLayout(*row);
  EXPECT_NEAR(FooterDepth(), 50.0F, 1e-3F) << "the row alone does not move its siblings";
  // Starting at the item, the rebuild has to climb past the row to the column, which then makes
  // the row 80 high and moves the footer.
  Utilities::RebuildLayoutInParent(item->gameObject());
  EXPECT_NEAR(FooterDepth(), 80.0F, 1e-3F);
}

TEST_F(UtilitiesLayoutTest, RebuildLayoutInChildrenReachesGroupsBelow) {
  item->SetSizeDelta({50, 120});
  // Starts above both groups. The depth of 120 comes out right only if the row is measured again
  // and the column placed again.
  Utilities::RebuildLayoutInChildren(CanvasObject());
  EXPECT_NEAR(FooterDepth(), 120.0F, 1e-3F);
}

}  // namespace
}  // namespace game
