/*
 * Covers the container from binding to teardown. Objects are bound under a type and an optional
 * id, singles are created on first need and injected with what they depend on, and whole object
 * trees are injected before they enter a scene. Initialize runs the start steps and closes the
 * container to new bindings, while Dispose or the destructor runs the end steps in reverse. Trace
 * lists record the order of these steps, and the failure tests check that errors name the types
 * involved.
 */
#include "engine/di/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Trace = std::vector<std::string>;

struct Camera {
  std::string name;
};

// Collects error lines and keeps them off standard error while a test provokes them.
class ErrorLog {
 public:
  ErrorLog() {
    Log::SetQuiet(true);
    // The listener captures this, so it must be removed in the destructor before the lines go
    // away.
    _id = Log::AddListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) lines.push_back(line);
    });
  }
  ~ErrorLog() {
    Log::RemoveListener(_id);
    Log::SetQuiet(false);
  }
  std::vector<std::string> lines;

 private:
  int _id = 0;
};

TEST(ContainerIdsTest, SameTypeUnderSeveralIdsResolvesEach) {
  Container container;
  Camera main{"main"};
  Camera ui{"ui"};
  container.BindInstance(main, "MainCamera");
  container.BindInstance(ui, "UiCamera");
  container.BindValue(Camera{"plain"});

  // Comparing addresses shows that a bound instance is handed out itself and not as a copy.
  EXPECT_EQ(&container.Resolve<Camera>("MainCamera"), &main);
  EXPECT_EQ(&container.Resolve<Camera>("UiCamera"), &ui);
  EXPECT_EQ(container.Resolve<Camera>().name, "plain");
  EXPECT_EQ(container.TryResolve<Camera>("Other"), nullptr);
  EXPECT_EQ(container.TryResolve<int>("MainCamera"), nullptr) << "an id belongs to its type";
}

TEST(ContainerIdsTest, MissingBindingNamesTypeIdAndTheIdsThatExist) {
  Container container;
  Camera main;
  container.BindInstance(main, "MainCamera");
  try {
    container.Resolve<Camera>("SandCamera");
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("engine::(anonymous namespace)::Camera"), HasSubstr("\"SandCamera\""),
                                HasSubstr("\"MainCamera\"")));
  }
  // Asking without an id doesn't fall back to the binding that has one.
  EXPECT_THROW(container.Resolve<Camera>(), std::out_of_range);
}

TEST(ContainerBindingTest, BindingTheSameTypeAndIdTwiceThrows) {
  struct Service {};
  Camera camera;
  Service service;
  // One entry for each way to bind, as all of them must refuse a type and id that are already
  // taken.
  const std::vector<std::function<void(Container&)>> secondBindings = {
      [&](Container& c) { c.BindInstance(camera, "MainCamera"); },
      [&](Container& c) { c.BindValue(Camera{}, "MainCamera"); },
      [&](Container& c) { c.BindSingle<Camera>("MainCamera"); },
  };
  for (size_t i = 0; i < secondBindings.size(); ++i) {
    Container container;
    container.BindInstance(camera, "MainCamera");
    container.BindInstance(camera, "Other");  // another id is another binding
    // The same id under a different type is allowed, because type and id together form the key.
    container.BindInstance(service, "MainCamera");
    try {
      secondBindings[i](container);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "case " << i << " did not throw";
    } catch (const std::logic_error& e) {
      EXPECT_THAT(e.what(), AllOf(HasSubstr("Camera"), HasSubstr("\"MainCamera\""))) << "case " << i;
    }
  }
}

TEST(ContainerBindingTest, ResolvesItself) {
  Container container;
  EXPECT_EQ(&container.Resolve<Container>(), &container);
}

struct Readable {
  virtual ~Readable() = default;
  int readable = 1;
};
struct Writable {
  virtual ~Writable() = default;
  int writable = 2;
};
// Two bases put Writable at an offset inside the object, so a wrong cast shows.
struct Store : Readable, Writable {
  // Counts constructions across the whole program, so a test that relies on it has to reset it
  // first.
  static inline int made = 0;
  Store() { ++made; }
};

TEST(ContainerBindingTest, OneObjectUnderSeveralTypes) {
  Container container;
  Store store;
  container.BindInstance<Readable>(store);
  container.BindInstance<Writable>(store);
  EXPECT_EQ(&container.Resolve<Readable>(), static_cast<Readable*>(&store));
  EXPECT_EQ(&container.Resolve<Writable>(), static_cast<Writable*>(&store));
  // Reads a member through the resolved reference: a pointer stored without the base offset would
  // reach the wrong bytes here.
  EXPECT_EQ(container.Resolve<Writable>().writable, 2);
}

TEST(ContainerSingleTest, CreatedOnFirstResolveOnceAndSharedAcrossItsTypes) {
  Store::made = 0;
  Container container;
  container.BindSingleWithInterfaces<Store, Readable, Writable>();
  // Binding alone must not construct anything.
  EXPECT_EQ(Store::made, 0) << "singles are lazy";
  Store& store = container.Resolve<Store>();
  EXPECT_EQ(&container.Resolve<Readable>(), static_cast<Readable*>(&store));
  EXPECT_EQ(&container.Resolve<Writable>(), static_cast<Writable*>(&store));
  EXPECT_EQ(container.Resolve<Writable>().writable, 2);
  EXPECT_EQ(&container.Resolve<Store>(), &store);
  // Five resolves under three types, but a single construction.
  EXPECT_EQ(Store::made, 1);
}

TEST(ContainerSingleTest, InterfaceBindingHidesTheImplementation) {
  Container container;
  container.BindSingle<Writable, Store>("save");
  EXPECT_EQ(container.Resolve<Writable>("save").writable, 2);
  // The object is bound under the interface alone, so its concrete type can't be resolved even
  // with the right id.
  EXPECT_EQ(container.TryResolve<Store>("save"), nullptr);
  EXPECT_EQ(container.TryResolve<Writable>(), nullptr);
}

// A face with a silent stand-in, as lower folders reach the services above them.
struct Chime {
  virtual ~Chime() = default;
  static Chime& Silent() {
    static Chime silent;
    return silent;
  }
  virtual int Ring() { return 0; }
};
struct Bell : Chime {
  int Ring() override { return 1; }
};

TEST(ContainerSilentTest, ResolvesTheBoundFaceByIdOrElseItsSilentStandIn) {
  Container container;
  Bell bell;
  container.BindInstance<Chime>(bell, "door");
  EXPECT_EQ(&container.ResolveOrSilent<Chime>("door"), &bell);
  EXPECT_EQ(container.ResolveOrSilent<Chime>("door").Ring(), 1);
  EXPECT_EQ(&container.ResolveOrSilent<Chime>(), &Chime::Silent()) << "another id is another binding";
  EXPECT_EQ(Container().ResolveOrSilent<Chime>().Ring(), 0);
}

// Plain services that take their collaborators through Inject, without the Injectable interface.
struct AudioConfig {
  int volume = 7;
};
struct Progress {
  AudioConfig* settings = nullptr;
  // Keeps a pointer to the bound object, so the container has to outlive this struct's use of it.
  void Inject(Container& c) { settings = &c.Resolve<AudioConfig>(); }
};
struct Tracker {
  Progress* progress = nullptr;
  void Inject(Container& c) { progress = &c.Resolve<Progress>(); }
};

TEST(ContainerSingleTest, SinglesAreInjectedWhenCreatedAndPullInTheirDependencies) {
  Container container;
  // Bound before the things it needs: dependencies are looked up on resolve, so binding order
  // doesn't matter here.
  container.BindSingle<Tracker>();
  container.BindSingle<Progress>();
  container.BindValue(AudioConfig{});
  Tracker& tracker = container.Resolve<Tracker>();
  ASSERT_NE(tracker.progress, nullptr);
  // The injected object is the very one that a direct resolve returns, not a second instance.
  EXPECT_EQ(tracker.progress, &container.Resolve<Progress>());
  EXPECT_EQ(tracker.progress->settings->volume, 7);
}

TEST(ContainerSingleTest, MissingDependencyOfASingleNamesTheChain) {
  Container container;
  container.BindSingle<Tracker>();
  container.BindSingle<Progress>();
  try {
    container.Resolve<Tracker>();
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    // The message walks the chain from the missing type outwards: AudioConfig, needed by Progress,
    // needed by Tracker.
    EXPECT_THAT(e.what(), AllOf(HasSubstr("No binding for engine::(anonymous namespace)::AudioConfig"),
                                HasSubstr("needed by engine::(anonymous namespace)::Progress"),
                                HasSubstr("needed by engine::(anonymous namespace)::Tracker")));
  }
  container.BindValue(AudioConfig{});
  EXPECT_NE(container.Resolve<Tracker>().progress, nullptr) << "a failed creation can be retried";
}

struct Egg;
struct Hen {
  void Inject(Container& c);
};
struct Egg {
  void Inject(Container& c) { c.Resolve<Hen>(); }
};
// Defined after Egg because resolving it needs the complete type; the two structs refer to each
// other.
void Hen::Inject(Container& c) { c.Resolve<Egg>(); }

TEST(ContainerSingleTest, CircularDependencyIsReportedNotRecursedInto) {
  Container container;
  container.BindSingle<Hen>();
  container.BindSingle<Egg>();
  // Hen needs Egg, which needs the Hen still being made. Without detection this would recurse
  // until the stack ran out.
  EXPECT_THROW(container.Resolve<Hen>(), std::logic_error);
}

TEST(ContainerInjectTest, CallsInjectWhereverTheTypeHasOne) {
  struct Inert {
    int value = 3;
  };
  struct ViaInterface : Component, Injectable {
    AudioConfig* settings = nullptr;
    void Inject(Container& c) override { settings = &c.Resolve<AudioConfig>(); }
  };
  Container container;
  AudioConfig& settings = container.BindValue(AudioConfig{});
  Progress plain;
  container.Inject(plain);
  EXPECT_EQ(plain.settings, &settings);
  Inert inert;
  container.Inject(inert);  // nothing to call, and no error
  ViaInterface component;
  // The static type is Component, which doesn't show the Inject method, so the container has to
  // discover the interface at run time.
  container.Inject(static_cast<Component&>(component));
  EXPECT_EQ(component.settings, &settings) << "seen as Component, it still opts in";
}

// Instantiation: every component in the tree gets its services before its first hook runs.
struct Sound {
  int pitch = 440;
};

class Listener : public Component, public Injectable {
 public:
  explicit Listener(Trace& trace) : _trace(trace) {}
  void Inject(Container& c) override { sound = &c.Resolve<Sound>(); }
  Sound* sound = nullptr;

 protected:
  void Awake() override {
    // Writes down whether the service had arrived by the time Awake ran, which is the order these
    // tests are about.
    _trace.push_back(gameObject().Name() + (sound != nullptr ? ".Awake+sound" : ".Awake-sound"));
  }
  void OnEnable() override { _trace.push_back(gameObject().Name() + ".OnEnable"); }

 private:
  Trace& _trace;
};

// Takes no services; placed in the tree so that injection has to pass over components without an
// Inject.
class Decoration : public Component {};

struct ContainerInstantiateTest : ::testing::Test {
  // Declared first and therefore destroyed last, so components that still hold a reference to the
  // trace are gone before it is.
  Trace trace;
  Scene scene;
  Container container;
  Templates templates;

  void SetUp() override {
    templates.Register("Level", [this] {
      auto root = std::make_unique<GameObject>("level");
      root->AddComponent<Decoration>();
      root->AddComponent<Listener>(trace);
      GameObject& zones = root->CreateChild("zones");
      zones.CreateChild("goal").AddComponent<Listener>(trace);
      GameObject& hidden = root->CreateChild("hidden");
      // Switched off while the tree is being built, so the star below it must be injected without
      // having been woken.
      hidden.SetActive(false);
      hidden.CreateChild("star").AddComponent<Listener>(trace);
      return root;
    });
  }
};

TEST_F(ContainerInstantiateTest, ServicesArriveBeforeAwakeDeepInTheTreeAndInInactiveObjects) {
  Sound& sound = container.BindValue(Sound{});
  GameObject& level = container.Instantiate(templates, "Level", scene);
  EXPECT_EQ(scene.RootCount(), 1U);
  // The star is missing because its parent is inactive; its Awake comes with the activation
  // further down.
  EXPECT_EQ(trace, (Trace{"level.Awake+sound", "level.OnEnable", "goal.Awake+sound", "goal.OnEnable"}));

  GameObject& hidden = *level.FindChild("hidden");
  Listener* star = hidden.GetComponentInChildren<Listener>(true);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->sound, &sound) << "inactive objects are injected too";
  trace.clear();
  hidden.SetActive(true);
  EXPECT_EQ(trace, (Trace{"star.Awake+sound", "star.OnEnable"}));
}

TEST_F(ContainerInstantiateTest, UnderAParentAndFromAnAlreadyBuiltTree) {
  container.BindValue(Sound{});
  GameObject& holder = scene.CreateObject("holder");
  GameObject& level = container.Instantiate(templates, "Level", scene, &holder);
  EXPECT_EQ(level.Parent(), &holder);
  auto built = std::make_unique<GameObject>("spawned");
  built->AddComponent<Listener>(trace);
  GameObject& spawned = container.Instantiate(std::move(built), scene);
  EXPECT_NE(spawned.GetComponent<Listener>()->sound, nullptr);
  EXPECT_EQ(trace.back(), "spawned.OnEnable");

  Scene other;
  GameObject& foreign = other.CreateObject("foreign");
  // A parent from another scene is refused, since the new tree would otherwise belong to two
  // scenes.
  EXPECT_THROW(container.Instantiate(templates, "Level", scene, &foreign), std::invalid_argument);
}

TEST_F(ContainerInstantiateTest, FailedInjectionLeavesTheSceneUntouched) {
  try {
    // No Sound is bound here, so the first listener can't be injected. The message has to name the
    // service, the component and the object it sits on.
    container.Instantiate(templates, "Level", scene);
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("Sound"), HasSubstr("Listener"), HasSubstr("on level")));
  }
  EXPECT_EQ(scene.RootCount(), 0U);
  EXPECT_TRUE(trace.empty()) << "no hook may run on a half-wired tree";
}

// Initialise and dispose steps, traced in one list.
class Step : public Initializable, public Disposable {
 public:
  Step(Trace& trace, std::string name) : _trace(&trace), _name(std::move(name)) {}
  void Initialize() override { _trace->push_back(_name + ".Initialize"); }
  void Dispose() override {
    _trace->push_back(_name + ".Dispose");
    // Thrown after the trace entry, so the log shows that the step was reached even when it fails.
    if (failDispose) throw std::runtime_error("handle already closed");
  }
  bool failDispose = false;

 protected:
  Trace* _trace;
  std::string _name;
};

// Set by the fixture for the length of one test and cleared afterwards, so it never points at a
// trace that has been destroyed.
Trace* singleTrace = nullptr;

// Created singles are made by the container, so they find the trace through a test global.
template <const char* Name>
class TracedSingle : public Step {
 public:
  // The creation entry lets a test tell when the container made the object, apart from when it was
  // initialised.
  TracedSingle() : Step(*singleTrace, Name) { _trace->push_back(_name + ".created"); }
};
// Named arrays are used because a string literal can't be a template argument.
constexpr char ToolboxName[] = "toolbox";
constexpr char LanguageName[] = "language";
using Toolbox = TracedSingle<ToolboxName>;
using Language = TracedSingle<LanguageName>;

// Disposable only: made on first need, disposed only if it was made.
template <const char* Name>
class DisposeOnly : public Disposable {
 public:
  void Dispose() override { singleTrace->push_back(std::string(Name) + ".Dispose"); }
};
constexpr char UndoName[] = "undo";
constexpr char UnusedName[] = "unused";
using Undo = DisposeOnly<UndoName>;
using Unused = DisposeOnly<UnusedName>;

struct ContainerLifecycleTest : ::testing::Test {
  Trace trace;
  void SetUp() override { singleTrace = &trace; }
  void TearDown() override { singleTrace = nullptr; }
};

TEST_F(ContainerLifecycleTest, InitializeInBindingOrderAfterEverySingleIsMadeDisposeInReverse) {
  Step world(trace, "world");
  Step fade(trace, "fade");
  {
    Container container;
    container.BindInstance(world);
    container.BindSingle<Toolbox>();
    container.BindSingle<Undo>();
    container.BindSingle<Unused>();
    container.BindSingle<Language>();
    container.BindInstance<Initializable>(fade, "fade");
    container.BindInstance<Disposable>(fade, "fade");  // the same object again: its steps still run once
    EXPECT_TRUE(trace.empty());

    container.Initialize();
    // Both singles with an Initialize step are made before the first step runs. Undo and Unused
    // have no such step, so they stay unmade.
    EXPECT_EQ(trace, (Trace{"toolbox.created", "language.created", "world.Initialize", "toolbox.Initialize",
                            "language.Initialize", "fade.Initialize"}));
    trace.clear();
    container.Resolve<Undo>();
    container.Dispose();
    // Undo was made last but is disposed between language and toolbox, so the order follows the
    // bindings and not the creation. Unused was never made and doesn't appear.
    EXPECT_EQ(trace, (Trace{"fade.Dispose", "language.Dispose", "undo.Dispose", "toolbox.Dispose", "world.Dispose"}));
    trace.clear();
    // Calling Initialize again after Dispose must not repeat any step, and neither must the
    // destructor at the end of this block.
    container.Initialize();
  }
  EXPECT_TRUE(trace.empty()) << "each step runs once, the destructor adds no second Dispose";
}

TEST_F(ContainerLifecycleTest, DestructorDisposesAndAFailingDisposeDoesNotStopTheOthers) {
  ErrorLog errors;
  // Declared outside the block, so both steps are still alive when the container's destructor
  // calls them.
  Step first(trace, "first");
  Step second(trace, "second");
  second.failDispose = true;
  {
    Container container;
    container.BindInstance(first, "first");
    container.BindInstance(second, "second");
  }
  // The second step is disposed first and throws; the first one still gets its turn, and the
  // destructor lets no exception out.
  EXPECT_EQ(trace, (Trace{"second.Dispose", "first.Dispose"}));
  ASSERT_EQ(errors.lines.size(), 1U);
  EXPECT_THAT(errors.lines[0], AllOf(HasSubstr("Dispose of engine::(anonymous namespace)::Step failed"),
                                     HasSubstr("handle already closed")));
}

TEST_F(ContainerLifecycleTest, BindingAfterInitializeIsRefused) {
  Container container;
  container.Initialize();
  // Initialize has settled which objects take part, so values and singles are both refused from
  // here on.
  EXPECT_THROW(container.BindValue(Sound{}), std::logic_error);
  EXPECT_THROW(container.BindSingle<Toolbox>(), std::logic_error);
}

// A single made later may use an earlier one up to its own destruction.
struct Clock {
  bool alive = true;
  ~Clock() { alive = false; }
};
struct Timer {
  Clock* clock = nullptr;
  void Inject(Container& c) { clock = &c.Resolve<Clock>(); }
  ~Timer() {
    // Records whether the clock was still alive during the timer's own destruction. The null check
    // covers a timer destroyed while no trace is set.
    if (singleTrace != nullptr) singleTrace->push_back(clock->alive ? "clock alive" : "clock gone");
  }
};

TEST_F(ContainerLifecycleTest, OwnedObjectsAreDestroyedNewestFirst) {
  {
    Container container;
    container.BindSingle<Timer>();  // bound first, but made after the clock it pulls in
    container.BindSingle<Clock>();
    // Making the timer pulls in the clock, which is finished first. Destroying newest first
    // therefore removes the timer while its clock still exists.
    container.Resolve<Timer>();
  }
  EXPECT_EQ(trace, Trace{"clock alive"});
}

}  // namespace
}  // namespace engine
