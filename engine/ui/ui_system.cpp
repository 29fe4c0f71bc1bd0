/*
 * Drawing, listing and hit testing share one walk: CanvasesInDrawOrder gives the canvases, and
 * ForEachGraphic goes through each one, carrying the group state down and calling a visitor. They
 * therefore agree on which graphics take part and in what order, and hit testing turns that order
 * round. The layout has to be settled before the walk: Render updates the canvases itself,
 * RaycastAll runs just the pending rebuilds, and VisibleGraphics takes the layout as it finds it.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"

namespace engine::ui {
namespace {

// What the canvas groups above an object leave to it.
struct GroupState {
  float alpha = 1.0F;
  bool raycasts = true;
};

// Folds the object's own groups into the state from above; a disabled group changes nothing. A
// group that ignores its parents resets the state first, which also drops earlier groups on the
// same object. With 0.5 inherited, a group alpha of 0.8 gives 0.4, or 0.8 if that group ignores
// its parents.
GroupState Apply(const GameObject& object, GroupState inherited) {
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->Enabled()) continue;
    if (group->IgnoreParentGroups()) inherited = GroupState{};
    inherited.alpha *= group->Alpha();
    inherited.raycasts = inherited.raycasts && group->BlocksRaycasts();
  }
  return inherited;
}

// The walk of a canvas starts at its own object, so groups further up would be missed for a nested
// canvas. They are gathered from the parent, not from the canvas's object: ForEachGraphic applies
// that one itself, and an alpha of 0.5 there would otherwise count twice and become 0.25.
GroupState InheritedBy(const Canvas& canvas) {
  const GameObject* parent = canvas.gameObject().Parent();
  if (parent == nullptr) return {};
  return {CanvasGroup::EffectiveAlpha(*parent), CanvasGroup::GroupsAllowRaycasts(*parent)};
}

// Visits the canvas's graphics in drawing order with the group state each one sees. Canvases
// nested inside that draw in their own slot are left to their own visit.
template <typename Visit>
void ForEachGraphic(GameObject& object, const Canvas& canvas, GroupState state, Visit&& visit) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!object.ActiveInHierarchy() || object.DestroyRequested()) return;
  // The canvas being visited must not stop at itself, hence the comparison. A nested canvas that
  // is disabled or has no slot of its own is walked as ordinary content of this one.
  if (const Canvas* nested = object.GetComponent<Canvas>();
      nested != nullptr && nested != &canvas && nested->Enabled() && nested->DrawsSeparately())
    return;
  state = Apply(object, state);
  // The object's graphics come before its children, which puts the children in front.
  for (Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->Enabled()) visit(*graphic, state);
  for (size_t i = 0; i < object.ChildCount(); ++i) ForEachGraphic(object.Child(i), canvas, state, visit);
}

}  // namespace

std::vector<Canvas*> UISystem::CanvasesInDrawOrder(Scene& scene) {
  std::vector<Canvas*> canvases;
  for (size_t i = 0; i < scene.RootCount(); ++i)
    for (Canvas* canvas : scene.Root(i).GetComponentsInChildren<Canvas>())
      if (canvas->Enabled() && canvas->DrawsSeparately() && !canvas->gameObject().DestroyRequested())
        canvases.push_back(canvas);
  // The sort must be stable: RaycastAll reverses a list made by a separate call, so ties that fell
  // differently from call to call would let a touch hit something other than what is drawn in
  // front.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
  });
  return canvases;
}

void UISystem::UpdateCanvases(Scene& scene, Vector2Int screenSize) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : CanvasesInDrawOrder(scene))
    if (canvas->IsRootCanvas()) roots.push_back(canvas);
  for (Canvas* canvas : roots) {
    // A new screen size or scale can move anything that is laid out automatically.
    if (canvas->UpdateScreen(screenSize))
      LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas->gameObject().GetComponent<RectTransform>());
  }
  // Marked layouts wait until every root has its new screen size, so they are computed from
  // current sizes. The transforms come last because a rebuild can still move elements.
  LayoutRebuilder::RebuildPending();
  for (Canvas* canvas : roots) canvas->gameObject().GetComponent<RectTransform>()->ForceUpdateRectTransforms();
}

void UISystem::UpdateCanvases(Scene& scene) {
  for (Canvas* canvas : CanvasesInDrawOrder(scene))
    if (canvas->IsRootCanvas() && canvas->UpdateScreen(canvas->ScreenSize()))
      LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas->gameObject().GetComponent<RectTransform>());
  LayoutRebuilder::RebuildPending();
  for (Canvas* canvas : CanvasesInDrawOrder(scene))
    if (canvas->IsRootCanvas()) canvas->gameObject().GetComponent<RectTransform>()->ForceUpdateRectTransforms();
}

void UISystem::Render(Scene& scene, Graphics& graphics, Vector2Int screenSize) {
  UpdateCanvases(scene, screenSize);
  for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
    // The scale is the root canvas's, so a nested canvas draws at the same scale as its
    // surroundings.
    DrawContext context(graphics, canvas->RootCanvas()->ScaleFactor());
    ForEachGraphic(canvas->gameObject(), *canvas, InheritedBy(*canvas), [&](Graphic& graphic, GroupState state) {
      if (state.alpha <= 0.0F) return;
      context.SetAlpha(state.alpha);
      Matrix2D matrix = graphic.rectTransform().LocalToScreenMatrix();
      // The shadow is the same graphic drawn once more in one colour, and it goes first so that it
      // lies behind. The override has to be cleared before the second draw, or the graphic itself
      // would come out in the shadow's colour.
      if (const Shadow* shadow = graphic.gameObject().GetComponent<Shadow>(); shadow != nullptr && shadow->Enabled()) {
        context.SetMatrix(matrix * Matrix2D::Translation(shadow->EffectDistance()));
        context.SetColorOverride(shadow->EffectColor());
        graphic.Draw(context);
        context.ClearColorOverride();
      }
      context.SetMatrix(matrix);
      graphic.Draw(context);
    });
  }
}

std::vector<Graphic*> UISystem::VisibleGraphics(Scene& scene) {
  std::vector<Graphic*> graphics;
  for (Canvas* canvas : CanvasesInDrawOrder(scene))
    ForEachGraphic(canvas->gameObject(), *canvas, InheritedBy(*canvas), [&](Graphic& graphic, GroupState state) {
      if (state.alpha > 0.0F) graphics.push_back(&graphic);
    });
  return graphics;
}

std::vector<RaycastResult> UISystem::RaycastAll(Scene& scene, Vector2 screenPosition) {
  std::vector<RaycastResult> results;
  RaycastAll(scene, screenPosition, results);
  return results;
}

void UISystem::RaycastAll(Scene& scene, Vector2 screenPosition, std::vector<RaycastResult>& results) {
  results.clear();
  // A layout marked since the last frame is rebuilt first, so the test sees elements where they
  // now belong.
  LayoutRebuilder::RebuildPending();
  std::vector<Canvas*> canvases = CanvasesInDrawOrder(scene);
  std::vector<RaycastResult> inCanvas;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& canvas = **it;
    inCanvas.clear();
    int depth = 0;
    ForEachGraphic(canvas.gameObject(), canvas, InheritedBy(canvas), [&](Graphic& graphic, GroupState state) {
      // Counted before the filters, so the number is the graphic's place in the canvas's drawing
      // order, not among the hits: if the middle one of three is missed, the hits carry 0 and 2.
      int order = depth++;
      if (!state.raycasts || !graphic.RaycastTarget() || !graphic.Raycast(screenPosition)) return;
      GameObject& object = graphic.gameObject();
      inCanvas.push_back(
          {&object, &graphic, &canvas, object.Layer(), canvas.EffectiveSortingOrder(), order, screenPosition});
    });
    // Each canvas collects its hits back to front and adds them reversed. With a0 and a1 hit in
    // the back canvas and b0 in the front one, the result is b0, a1, a0.
    results.insert(results.end(), inCanvas.rbegin(), inCanvas.rend());
  }
}

}  // namespace engine::ui
