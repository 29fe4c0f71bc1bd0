/*
 * Exercises the static UIRaycaster against a real canvas scene. The fixture lays the canvas out
 * and hands its scene to the raycaster; the tests then stack 100 x 100 images around one position
 * and ask whether a target is reached through what lies in front of it. Raycast judges the
 * elements in front by layer, RaycastFirst by a list of objects to ignore. The raycaster keeps its
 * scene and its last hits between calls, so tests add elements between queries and run frames to
 * see when the hits are collected again.
 */
#include "game/ui_helpers/ui_raycaster.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/physics_layers.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace game {
namespace {

using engine::PhysicsLayers;

// The screen position of an element at offset {0, 0}. An offset of {-640, -296} from here is the
// screen origin, which the corner test relies on.
constexpr engine::Vector2 Centre{640.0F, 296.0F};
constexpr double Frame = 1.0 / 30.0;

struct UIRaycasterTest : engine::ui::UiTestScene {
  void SetUp() override {
    UiTestScene::SetUp();
    Layout();
    UIRaycaster::SetScene(&scene);
  }
  // The raycaster is static and outlives the fixture, while the scene dies with it, so the pointer
  // is cleared before the next test.
  void TearDown() override { UIRaycaster::SetScene(nullptr); }

  // Each call lies in front of the ones before it.
  engine::GameObject& Element(const std::string& name, int layer = PhysicsLayers::UI, engine::Vector2 offset = {0, 0},
                              engine::GameObject* parent = nullptr) {
    engine::GameObject& object =
        AddImage(parent != nullptr ? *parent : CanvasObject(), name, offset, {100, 100}).gameObject();
    object.SetLayer(layer);
    return object;
  }

  // The layer asked for is fixed to "UI", so a target on another layer fails even when nothing
  // covers it.
  bool HitsOnUI(const engine::GameObject& target, engine::Vector2 position = Centre) {
    return UIRaycaster::Raycast(position, &target, "UI");
  }
};

struct LayerCase {
  const char* name;
  std::vector<int> frontToBack;
  // Index into frontToBack, or -1 for a target away from the position.
  int target;
  bool expected;
};

struct UIRaycasterLayerTest : UIRaycasterTest, ::testing::WithParamInterface<LayerCase> {};

TEST_P(UIRaycasterLayerTest, WalksTheHitsFrontToBack) {
  const LayerCase& c = GetParam();
  std::vector<engine::GameObject*> elements(c.frontToBack.size());
  // Later elements lie in front, so the list is built from its last entry to its first. With
  // {Other, UI}, Element1 is created first and Element0 then covers it. The test comes before the
  // decrement, so an empty list makes no pass.
  for (size_t i = c.frontToBack.size(); i-- > 0;)
    elements[i] = &Element("Element" + std::to_string(i), c.frontToBack[i]);
  // Created last and therefore in front, but 400 to the side is more than its width of 100, so it
  // never covers Centre.
  engine::GameObject& away = Element("Away", PhysicsLayers::UI, {400, 0});
  // The -1 has to be sorted out before the cast, which would turn it into a huge index.
  const engine::GameObject& target = c.target >= 0 ? *elements[static_cast<size_t>(c.target)] : away;

  EXPECT_EQ(HitsOnUI(target), c.expected);
}

const int UI = PhysicsLayers::UI;
const int Other = PhysicsLayers::Default;

// The name field becomes part of the test name, so it must be unique and hold letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Cases, UIRaycasterLayerTest,
                         ::testing::Values(LayerCase{"TargetAlone", {UI}, 0, true},
                                           LayerCase{"ElementsOnTheLayerInFrontArePassedOver", {UI, UI, UI}, 2, true},
                                           LayerCase{"AnotherLayerInFrontHidesTheTarget", {Other, UI}, 1, false},
                                           LayerCase{"AnotherLayerBetweenHidesTheTarget", {UI, Other, UI}, 2, false},
                                           LayerCase{"TargetOnAnotherLayer", {Other}, 0, false},
                                           LayerCase{"AnotherLayerBehindDoesNotMatter", {UI, Other}, 0, true},
                                           LayerCase{"TargetNotUnderThePosition", {UI, UI}, -1, false},
                                           LayerCase{"NothingUnderThePosition", {}, -1, false}),
                         [](const ::testing::TestParamInfo<LayerCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(UIRaycasterTest, UnknownLayerNameNeverMatches) {
  engine::GameObject& target = Element("Target");
  EXPECT_FALSE(UIRaycaster::Raycast(Centre, &target, "NoSuchLayer"));
}

// Back to front: Target, then a panel with a label on it, then (when asked) a blocker.
TEST_F(UIRaycasterTest, RaycastFirstPassesOverIgnoredObjectsAndEverythingBelowThem) {
  engine::GameObject& target = Element("Target");
  engine::GameObject& panel = Element("Panel", Other);
  // As a child of the panel the label lies in front of it, which makes it the first hit of all
  // three.
  engine::GameObject& label = Element("Label", UI, {0, 0}, &panel);
  using List = std::vector<engine::GameObject*>;

  EXPECT_TRUE(UIRaycaster::RaycastFirst(Centre, &target, List{&panel}));
  // A null entry is passed over and the entries after it still count.
  EXPECT_TRUE(UIRaycaster::RaycastFirst(Centre, &target, List{nullptr, &panel}));
  EXPECT_FALSE(UIRaycaster::RaycastFirst(Centre, &target, List{}));
  EXPECT_FALSE(UIRaycaster::RaycastFirst(Centre, &target, List{&label})) << "the panel is still in front";
  EXPECT_TRUE(UIRaycaster::RaycastFirst(Centre, &label, List{}));
  EXPECT_FALSE(UIRaycaster::RaycastFirst(Centre, &target, List{&panel, &target})) << "nothing left";
  EXPECT_FALSE(UIRaycaster::RaycastFirst(Centre + engine::Vector2{400, 0}, &target, List{}));
}

TEST_F(UIRaycasterTest, QueriesInOneFrameAtOnePositionCollectTheHitsOnce) {
  // Shifted by 30, the target spans -20 to 80 around Centre, while a blocker at offset 0 spans -50
  // to 50. So -10 lies under both and 75 under the target alone.
  engine::GameObject& target = Element("Target", UI, {30, 0});
  ASSERT_TRUE(HitsOnUI(target));
  Element("Blocker", Other);

  // The blocker came after the first query of this frame, so the hits are not collected again.
  EXPECT_TRUE(HitsOnUI(target));
  EXPECT_EQ(UIRaycaster::Results().size(), 1U);
  // Another position is another query.
  EXPECT_FALSE(HitsOnUI(target, Centre + engine::Vector2{-10, 0}));
  EXPECT_EQ(UIRaycaster::Results().size(), 2U);
  EXPECT_TRUE(HitsOnUI(target, Centre + engine::Vector2{75, 0})) << "right of the blocker";

  scene.RunFrame(Frame);
  EXPECT_FALSE(HitsOnUI(target));
}

TEST_F(UIRaycasterTest, APausedGameSeesNewElementsInTheNextFrame) {
  // With a time scale of zero the game time stands still while frames go on, so hits remembered by
  // game time would be stale here.
  scene.time().timeScale = 0.0F;
  scene.RunFrame(Frame);
  engine::GameObject& target = Element("Target");
  ASSERT_TRUE(HitsOnUI(target));
  engine::GameObject& blocker = Element("Blocker", Other);

  scene.RunFrame(Frame);
  EXPECT_FALSE(HitsOnUI(target)) << "same game time, but a new frame";
  scene.Destroy(blocker);
  scene.RunFrame(Frame);
  EXPECT_TRUE(HitsOnUI(target));
}

TEST_F(UIRaycasterTest, TheVeryFirstQueryAtTheOriginIsAskedNotAssumed) {
  // This element covers the screen origin. If the remembered position simply started out as {0,
  // 0}, the first query there would pass for a repeat and be answered from hits that were never
  // collected.
  engine::GameObject& corner = Element("Corner", UI, {-640, -296});
  EXPECT_TRUE(HitsOnUI(corner, {0.0F, 0.0F}));
}

TEST_F(UIRaycasterTest, ChangingTheSceneForgetsTheLastQuery) {
  engine::GameObject& target = Element("Target");
  ASSERT_TRUE(HitsOnUI(target));

  engine::Scene other;
  UIRaycaster::SetScene(&other);
  // Same position as the query before, so hits left over from the old scene would show up in the
  // results.
  UIRaycaster::Raycast(Centre.x, Centre.y);
  EXPECT_TRUE(UIRaycaster::Results().empty());

  // This also drops the pointer to the local scene before it dies. Without a scene a query throws
  // instead of answering from old hits.
  UIRaycaster::SetScene(nullptr);
  EXPECT_THROW(UIRaycaster::Raycast(Centre.x, Centre.y), std::logic_error);
}

}  // namespace
}  // namespace game
