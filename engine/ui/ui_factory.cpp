/*
 * Objects start out loose and owned by the caller until AddChild hands them to a parent. The
 * makers here all go through NewElement, so layer and RectTransform are in place before anything
 * else is added.
 */
#include "engine/ui/ui_factory.h"

#include "engine/physics/physics_layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace engine::ui {

std::unique_ptr<GameObject> NewElement(std::string name) {
  auto object = std::make_unique<GameObject>(std::move(name));
  object->SetLayer(PhysicsLayers::UI);
  object->AddComponent<RectTransform>();
  return object;
}

RectTransform& CreateElement(GameObject& parent, std::string name) {
  GameObject& child = parent.AddChild(NewElement(std::move(name)));
  return *child.GetComponent<RectTransform>();
}

std::unique_ptr<GameObject> NewCanvas(std::string name, int sortingOrder) {
  std::unique_ptr<GameObject> object = NewElement(std::move(name));
  object->AddComponent<Canvas>().SetSortingOrder(sortingOrder);
  object->AddComponent<CanvasScaler>();
  return object;
}

void Stretch(RectTransform& rect, float left, float bottom, float right, float top) {
  // With the anchors on opposite corners, the offsets become insets from the parent's edges. Right
  // and top change sign because offsets grow rightwards and upwards: a right margin of 20 is an
  // offset of -20.
  rect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
  rect.SetOffsetMin({left, bottom});
  rect.SetOffsetMax({-right, -top});
}

void Place(RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  // Both anchors sit on one point, so the size delta is the element's whole size and does not
  // follow the parent's.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
}

}  // namespace engine::ui
