/*
 * Checks which interface elements lie under a screen point and in what order. Tests lay out the
 * canvas, place images around the screen's centre and query UISystem::RaycastAll, mostly through
 * Hits, which keeps the result order so that one comparison covers both presence and depth.
 * Elements are added or changed after the layout and queried at once, without another layout or a
 * drawn frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_layers.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

// Names of what lies under a point, front to back.
struct RaycastTest : UiTestScene {
  std::vector<std::string> Hits(Vector2 point) {
    std::vector<std::string> names;
    for (const RaycastResult& r : UISystem::RaycastAll(scene, point)) names.push_back(r.gameObject->Name());
    return names;
  }
};

using Names = std::vector<std::string>;
constexpr Vector2 Centre{640.0F, 296.0F};

TEST_F(RaycastTest, LaterSiblingsAndChildrenLieInFront) {
  Layout();
  Image& back = AddImage(CanvasObject(), "Back", {0, 0}, {200, 200});
  AddImage(back.gameObject(), "BackChild", {0, 0}, {50, 50});
  AddImage(CanvasObject(), "Front", {50, 0}, {200, 200});

  EXPECT_EQ(Hits(Centre), (Names{"Front", "BackChild", "Back"}));
  // Back spans x 540 to 740, Front, shifted by 50, spans 590 to 790, and BackChild only 615 to
  // 665, so 560 meets Back alone.
  EXPECT_EQ(Hits({560.0F, 296.0F}), (Names{"Back"}));
  EXPECT_EQ(Hits({100.0F, 100.0F}), Names{});
}

TEST_F(RaycastTest, OnlyActiveRaycastTargetsCountWhateverTheirAlpha) {
  Layout();
  AddImage(CanvasObject(), "Bottom", {0, 0}, {200, 200});
  AddImage(CanvasObject(), "Invisible", {0, 0}, {200, 200}).SetAlpha(0.0F);
  AddImage(CanvasObject(), "Decoration", {0, 0}, {200, 200}).SetRaycastTarget(false);
  AddImage(CanvasObject(), "Off", {0, 0}, {200, 200}).gameObject().SetActive(false);
  AddImage(CanvasObject(), "Disabled", {0, 0}, {200, 200}).SetEnabled(false);

  // Zero alpha still catches the point, while a cleared raycast target, an inactive object and a
  // disabled component each drop out of the list.
  EXPECT_EQ(Hits(Centre), (Names{"Invisible", "Bottom"}));
}

TEST_F(RaycastTest, CanvasesLieInFrontBySortingOrderWhateverTheirSceneOrder) {
  Canvas& popup = AddCanvas("PopupCanvas", 5);
  Canvas& hud = AddCanvas("HudCanvas", 1);
  Layout();
  AddImage(popup.gameObject(), "Popup", {0, 0}, {100, 100});
  AddImage(hud.gameObject(), "Hud", {0, 0}, {100, 100});
  AddImage(CanvasObject(), "World", {0, 0}, {100, 100});

  std::vector<RaycastResult> hits = UISystem::RaycastAll(scene, Centre);
  ASSERT_EQ(hits.size(), 3U);
  EXPECT_EQ(hits[0].gameObject->Name(), "Popup");
  EXPECT_EQ(hits[0].canvas, &popup);
  EXPECT_EQ(hits[0].sortingOrder, 5);
  EXPECT_EQ(hits[1].gameObject->Name(), "Hud");
  EXPECT_EQ(hits[2].gameObject->Name(), "World");

  popup.SetSortingOrder(-1);
  // The new order counts without another layout. World's canvas was given no order here; the
  // result needs it to lie between -1 and 1.
  EXPECT_EQ(Hits(Centre), (Names{"Hud", "World", "Popup"}));
}

TEST_F(RaycastTest, ResultsNameTheLayerOfEachObject) {
  Layout();
  AddImage(CanvasObject(), "Interface", {0, 0}, {100, 100});
  Image& world = AddImage(CanvasObject(), "Marker", {0, 0}, {100, 100});
  world.gameObject().SetLayer(PhysicsLayers::Default);

  std::vector<RaycastResult> hits = UISystem::RaycastAll(scene, Centre);
  ASSERT_EQ(hits.size(), 2U);
  // Marker was added last, so it comes first; Interface, whose layer is not set here, reports the
  // UI layer.
  EXPECT_EQ(hits[0].layer, PhysicsLayers::Default);
  EXPECT_EQ(hits[1].layer, PhysicsLayers::NameToLayer("UI"));
}

TEST_F(RaycastTest, CanvasGroupsBlockOrPassRaycastsForTheirWholeBranch) {
  Layout();
  AddImage(CanvasObject(), "Button", {0, 0}, {100, 100});
  // A full-screen overlay that takes no input itself but blocks: it is hit first.
  RectTransform& overlay = CreateElement(CanvasObject(), "Overlay");
  Stretch(overlay);
  auto& group = overlay.gameObject().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Image& shade = overlay.gameObject().AddComponent<Image>();
  AddImage(overlay.gameObject(), "OverlayChild", {0, 0}, {50, 50});

  // Being not interactable does not take the overlay out of the results; blocking is a separate
  // switch.
  EXPECT_EQ(Hits(Centre), (Names{"OverlayChild", "Overlay", "Button"}));

  // Passing raycasts makes the whole branch transparent to touches.
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(Hits(Centre), (Names{"Button"}));

  // A group below that ignores its parents blocks again, for its own branch only.
  GameObject& child = *overlay.gameObject().FindChild("OverlayChild");
  child.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
  EXPECT_EQ(Hits(Centre), (Names{"OverlayChild", "Button"}));

  // A disabled group has no effect at all.
  group.SetEnabled(false);
  shade.SetAlpha(0.0F);
  // The shade is hit again although it is now fully transparent, and the child keeps its own
  // group.
  EXPECT_EQ(Hits(Centre), (Names{"OverlayChild", "Overlay", "Button"}));
}

TEST_F(RaycastTest, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
  Layout();
  Image& bar = AddImage(CanvasObject(), "Bar", {0, 0}, {200, 20});
  Vector2 above{640.0F, 376.0F};  // 80 above the centre: outside the upright bar
  EXPECT_EQ(Hits(above), Names{});
  // Upright, the bar covers y 286 to 306. Turned about its middle it covers x 630 to 650 and y 196
  // to 396, so y 376 falls inside and x 720 outside.
  bar.transform().SetLocalRotation(90.0F);
  EXPECT_EQ(Hits(above), (Names{"Bar"}));
  EXPECT_EQ(Hits({720.0F, 296.0F}), Names{});

  bar.transform().SetLocalRotation(0.0F);
  bar.transform().SetLocalScale({1.0F, 10.0F});
  EXPECT_EQ(Hits(above), (Names{"Bar"}));
  // At zero scale the bar has no area, so even its own middle misses.
  bar.transform().SetLocalScale({0.0F, 0.0F});
  EXPECT_EQ(Hits(Centre), Names{});
}

}  // namespace
}  // namespace engine::ui
