// The scene: root objects, the lifecycle calls in their fixed order, routines, tweens and the
// destroy queue. One frame is BeginFrame, fixed steps, Update, routines, tweens, LateUpdate,
// then EndFrame (rendering happens between LateUpdate and EndFrame, outside the scene).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_tweens.h"
#include "engine/core/time.h"

namespace engine {

class TweenManager;

class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Time& time() { return _time; }
  const Time& time() const { return _time; }
  RoutineRunner& routines() { return _routines; }
  // The scene's tweens, made on first use; callers include engine/tween/tween_manager.h.
  template <typename Tweens = TweenManager>
  Tweens& tweens() {
    if (!_tweens) _tweens = std::make_unique<Tweens>();
    return static_cast<Tweens&>(*_tweens);
  }

  // Takes ownership and wakes the tree: Awake and OnEnable for every active component.
  GameObject& Add(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; the object stays usable until then.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys everything at once (OnDisable and OnDestroy run), for shutdown and tests.
  void Clear();

  size_t RootCount() const { return _roots.size(); }
  GameObject& Root(size_t index) const { return *_roots[index]; }
  GameObject* FindRoot(const std::string& name) const;

  // The phases of one frame, in order. Physics runs inside each fixed step, after FixedUpdate.
  void BeginFrame(double realDelta);
  void RunFixedSteps(const std::function<void(float)>& physicsStep = {});
  void RunUpdate();
  void RunRoutines();
  void RunTweens();
  void RunLateUpdate();
  void EndFrame();
  // All of the above with no physics, as tests and simple screens need.
  void RunFrame(double realDelta);

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Called by GameObject when its tree changes.
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void OnComponentAdded(Component& component);
  void OnComponentEnabledChanged(Component& component);
  void Register(GameObject& object);

 private:
  friend class GameObject;

  void Wake(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  void RunStarts();
  void ForEachLive(const std::function<void(Component&)>& call);
  void FinishDestroy(GameObject& object);
  void TearDown(GameObject& object);
  void Forget(Component& c);

  Time _time;
  RoutineRunner _routines;
  std::unique_ptr<SceneTweens> _tweens;
  double _fixedAccumulator = 0.0;
  std::vector<std::unique_ptr<GameObject>> _roots;
  std::vector<Component*> _live;  // awoken components in creation order
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
};

}  // namespace engine
