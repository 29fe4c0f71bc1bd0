/*
 * Records the order in which a scene calls component hooks. Probe components write their name and
 * hook into a shared trace, which the tests compare after adding, activating, updating and
 * destroying objects. Waking happens at once when an object joins the scene, Start waits for a
 * frame, and destruction waits until the frame ends. Further tests cover component searches and
 * moving an object to another parent.
 */
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

class Probe : public Component {
 public:
  Probe(Trace& trace, std::string name) : _trace(trace), _name(std::move(name)) {}
  // Optional action run inside Update, so a test can change the scene in the middle of a frame.
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) { _trace.push_back(_name + "." + what); }
  // Held by reference, so the trace must outlive the scene: destruction hooks may still write to
  // it. The tests declare the trace first for that reason.
  Trace& _trace;
  std::string _name;
};

// Builds the tree outside a scene, so no hook has run until the caller adds it.
std::unique_ptr<GameObject> Tree(Trace& trace) {
  auto root = std::make_unique<GameObject>("root");
  root->AddComponent<Probe>(trace, "root");
  GameObject& child = root->CreateChild("child");
  child.AddComponent<Probe>(trace, "child");
  return root;
}

TEST(SceneTest, WakingAndDestroyingFollowTheTree) {
  Trace trace;
  Scene scene;
  GameObject& root = scene.Add(Tree(trace));
  EXPECT_EQ(trace, (Trace{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  trace.clear();
  scene.Destroy(root);
  EXPECT_TRUE(trace.empty()) << "destroy waits for the end of the frame";
  scene.EndFrame();
  // Disabling goes from parent to child, destroying from child to parent, so a parent still exists
  // while its children clean up.
  EXPECT_EQ(trace, (Trace{"root.OnDisable", "child.OnDisable", "child.OnDestroy", "root.OnDestroy"}));
  EXPECT_EQ(scene.RootCount(), 0U);
}

TEST(SceneTest, FramePhasesRunInOrderWithStartOnce) {
  Trace trace;
  Scene scene;
  GameObject& o = scene.CreateObject("o");
  o.AddComponent<Probe>(trace, "p");
  // Drops the waking entries, which were written as soon as the component was added.
  trace.clear();
  scene.RunFrame(0.05);  // 2 fixed steps of 0.02 (0.05 leaves 0.01 over)
  EXPECT_EQ(trace, (Trace{"p.Start", "p.FixedUpdate", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
  trace.clear();
  scene.RunFrame(0.01);  // the carried 0.01 completes a third step
  EXPECT_EQ(trace, (Trace{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST(SceneTest, InactiveObjectsWakeOnFirstActivation) {
  Trace trace;
  Scene scene;
  auto tree = Tree(trace);
  // Switched off before the tree joins the scene, so the child gets neither Awake nor OnEnable
  // until it is activated.
  tree->Child(0).SetActive(false);
  GameObject& root = scene.Add(std::move(tree));
  EXPECT_EQ(trace, (Trace{"root.Awake", "root.OnEnable"}));
  trace.clear();
  root.Child(0).SetActive(true);
  EXPECT_EQ(trace, (Trace{"child.Awake", "child.OnEnable"}));
  trace.clear();
  root.SetActive(false);
  EXPECT_EQ(trace, (Trace{"root.OnDisable", "child.OnDisable"}));
  trace.clear();
  scene.RunFrame(1.0 / 30.0);
  EXPECT_TRUE(trace.empty()) << "inactive objects get no updates";
}

TEST(SceneTest, FindsComponentsInChildrenAndParents) {
  Trace trace;
  Scene scene;
  GameObject& root = scene.Add(Tree(trace));
  GameObject& child = root.Child(0);
  GameObject& grandChild = child.CreateChild("grand");
  child.SetActive(false);
  // The child is inactive and is left out unless the search is told to include inactive objects.
  EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1U);
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2U);
  EXPECT_EQ(grandChild.GetComponentInParent<Probe>(), child.GetComponent<Probe>());
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), root.GetComponent<Probe>());
}

TEST(SceneTest, DestroyDuringUpdateIsDeferredAndObjectsCreatedThenStartNextFrame) {
  Trace trace;
  Scene scene;
  GameObject& a = scene.CreateObject("a");
  Probe& pa = a.AddComponent<Probe>(trace, "a");
  GameObject& b = scene.CreateObject("b");
  b.AddComponent<Probe>(trace, "b");
  // Uses up Start for both probes. A millisecond is also too short for a fixed step, which keeps
  // FixedUpdate out of the traces below.
  scene.RunFrame(0.001);
  trace.clear();
  pa.onUpdate = [&] {
    scene.Destroy(b);
    GameObject& c = scene.CreateObject("c");
    c.AddComponent<Probe>(trace, "c");
    pa.onUpdate = nullptr;
  };
  scene.RunFrame(0.001);
  // b gets neither Update nor LateUpdate once it is marked, yet its OnDisable and OnDestroy come
  // at the end of the frame. c wakes immediately but joins the updates in the next frame.
  EXPECT_EQ(trace, (Trace{"a.Update", "c.Awake", "c.OnEnable", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  trace.clear();
  scene.RunFrame(0.001);
  EXPECT_EQ(trace, (Trace{"c.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST(SceneTest, ReparentingKeepsWorldPosition) {
  Scene scene;
  GameObject& a = scene.CreateObject("a");
  a.transform().SetLocalPosition({10, 0});
  a.transform().SetLocalScale({2, 2});
  GameObject& b = scene.CreateObject("b");
  b.transform().SetLocalPosition({4, 6});
  b.SetParent(&a);
  EXPECT_FLOAT_EQ(b.transform().Position().x, 4);
  EXPECT_FLOAT_EQ(b.transform().Position().y, 6);
  // The parent sits at x = 10 with scale 2, so keeping world x at 4 takes a local x of (4 - 10) /
  // 2 = -3.
  EXPECT_FLOAT_EQ(b.transform().LocalPosition().x, -3);
  EXPECT_EQ(scene.RootCount(), 1U);
  // a is already the parent of b, so this would close a cycle.
  EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
}

}  // namespace
}  // namespace engine
