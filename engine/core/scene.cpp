/*
 * Drives the components of a scene tree through their life: Awake and OnEnable on activation,
 * Start before the first update, then the per-frame hooks, and OnDisable and OnDestroy at the end.
 * Waking puts a component on _live, the list that the frame passes walk. Destroy only flags and
 * queues; the freeing waits for EndFrame or Clear, so pointers to a destroyed object stay usable
 * until then. RunFrame gives the order of the phases.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {
namespace {

// A failing hook is logged and the frame goes on, as the host engine does.
template <typename F>
void Guarded(const char* hook, Component& c, F&& call) {
  try {
    call();
  } catch (const std::exception& ex) {
    Log::Error("{} of {} failed: {}", hook, c.gameObject().Name(), ex.what());
  }
}

// Applies mark to the object and then to its whole subtree, parents first; Register uses it to set
// the scene pointer, not to destroy.
void MarkDestroyed(GameObject& object, const std::function<void(GameObject&)>& mark) {
  mark(object);
  for (size_t i = 0; i < object.ChildCount(); ++i) MarkDestroyed(object.Child(i), mark);
}

}  // namespace

Scene::Scene() : _routines(_time) {}

Scene::~Scene() { Clear(); }

GameObject& Scene::Add(std::unique_ptr<GameObject> object, GameObject* parent) {
  if (parent != nullptr) return parent->AddChild(std::move(object));
  GameObject& ref = *object;
  _roots.push_back(std::move(object));
  Register(ref);
  return ref;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  return Add(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (auto& r : _roots)
    if (r->Name() == name && !r->DestroyRequested()) return r.get();
  return nullptr;
}

void Scene::Register(GameObject& object) {
  MarkDestroyed(object, [this](GameObject& o) { o._scene = this; });
  if (object.ActiveInHierarchy()) OnActivated(object);
}

void Scene::Wake(Component& c) {
  if (c._awoken) return;
  // Set before the call, so an Awake that leads back here does not run twice.
  c._awoken = true;
  _live.push_back(&c);
  Guarded("Awake", c, [&] { c.Awake(); });
}

void Scene::Enable(Component& c) {
  // _enabledCalled pairs the hooks: OnEnable and OnDisable alternate, however often the state is
  // set.
  if (c._enabledCalled || !c._enabled || c._destroyRequested) return;
  c._enabledCalled = true;
  Guarded("OnEnable", c, [&] { c.OnEnable(); });
}

void Scene::Disable(Component& c) {
  if (!c._enabledCalled) return;
  c._enabledCalled = false;
  Guarded("OnDisable", c, [&] { c.OnDisable(); });
}

void Scene::OnActivated(GameObject& object) {
  // The recursion stops here, so everything below an inactive node stays asleep until that node is
  // activated.
  if (!object._activeSelf) return;
  // Components may add children or components while waking; index loops tolerate that.
  for (size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    Wake(c);
    // Tested again for each component, since the Awake just run may have deactivated the object.
    if (object.ActiveInHierarchy()) Enable(c);
  }
  for (size_t i = 0; i < object._children.size(); ++i) OnActivated(*object._children[i]);
}

void Scene::OnDeactivated(GameObject& object) {
  for (auto& c : object._components) {
    Disable(*c);
    // Routines end here for good; activating the object again does not restart them.
    _routines.StopAll(c.get());
  }
  for (auto& child : object._children) OnDeactivated(*child);
}

void Scene::OnComponentAdded(Component& component) {
  if (!component.gameObject().ActiveInHierarchy()) return;
  Wake(component);
  Enable(component);
}

void Scene::OnComponentEnabledChanged(Component& component) {
  // Before Awake a change needs no hook, because Enable reads _enabled once the component has
  // woken.
  if (!component.gameObject().ActiveInHierarchy() || !component._awoken) return;
  if (component._enabled)
    Enable(component);
  else
    Disable(component);
}

void Scene::Destroy(GameObject& object) {
  if (object._destroyRequested) return;
  // The flags take effect at once, so updates and FindRoot skip these objects; the early return
  // above keeps one from being queued twice.
  MarkDestroyed(object, [this](GameObject& o) {
    o._destroyRequested = true;
    for (auto& c : o._components) _routines.StopAll(c.get());
  });
  _destroyQueue.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  _routines.StopAll(&component);
  _componentDestroyQueue.push_back(&component);
}

void Scene::BeginFrame(double realDelta) { _time.BeginFrame(realDelta); }

void Scene::RunStarts() {
  // A copy, because Start may wake new components and grow _live; those get their Start in a later
  // RunStarts.
  std::vector<Component*> snapshot = _live;
  for (Component* c : snapshot) {
    if (c->_started || c->_destroyRequested || c->gameObject()._destroyRequested || !c->IsActiveAndEnabled()) continue;
    // Set first, so a Start that throws is not tried again.
    c->_started = true;
    Guarded("Start", *c, [&] { c->Start(); });
  }
}

void Scene::ForEachLive(const std::function<void(Component&)>& call) {
  std::vector<Component*> snapshot = _live;
  for (Component* c : snapshot)
    // Objects waiting for destruction sit out the rest of their last frame.
    if (c->_started && !c->_destroyRequested && !c->gameObject()._destroyRequested && c->IsActiveAndEnabled())
      call(*c);
}

void Scene::RunFixedSteps(const std::function<void(float)>& physicsStep) {
  // Unspent time carries over: with a step of 0.02, a frame of 0.05 would run two steps and leave
  // 0.01.
  _fixedAccumulator += _time.deltaTime;
  float frameDelta = _time.deltaTime;
  // The small allowance keeps float rounding from dropping a step at exact multiples.
  while (_fixedAccumulator >= Time::FixedDeltaTime - 1e-6) {
    _fixedAccumulator -= Time::FixedDeltaTime;
    _time.inFixedStep = true;
    // Hooks read deltaTime as the step length here; the frame's own value is put back after each
    // step.
    _time.deltaTime = Time::FixedDeltaTime;
    RunStarts();
    ForEachLive([](Component& c) { Guarded("FixedUpdate", c, [&] { c.FixedUpdate(); }); });
    if (physicsStep) physicsStep(Time::FixedDeltaTime);
    _time.inFixedStep = false;
    _time.deltaTime = frameDelta;
  }
}

void Scene::RunUpdate() {
  RunStarts();
  ForEachLive([](Component& c) { Guarded("Update", c, [&] { c.Update(); }); });
}

void Scene::RunRoutines() { _routines.Step(); }

void Scene::RunTweens() {
  if (_tweens) _tweens->Update(_time.deltaTime, _time.unscaledDeltaTime);
}

void Scene::RunLateUpdate() {
  ForEachLive([](Component& c) { Guarded("LateUpdate", c, [&] { c.LateUpdate(); }); });
}

void Scene::RunFrame(double realDelta) {
  BeginFrame(realDelta);
  RunFixedSteps();
  RunUpdate();
  RunRoutines();
  RunTweens();
  RunLateUpdate();
  EndFrame();
}

void Scene::Forget(Component& c) {
  _routines.StopAll(&c);
  // Tweens aimed at the component would call into freed memory; targets may be given as the
  // component or as its most-derived object.
  if (_tweens) {
    _tweens->KillTarget(&c);
    _tweens->KillTarget(dynamic_cast<const void*>(&c));
  }
  // Must come before the component is freed, or the next pass would follow a dangling pointer.
  std::erase(_live, &c);
}

void Scene::TearDown(GameObject& object) {
  // Disable parent first, destroy children first.
  if (object.ActiveInHierarchy()) OnDeactivated(object);
  // A child may go through OnDeactivated again here, but _enabledCalled keeps OnDisable from
  // running twice.
  for (auto& child : object._children) TearDown(*child);
  for (auto& c : object._components) {
    // A component that never woke gets no OnDestroy.
    if (c->_awoken) Guarded("OnDestroy", *c, [&] { c->OnDestroy(); });
    Forget(*c);
  }
  if (_tweens) {
    _tweens->KillTarget(&object.transform());
    _tweens->KillTarget(&object);
  }
}

// Frees the object on both paths, so callers must not touch it afterwards.
void Scene::FinishDestroy(GameObject& object) {
  TearDown(object);
  if (object._parent != nullptr) {
    object._parent->DetachChild(object);  // the returned owner deletes it here
    return;
  }
  std::erase_if(_roots, [&](auto& r) { return r.get() == &object; });
}

void Scene::EndFrame() {
  // OnDestroy may destroy more; keep going until the queues are empty.
  while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
    std::vector<Component*> components;
    // Swapped out, so that requests made by OnDestroy land in an empty queue for the next round.
    components.swap(_componentDestroyQueue);
    for (Component* c : components) {
      GameObject& owner = c->gameObject();
      if (owner._destroyRequested) continue;  // goes with its object
      Disable(*c);
      if (c->_awoken) Guarded("OnDestroy", *c, [&] { c->OnDestroy(); });
      Forget(*c);
      std::erase_if(owner._components, [&](auto& owned) { return owned.get() == c; });
    }
    std::vector<GameObject*> objects;
    objects.swap(_destroyQueue);
    // An object whose ancestor is also queued goes with that ancestor.
    std::vector<GameObject*> tops;
    // If a parent and its child are both queued, only the parent passes; freeing it frees the
    // child, whose queued pointer must not be used after that.
    for (GameObject* o : objects)
      if (o->_parent == nullptr || !o->_parent->_destroyRequested) tops.push_back(o);
    for (GameObject* o : tops) FinishDestroy(*o);
  }
}

void Scene::Clear() {
  if (_tweens) _tweens->KillEverything();
  _destroyQueue.clear();
  _componentDestroyQueue.clear();
  // Looks at _roots afresh each time, since OnDestroy may add a root; that one is torn down too.
  while (!_roots.empty()) {
    GameObject& last = *_roots.back();
    MarkDestroyed(last, [](GameObject& o) { o._destroyRequested = true; });
    FinishDestroy(last);
  }
  // OnDestroy handlers may have asked to destroy objects that no longer exist.
  _destroyQueue.clear();
  _componentDestroyQueue.clear();
}

void Scene::SendApplicationPause(bool paused) {
  // Unlike ForEachLive, this pass does not ask for _started, so a component may hear of a pause
  // before its Start.
  std::vector<Component*> snapshot = _live;
  for (Component* c : snapshot)
    if (c->IsActiveAndEnabled()) Guarded("OnApplicationPause", *c, [&] { c->OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
  std::vector<Component*> snapshot = _live;
  for (Component* c : snapshot)
    if (c->IsActiveAndEnabled()) Guarded("OnApplicationFocus", *c, [&] { c->OnApplicationFocus(focused); });
}

void Scene::SendApplicationQuit() {
  // A copy here too, since a quit handler may create components and grow _live.
  std::vector<Component*> snapshot = _live;
  for (Component* c : snapshot)
    if (c->IsActiveAndEnabled()) Guarded("OnApplicationQuit", *c, [&] { c->OnApplicationQuit(); });
}

}  // namespace engine
