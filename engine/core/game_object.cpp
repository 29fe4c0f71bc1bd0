/*
 * Keeps the object tree: a parent owns its children, and the scene owns the objects without a
 * parent. An object counts as active only if it and all its ancestors are, so changes here compare
 * that combined state and tell the scene only when it flips. Links and flags are updated before
 * the scene is called, so its handlers see the finished tree.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->_parent)
    if (!o->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool parentActive = _parent == nullptr || _parent->ActiveInHierarchy();
  _activeSelf = active;
  // Under an inactive parent the combined state stays false either way, so only the flag is
  // stored.
  if (_scene == nullptr || !parentActive) return;
  if (active)
    _scene->OnActivated(*this);
  else
    _scene->OnDeactivated(*this);
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (!child) throw std::invalid_argument("AddChild: null object");
  GameObject& ref = *child;
  ref._parent = this;
  _children.push_back(std::move(child));
  if (_scene != nullptr) _scene->Register(ref);
  return ref;
}

GameObject& GameObject::CreateChild(std::string name) { return AddChild(std::make_unique<GameObject>(std::move(name))); }

// Looks at direct children only; among equal names the first added to the list wins.
GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto& c : _children)
    if (c->_name == name) return c.get();
  return nullptr;
}

// The caller becomes the owner, and dropping the result destroys the child. The scene pointer is
// left as it was, which SetParent relies on.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
  auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == &child; });
  if (it == _children.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  _children.erase(it);
  owned->_parent = nullptr;
  return owned;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == _parent) return;
  // The walk starts at the new parent itself, so making an object its own parent is refused too.
  for (GameObject* p = parent; p != nullptr; p = p->_parent)
    if (p == this) throw std::invalid_argument("SetParent: an object cannot become its own descendant");
  if (_scene == nullptr) throw std::logic_error("SetParent: the object is not in a scene");
  // Read before the move, while the old parent still applies.
  Vector2 worldPosition = _transform.Position();
  float worldRotation = _transform.Rotation();
  bool wasActive = ActiveInHierarchy();
  std::unique_ptr<GameObject> owned = _parent != nullptr ? _parent->DetachChild(*this) : nullptr;
  Scene& scene = *_scene;
  if (!owned) {
    auto& roots = scene._roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == this; });
    // Ownership is taken before the erase; otherwise erasing the entry would destroy this object
    // in the middle of its own method.
    owned = std::move(*it);
    roots.erase(it);
  }
  _parent = parent;
  if (parent != nullptr)
    parent->_children.push_back(std::move(owned));
  else
    scene._roots.push_back(std::move(owned));
  if (keepWorldPosition) {
    _transform.SetPosition(worldPosition);
    _transform.SetRotation(worldRotation);
  }
  // Moving from an active parent to an inactive one deactivates the object although its own flag
  // is unchanged.
  bool nowActive = ActiveInHierarchy();
  if (wasActive && !nowActive) scene.OnDeactivated(*this);
  if (!wasActive && nowActive) scene.OnActivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // The component needs its object before the scene hears of it, because it finds the scene
  // through that pointer.
  ref._gameObject = this;
  _components.push_back(std::move(component));
  if (_scene != nullptr) _scene->OnComponentAdded(ref);
}

}  // namespace engine
