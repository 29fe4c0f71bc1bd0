/*
 * Turns finger events from Touch into press, drag and click calls on the objects under the finger.
 * Each finger has its own PointerEventData in _pointers from down to up. OnFingerDown picks the
 * press and drag targets, Move starts and continues a drag, and OnFingerUp ends the press, clicks
 * and ends the drag. Targets are raw pointers held between events, so ForgetDestroyed clears those
 * that have left the scene before they are used again.
 */
#include "engine/ui/ui_event_system.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/touch.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// Every live system, the newest last.
std::vector<UIEventSystem*>& LiveSystems() {
  static std::vector<UIEventSystem*> live;
  return live;
}

template <typename Handler>
bool HasHandler(const GameObject& object) {
  // A handler that is not a Component has no enabled state to ask about, so it counts as active.
  for (Handler* handler : object.GetComponents<Handler>()) {
    const auto* component = dynamic_cast<const Component*>(handler);
    if (component == nullptr || component->IsActiveAndEnabled()) return true;
  }
  return false;
}

// The object itself or the nearest parent with an active handler of this kind.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o != nullptr; o = o->Parent())
    if (HasHandler<Handler>(*o)) return o;
  return nullptr;
}

template <typename Handler, typename Call>
void Execute(GameObject* object, Call&& call) {
  if (object == nullptr) return;
  // The active check comes right before each call, so a handler switched off by an earlier one is
  // passed over.
  for (Handler* handler : object->GetComponents<Handler>()) {
    const auto* component = dynamic_cast<const Component*>(handler);
    if (component == nullptr || component->IsActiveAndEnabled()) call(*handler);
  }
}

bool Contains(const GameObject& object, const GameObject* wanted) {
  if (&object == wanted) return true;
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (Contains(object.Child(i), wanted)) return true;
  return false;
}

// Compares addresses only, so a stale pointer is never read.
bool Exists(const Scene& scene, const GameObject* object) {
  if (object == nullptr) return false;
  // The object is asked about its destruction only after its address was found in the scene's
  // tree. One already marked for destruction counts as gone.
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (Contains(scene.Root(i), object)) return !object->DestroyRequested();
  return false;
}

}  // namespace

UIEventSystem::UIEventSystem(Scene& scene, Touch& touch) : _scene(scene), _touch(touch) {
  _touch.OnFingerDown.Add(this, &UIEventSystem::OnFingerDown);
  _touch.OnFingerUpdate.Add(this, &UIEventSystem::OnFingerUpdate);
  _touch.OnFingerUp.Add(this, &UIEventSystem::OnFingerUp);
  LiveSystems().push_back(this);
}

// The callbacks registered by the constructor must go before the object does. Erasing by value
// lets systems be destroyed in any order, and Current() then falls back to the newest one left.
UIEventSystem::~UIEventSystem() {
  _touch.OnFingerDown.Remove(this, &UIEventSystem::OnFingerDown);
  _touch.OnFingerUpdate.Remove(this, &UIEventSystem::OnFingerUpdate);
  _touch.OnFingerUp.Remove(this, &UIEventSystem::OnFingerUp);
  std::erase(LiveSystems(), this);
}

UIEventSystem* UIEventSystem::Current() { return LiveSystems().empty() ? nullptr : LiveSystems().back(); }

// Null once the finger is lifted, and already so while the up, click and end-drag handlers run,
// because the entry is erased first.
const PointerEventData* UIEventSystem::FindPointer(int fingerIndex) const {
  auto found = _pointers.find(fingerIndex);
  return found != _pointers.end() ? &found->second : nullptr;
}

RaycastResult UIEventSystem::FrontMost(Vector2 position) {
  UISystem::RaycastAll(_scene, position, _hits);
  return _hits.empty() ? RaycastResult{} : _hits.front();
}

void UIEventSystem::ForgetDestroyed(PointerEventData& data) const {
  if (data.pointerPress != nullptr && !Exists(_scene, data.pointerPress)) data.pointerPress = nullptr;
  if (data.pointerDrag != nullptr && !Exists(_scene, data.pointerDrag)) {
    // Clearing the dragging flag along with the target means no end-drag call is attempted, and a
    // drag is not resumed on nothing.
    data.pointerDrag = nullptr;
    data.dragging = false;
  }
}

void UIEventSystem::OnFingerDown(const Finger& finger) {
  PointerEventData& data = _pointers[finger.Index];
  data = PointerEventData{};
  data.pointerId = finger.Index;
  data.position = finger.ScreenPosition;
  data.pressPosition = finger.ScreenPosition;
  data.eligibleForClick = true;
  data.pointerCurrentRaycast = FrontMost(finger.ScreenPosition);
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  GameObject* over = data.pointerCurrentRaycast.gameObject;

  // Press and drag targets are searched for separately, so a button inside a draggable list takes
  // the press while the list stands ready for the drag.
  GameObject* pressed = FindHandler<PointerDownHandler>(over);
  Execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.HandlePointerDown(data); });
  // Something that only handles clicks still counts as pressed, so that it can be clicked.
  data.pointerPress = pressed != nullptr ? pressed : FindHandler<PointerClickHandler>(over);
  data.pointerDrag = FindHandler<DragHandler>(over);
  // Handlers may clear useDragThreshold here, as Slider does, before Move first reads it.
  Execute<DragHandler>(data.pointerDrag, [&](DragHandler& h) { h.HandleInitializePotentialDrag(data); });
}

void UIEventSystem::Move(PointerEventData& data, Vector2 position) {
  data.delta = position - data.position;
  if (data.delta == Vector2{}) return;
  data.position = position;
  ForgetDestroyed(data);
  if (data.pointerDrag == nullptr) return;
  data.pointerCurrentRaycast = FrontMost(position);
  if (!data.dragging) {
    // Straight-line distance from where the finger went down, not the length of its path, so slow
    // movement adds up: 3 across and 4 up counts as 5.
    float travel = (position - data.pressPosition).Magnitude();
    if (data.useDragThreshold && travel < DragThreshold) return;
    Execute<DragHandler>(data.pointerDrag, [&](DragHandler& h) { h.HandleBeginDrag(data); });
    data.dragging = true;
    // A drag taken over by another element ends the press: no click will follow.
    if (data.pointerPress != data.pointerDrag) {
      Execute<PointerUpHandler>(data.pointerPress, [&](PointerUpHandler& h) { h.HandlePointerUp(data); });
      data.eligibleForClick = false;
      // With the press target gone, lifting the finger sends no second pointer-up.
      data.pointerPress = nullptr;
    }
  }
  // The movement that starts a drag is also delivered as its first step.
  Execute<DragHandler>(data.pointerDrag, [&](DragHandler& h) { h.HandleDrag(data); });
}

void UIEventSystem::OnFingerUpdate(const Finger& finger) {
  if (finger.Down) return;  // the down itself was handled by OnFingerDown
  auto found = _pointers.find(finger.Index);
  if (found != _pointers.end()) Move(found->second, finger.ScreenPosition);
}

void UIEventSystem::OnFingerUp(const Finger& finger) {
  auto found = _pointers.find(finger.Index);
  if (found == _pointers.end()) return;
  // A copy is used and the entry erased before any handler runs, so the finger is no longer
  // tracked whatever the handlers do.
  PointerEventData data = found->second;
  _pointers.erase(found);
  // The last position may differ from the last update, so it is delivered as a movement first and
  // can still start a drag.
  Move(data, finger.ScreenPosition);
  // Needed again, as Move returns early for a finger that has not moved, and its handlers may have
  // destroyed a target.
  ForgetDestroyed(data);
  data.pointerCurrentRaycast = FrontMost(finger.ScreenPosition);
  GameObject* over = data.pointerCurrentRaycast.gameObject;

  Execute<PointerUpHandler>(data.pointerPress, [&](PointerUpHandler& h) { h.HandlePointerUp(data); });
  // A click needs the release to lead to the same object as the press: sliding off a button gives
  // it the pointer-up but no click. A drag handled by the pressed object itself does not rule the
  // click out.
  if (data.pointerPress != nullptr && data.eligibleForClick &&
      FindHandler<PointerClickHandler>(over) == data.pointerPress)
    Execute<PointerClickHandler>(data.pointerPress, [&](PointerClickHandler& h) { h.HandlePointerClick(data); });
  if (data.dragging) Execute<DragHandler>(data.pointerDrag, [&](DragHandler& h) { h.HandleEndDrag(data); });
}

}  // namespace engine::ui
