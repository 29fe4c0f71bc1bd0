/*
 * Stores bindings as a map from type and id to shared entries, and creates single objects when
 * they are first needed. Find looks up the binding, has Create make the object if it does not
 * exist yet, and casts it to the bound type. Creating an object injects it, which can call Find
 * again, so a whole chain of dependencies is built from one request. Bindings must come before
 * Initialize, which closes them; Dispose runs the shutdown steps, and the destructor then frees
 * the owned objects.
 */
#include "engine/di/container.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/di/type_name.h"

namespace engine {
namespace {

std::string Describe(std::type_index type, const std::string& id) {
  return id.empty() ? TypeName(type) : fmt::format("{} with id \"{}\"", TypeName(type), id);
}

std::string ObjectPath(const GameObject& object) {
  std::string path = object.Name();
  // Walks upwards and prepends, so Hand under Arm under Player gives "Player/Arm/Hand".
  for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// Tells which object asked for the missing service; nested creations add one clause each.
[[noreturn]] void RethrowWithContext(const std::string& context) {
  // Rethrows the exception being handled, so this may only be called from inside a catch block.
  // Types other than out_of_range pass through unchanged. A nested failure reads "No binding for
  // A, needed by B, needed by C".
  try {
    throw;
  } catch (const std::out_of_range& missing) {
    throw std::out_of_range(fmt::format("{}, needed by {}", missing.what(), context));
  }
}

}  // namespace

Container::Container() { BindInstance<Container>(*this); }

Container::~Container() {
  // Dispose steps run while the owned objects still exist, so one step may still use another
  // object.
  Dispose();
  // Newest first: a single made later may hold references to the ones made before it.
  for (auto it = _ownedOrder.rbegin(); it != _ownedOrder.rend(); ++it) (*it)->owned.reset();
}

// Runs before the entry is added, so a refused binding leaves nothing behind.
void Container::CheckBindable(std::type_index type, const std::string& id) const {
  if (_closed)
    throw std::logic_error(fmt::format("Cannot bind {} after the container was initialised", Describe(type, id)));
  if (_bindings.contains(Key{type, id})) throw std::logic_error(fmt::format("{} is already bound", Describe(type, id)));
}

Container::Entry& Container::AddEntry(std::type_index concreteType) {
  // Each entry has its own allocation because bindings and _ownedOrder keep pointers to it, which
  // must survive growth of the vector.
  _entries.push_back(std::make_unique<Entry>(concreteType));
  return *_entries.back();
}

void Container::AddBinding(std::type_index type, const std::string& id, Entry& entry, Cast cast) {
  _bindings.try_emplace(Key{type, id}, Binding{&entry, cast});
}

void* Container::Find(std::type_index type, const std::string& id, bool required) {
  auto it = _bindings.find(Key{type, id});
  if (it == _bindings.end()) {
    if (required) throw std::out_of_range(MissingMessage(type, id));
    return nullptr;
  }
  Entry& entry = *it->second.entry;
  if (entry.object == nullptr) Create(entry);
  // A base class may sit at a different address within the object, so the stored pointer goes
  // through the binding's own cast.
  return it->second.cast(entry.object);
}

std::string Container::MissingMessage(std::type_index type, const std::string& id) const {
  std::string message = fmt::format("No binding for {}", Describe(type, id));
  std::vector<std::string> otherIds;
  for (auto& [key, binding] : _bindings)
    if (key.first == type) otherIds.push_back(fmt::format("\"{}\"", key.second));
  if (!otherIds.empty()) message += fmt::format(" (it is bound with id {})", fmt::join(otherIds, ", "));
  return message;
}

void Container::Create(Entry& entry) {
  // An entry gets its object only after injection. If A needs B and B needs A, the second request
  // for A finds it still null and lands here instead of recursing forever.
  if (entry.creating)
    throw std::logic_error(
        fmt::format("Circular dependency: {} is needed while it is being created", TypeName(entry.type)));
  // Only creation is refused after Dispose; Find still returns objects that were already made.
  if (_disposed)
    throw std::logic_error(fmt::format("Cannot create {}: the container was disposed", TypeName(entry.type)));
  entry.creating = true;
  try {
    entry.create(*this, entry);
  } catch (...) {
    // Cleared so that a later resolve can try again instead of reporting a false circular
    // dependency.
    entry.creating = false;
    RethrowWithContext(TypeName(entry.type));
  }
  entry.creating = false;
}

void Container::InjectGameObject(GameObject& root) {
  // Index loops: an Inject method may add components or children.
  for (size_t i = 0; i < root.Components().size(); ++i) {
    // The component's own address is kept, since adding components may move the vector's elements
    // during Inject.
    Component* component = root.Components()[i].get();
    auto* injectable = dynamic_cast<Injectable*>(component);
    if (injectable == nullptr) continue;
    try {
      injectable->Inject(*this);
    } catch (...) {
      RethrowWithContext(fmt::format("{} on {}", TypeName(typeid(*component)), ObjectPath(root)));
    }
  }
  for (size_t i = 0; i < root.ChildCount(); ++i) InjectGameObject(root.Child(i));
}

GameObject& Container::Instantiate(const Templates& templates, const std::string& name, Scene& scene,
                                   GameObject* parent) {
  return Instantiate(templates.Build(name), scene, parent);
}

GameObject& Container::Instantiate(std::unique_ptr<GameObject> object, Scene& scene, GameObject* parent) {
  // Both arguments are checked before injection, so a rejected call has run no Inject method.
  if (!object) throw std::invalid_argument("Instantiate: null object");
  if (parent != nullptr && parent->GetScene() != &scene)
    throw std::invalid_argument("Instantiate: the parent " + parent->Name() + " is not in the given scene");
  // Injection comes before the scene sees the tree, so Awake and OnEnable find their services.
  InjectGameObject(*object);
  return scene.Add(std::move(object), parent);
}

void Container::Initialize() {
  if (_closed) return;
  // Closed before the singles are made, so an Inject method that tries to bind gets an exception.
  _closed = true;
  // Every single is made and injected before any Initialize runs, so each step sees a wired graph.
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i]->eager && _entries[i]->object == nullptr) Create(*_entries[i]);
  std::vector<Initializable*> done;
  // No binding can add an entry by now, so a step that resolves objects does not disturb this
  // loop.
  for (auto& entry : _entries) {
    Initializable* step = entry->initializable;
    // The same object bound twice has two entries but one Initializable address, which is how
    // repeats are found.
    if (step == nullptr || std::find(done.begin(), done.end(), step) != done.end()) continue;
    done.push_back(step);
    try {
      step->Initialize();
    } catch (const std::exception& ex) {
      Log::Error("Initialize of {} failed: {}", TypeName(entry->type), ex.what());
    }
  }
}

void Container::Dispose() {
  if (_disposed) return;
  // Set before the steps run, so a step that calls Dispose again returns at once and none can
  // create new singles.
  _disposed = true;
  // An object bound several times keeps the place of its first binding.
  std::vector<Entry*> order;
  for (auto& entry : _entries) {
    Disposable* step = entry->disposable;
    // Singles that were never created have no disposable and are skipped.
    if (step == nullptr) continue;
    bool seen = std::any_of(order.begin(), order.end(), [&](Entry* e) { return e->disposable == step; });
    if (!seen) order.push_back(entry.get());
  }
  // Bindings A, B, then A again give the order A, B, so B is disposed first and A last.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    try {
      (*it)->disposable->Dispose();
    } catch (const std::exception& ex) {
      Log::Error("Dispose of {} failed: {}", TypeName((*it)->type), ex.what());
    }
  }
}

}  // namespace engine
