// A node of the scene tree: name, tag, layer, active flag, a Transform, components and children.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

// Holds one node of the scene tree and answers component lookups over it. A node owns its
// components and children through unique_ptr, while the links up to its parent and scene are raw
// pointers. Lookups walk these vectors directly and pass over components flagged for destruction,
// which stay in place until the scene removes them at the end of the frame. The scene, as a
// friend, sets the scene pointer and the destroy flags.
class Scene;

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  // The node owns its parts uniquely and others refer to it by address, so it can be neither
  // copied nor moved.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* GetScene() const { return _scene; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool DestroyRequested() const { return _destroyRequested; }
  // Expires when the object is destroyed (see WeakRef).
  std::weak_ptr<const char> LifeWatch() const { return _life.Watch(); }

  // Children are owned by their parent.
  GameObject* Parent() const { return _parent; }
  GameObject& AddChild(std::unique_ptr<GameObject> child);
  GameObject& CreateChild(std::string name);
  // Moves this object under another parent (or to the scene's roots), keeping its world position.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  size_t ChildCount() const { return _children.size(); }
  // No bounds check: index must be below ChildCount(), which also counts children waiting for
  // destruction.
  GameObject& Child(size_t index) const { return *_children[index]; }
  GameObject* FindChild(const std::string& name) const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves component null; the object itself keeps its heap
    // address.
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <typename T>
  T* GetComponent() const {
    // dynamic_cast also matches classes derived from T, so asking for a base returns the first
    // fitting component in vector order.
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->_destroyRequested) return t;
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->_destroyRequested) found.push_back(t);
    return found;
  }

  // Depth first, self included; inactive objects only when asked for.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive node ends the search for its whole subtree, so nothing below it is visited.
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  // Self first, then each parent in turn.
  template <typename T>
  T* GetComponentInParent() const {
    // Activity is not checked on the way up, so inactive parents can answer too.
    for (const GameObject* o = this; o != nullptr; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Scene;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->_destroyRequested) found.push_back(t);
    for (auto& child : _children) child->CollectInChildren(found, includeInactive);
  }
  // Hands ownership to the caller; dropping the result deletes the child, which is how
  // Scene::FinishDestroy frees it.
  std::unique_ptr<GameObject> DetachChild(GameObject& child);

  LifeToken _life;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  // Set for the whole subtree by Scene::Destroy; the object stays in memory until Scene::EndFrame.
  bool _destroyRequested = false;
  Transform _transform;
  GameObject* _parent = nullptr;
  // Scene::Register fills this in for a node and its descendants before it wakes them.
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
};

}  // namespace engine
