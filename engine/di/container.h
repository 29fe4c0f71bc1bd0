// The dependency-injection container: objects are bound by type and optional id, and whoever
// needs them resolves them in its Inject method. Used from the main thread only.
//
// Three kinds of binding:
// - BindInstance: an object that lives elsewhere (a scene component, a data asset); not owned.
// - BindValue: a copy that the container owns.
// - BindSingle: one object the container creates on first need, owns, and injects.
// The container binds itself, so injectees can resolve it to create objects later.
//
// Lifecycle: the composition root binds everything, injects the scene (InjectGameObject), then
// calls Initialize: singles that are Initializable are created, then every Initializable object
// gets Initialize once, in binding order. Dispose (or the destructor) calls Dispose on every
// Disposable object that exists, in reverse binding order.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/di/disposable.h"
#include "engine/di/initializable.h"
#include "engine/di/injectable.h"

namespace engine {

class Container;

// Any type with a public `void Inject(Container&)` receives its services from Container::Inject.
template <typename T>
concept HasInjectMethod = requires(T& object, Container& container) {
  object.Inject(container);
};

// A face with a stand-in that does nothing, for runs where nothing implements it (tests, tools):
// `static T& Silent()`. The stand-in keeps no state, so every run may share it.
template <typename T>
concept HasSilentDefault = requires {
  { T::Silent() } -> std::same_as<T&>;
};

class Container {
 public:
  Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  // Disposes first if Dispose has not run yet.
  ~Container();

  // Binds an object that outlives the container. Binding one object under several types
  // (BindInstance<Base>(derived)) is fine; its Initialize and Dispose still run once.
  template <typename T>
  void BindInstance(T& instance, const std::string& id = "") {
    CheckBindable(typeid(T), id);
    Entry& entry = AddEntry(typeid(instance));
    Publish(entry, instance);
    AddBinding(typeid(T), id, entry, &Identity);
  }

  // Binds a copy owned by the container and returns it.
  template <typename T>
  T& BindValue(T value, const std::string& id = "") {
    CheckBindable(typeid(T), id);
    auto owned = std::make_shared<T>(std::move(value));
    Entry& entry = AddEntry(typeid(T));
    entry.owned = owned;
    Publish(entry, *owned);
    AddBinding(typeid(T), id, entry, &Identity);
    return *owned;
  }

  // One Impl, created on first resolve (or at Initialize when it is Initializable), resolved as Interface.
  template <typename Interface, typename Impl = Interface>
  void BindSingle(const std::string& id = "") {
    BindSingleUnder<Impl, Interface>(id);
  }

  // One Impl resolved under its own type and under each listed interface, all the same object.
  template <typename Impl, typename... Interfaces>
  void BindSingleWithInterfaces(const std::string& id = "") {
    BindSingleUnder<Impl, Impl, Interfaces...>(id);
  }

  template <typename T>
  bool HasBinding(const std::string& id = "") const {
    return _bindings.contains(Key{typeid(T), id});
  }

  // Throws std::out_of_range naming the type and id when nothing is bound.
  template <typename T>
  T& Resolve(const std::string& id = "") {
    return *static_cast<T*>(Find(typeid(T), id, true));
  }

  // Null when nothing is bound.
  template <typename T>
  T* TryResolve(const std::string& id = "") {
    return static_cast<T*>(Find(typeid(T), id, false));
  }

  // The object bound under the face, or the face's silent stand-in when nothing is, so callers
  // need no null checks.
  template <HasSilentDefault T>
  T& ResolveOrSilent(const std::string& id = "") {
    T* bound = TryResolve<T>(id);
    return bound != nullptr ? *bound : T::Silent();
  }

  // Calls the object's Inject method if it has one (directly, or through Injectable).
  template <typename T>
  void Inject(T& object) {
    if constexpr (std::is_base_of_v<Injectable, T>) {
      static_cast<Injectable&>(object).Inject(*this);
    } else if constexpr (HasInjectMethod<T> && !std::is_same_v<T, Container>) {
      object.Inject(*this);
    } else if constexpr (std::is_polymorphic_v<T>) {
      // Seen through a base (a Component&), the object may still opt in.
      if (auto* injectable = dynamic_cast<Injectable*>(&object)) injectable->Inject(*this);
    }
  }

  // Injects every Injectable component of the tree, inactive objects included, parents first.
  void InjectGameObject(GameObject& root);

  // Builds the template, injects it, then adds it to the scene, so Awake already sees its services.
  GameObject& Instantiate(const Templates& templates, const std::string& name, Scene& scene,
                          GameObject* parent = nullptr);
  GameObject& Instantiate(std::unique_ptr<GameObject> object, Scene& scene, GameObject* parent = nullptr);

  // Closes the bindings and runs the initialise steps; a second call does nothing.
  void Initialize();
  // Runs the dispose steps once; failures are logged and the rest still run.
  void Dispose();
  bool Initialized() const { return _closed; }
  bool Disposed() const { return _disposed; }

 private:
  // One object the container hands out, whatever the number of types it is bound under.
  struct Entry {
    explicit Entry(std::type_index concreteType) : type(concreteType) {}
    std::type_index type;
    void* object = nullptr;  // points at the concrete type; null for a single not made yet
    std::shared_ptr<void> owned;
    std::function<void(Container&, Entry&)> create;
    bool eager = false;
    bool creating = false;
    Initializable* initializable = nullptr;
    Disposable* disposable = nullptr;
  };
  using Cast = void* (*)(void*);
  using Key = std::pair<std::type_index, std::string>;
  struct Binding {
    Entry* entry;
    Cast cast;  // from the entry's concrete type to the bound type
  };

  static void* Identity(void* object) { return object; }
  // Singles are stored as their concrete type; each binding converts to the type it was bound as.
  template <typename To, typename From>
  static void* Upcast(void* object) {
    return static_cast<To*>(static_cast<From*>(object));
  }

  template <typename Impl, typename... Types>
  void BindSingleUnder(const std::string& id) {
    static_assert((std::is_base_of_v<Types, Impl> && ...), "a single must derive from the types it is bound as");
    static_assert(std::is_default_constructible_v<Impl>, "a single is created without arguments, then injected");
    (CheckBindable(typeid(Types), id), ...);
    Entry& entry = AddEntry(typeid(Impl));
    entry.eager = std::is_base_of_v<Initializable, Impl>;
    entry.create = [](Container& container, Entry& created) {
      auto object = std::make_shared<Impl>();
      container.Inject(*object);
      created.owned = object;
      container.Publish(created, *object);
    };
    (AddBinding(typeid(Types), id, entry, &Upcast<Types, Impl>), ...);
  }

  template <typename T>
  static Initializable* AsInitializable(T& object) {
    if constexpr (std::is_base_of_v<Initializable, T>)
      return &object;
    else if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<Initializable*>(&object);
    else
      return nullptr;
  }
  template <typename T>
  static Disposable* AsDisposable(T& object) {
    if constexpr (std::is_base_of_v<Disposable, T>)
      return &object;
    else if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<Disposable*>(&object);
    else
      return nullptr;
  }

  template <typename T>
  void Publish(Entry& entry, T& object) {
    entry.object = const_cast<std::remove_const_t<T>*>(&object);
    entry.initializable = AsInitializable(object);
    entry.disposable = AsDisposable(object);
    if (entry.owned) _ownedOrder.push_back(&entry);
  }

  void CheckBindable(std::type_index type, const std::string& id) const;
  Entry& AddEntry(std::type_index concreteType);
  // Listing a type twice in one call binds it once.
  void AddBinding(std::type_index type, const std::string& id, Entry& entry, Cast cast);
  void* Find(std::type_index type, const std::string& id, bool required);
  void Create(Entry& entry);
  std::string MissingMessage(std::type_index type, const std::string& id) const;

  std::vector<std::unique_ptr<Entry>> _entries;  // binding order
  std::map<Key, Binding> _bindings;
  std::vector<Entry*> _ownedOrder;  // owned objects as they came to exist, destroyed newest first
  bool _closed = false;
  bool _disposed = false;
};

}  // namespace engine
