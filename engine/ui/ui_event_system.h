// Delivers fingers to the interface: each finger's down, moves and up from Touch become the pointer
// notifications of pointer_handlers.h, sent to the front-most element under the finger (see
// UISystem::RaycastAll). So an element in front, such as a full-screen panel under a canvas group
// that blocks raycasts, keeps touches from everything below it, even when it handles none itself.
// The finger events themselves still reach every other subscriber of Touch.
// Main thread only.
#pragma once

#include <map>
#include <vector>

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/raycast_result.h"

namespace engine {
class GameObject;
class Scene;
class Touch;
struct Finger;
}  // namespace engine

namespace engine::ui {

class UIEventSystem {
 public:
  // Pixels a finger must travel from where it went down before a drag begins.
  float DragThreshold = 10.0F;

  // Subscribes to the finger events; both must outlive this object.
  UIEventSystem(Scene& scene, Touch& touch);
  ~UIEventSystem();
  UIEventSystem(const UIEventSystem&) = delete;
  UIEventSystem& operator=(const UIEventSystem&) = delete;

  // The one made last that still exists, or null.
  static UIEventSystem* Current();

  // The record of a finger that is down, or null.
  const PointerEventData* FindPointer(int fingerIndex) const;

 private:
  void OnFingerDown(const Finger& finger);
  void OnFingerUpdate(const Finger& finger);
  void OnFingerUp(const Finger& finger);
  void Move(PointerEventData& data, Vector2 position);
  RaycastResult FrontMost(Vector2 position);
  // Drops references to objects destroyed since the finger went down.
  void ForgetDestroyed(PointerEventData& data) const;

  Scene& _scene;
  Touch& _touch;
  std::map<int, PointerEventData> _pointers;
  std::vector<RaycastResult> _hits;
};

}  // namespace engine::ui
