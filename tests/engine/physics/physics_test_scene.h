// A scene with a physics world and helpers to build bodies and watch their reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::testing {

// Records every report as "Kind:OtherObjectName"; the hooks let a test act inside a callback.
class ReportLog : public Component {
 public:
  std::vector<std::string> events;
  // Copies, so a test can look at them after the callback has returned. Trigger reports are not
  // kept here, only in events.
  std::vector<Collision2D> collisions;  // enters and exits, in order
  std::function<void(Collider2D&)> onTriggerEnter;
  std::function<void(const Collision2D&)> onCollisionEnter;

  // Counts exact matches of the whole string, such as "TriggerExit:Cat".
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event ? 1 : 0;
    return n;
  }

 protected:
  void OnTriggerEnter2D(Collider2D& other) override {
    // Recorded before the hook runs, so anything the hook sets off is logged after the event that
    // caused it.
    events.push_back("TriggerEnter:" + other.gameObject().Name());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override { events.push_back("TriggerExit:" + other.gameObject().Name()); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    events.push_back("CollisionEnter:" + c.gameObject().Name());
    collisions.push_back(c);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    events.push_back("CollisionExit:" + c.gameObject().Name());
    collisions.push_back(c);
  }
};

// The layer table is shared by the whole process. Resetting it at both ends keeps one test's
// ignored pairs from reaching the next.
struct PhysicsScene {
  PhysicsScene() { PhysicsLayers::Reset(); }
  ~PhysicsScene() { PhysicsLayers::Reset(); }

  Scene scene;
  // Declared after scene because it is built from it; members are destroyed in reverse, so the
  // world goes first.
  PhysicsWorld world{scene};

  // Steps physics alone: no component updates run and EndFrame is not reached.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(Time::FixedDeltaTime);
  }
  // Adding 0.5 before the cast rounds to the nearest step. With steps of 0.02, 1.5 seconds gives
  // 75, even if the division lands just below it.
  void Seconds(float seconds) { Steps(static_cast<int>(seconds / Time::FixedDeltaTime + 0.5F)); }

  // One whole lockstep frame, with physics inside the fixed steps and destruction at the end.
  void Frame() {
    scene.BeginFrame(1.0 / Time::TargetFrameRate);
    scene.RunFixedSteps([this](float dt) { world.Step(dt); });
    scene.RunUpdate();
    scene.RunRoutines();
    scene.RunTweens();
    scene.RunLateUpdate();
    scene.EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  GameObject& Object(const std::string& name, Vector2 position, int layer = PhysicsLayers::Default) {
    auto object = std::make_unique<GameObject>(name);
    // The position is set before the object joins the scene, so components added later find it in
    // place.
    object->transform().SetLocalPosition(position);
    object->SetLayer(layer);
    return scene.Add(std::move(object));
  }

  // A static box without a rigid body.
  GameObject& Ground(Vector2 position, Vector2 size, const std::string& name = "Ground") {
    GameObject& o = Object(name, position);
    o.AddComponent<BoxCollider2D>().SetSize(size);
    return o;
  }

  GameObject& Crate(Vector2 position, Vector2 size = {0.5F, 0.5F}, const std::string& name = "Crate") {
    GameObject& o = Object(name, position);
    // The collider comes first, so it briefly has a static body of its own until the rigid body
    // takes it over.
    o.AddComponent<BoxCollider2D>().SetSize(size);
    o.AddComponent<Rigidbody2D>();
    return o;
  }

  GameObject& Ball(Vector2 position, float radius = 0.2F, const std::string& name = "Ball") {
    GameObject& o = Object(name, position);
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    o.AddComponent<Rigidbody2D>();
    return o;
  }
};

// Collects the error lines logged while it exists.
struct LoggedErrors {
  LoggedErrors() {
    // The listener captures this, so the object must stay where it is until the destructor removes
    // the listener.
    Log::SetQuiet(true);
    _id = Log::AddListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) lines.push_back(line);
    });
  }
  ~LoggedErrors() {
    Log::RemoveListener(_id);
    Log::SetQuiet(false);
  }
  std::vector<std::string> lines;

 private:
  int _id = 0;
};

}  // namespace engine::testing
