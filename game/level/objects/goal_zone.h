// The place the target must reach: once the target with the zone's id has stayed inside for
// SuccessTimeNeeded seconds without leaving, the target curls up there and the zone succeeds.
// An undo clears the success, so the player can try again.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/weak_ref.h"
#include "engine/di/injectable.h"

namespace engine {
class GameObject;
}

namespace game {

class SpriteRadialTimer;
class TargetObject;
class UndoManager;

class GoalZone : public engine::Component, public engine::Injectable {
 public:
  static constexpr float SuccessTimeNeeded = 3.0F;

  engine::Event<> OnGoalSuccessEvent;

  // The undo manager is optional so the zone can run on its own; the game always binds one.
  void Inject(engine::Container& container) override;
  void SetUndoManager(UndoManager* undoManager) { _undoManager = undoManager; }

  uint32_t Id() const { return _id; }
  void SetId(uint32_t id) { _id = id; }
  // The resting cat shown on success.
  void SetCat(engine::GameObject* cat) { _cat = cat; }
  void SetRadialTimer(SpriteRadialTimer* timer) { _timer = timer; }

  bool Succeeded() const { return _succeeded; }
  float SuccessTimer() const { return _successTimer; }
  bool SuccessTimerRunning() const { return _successTimerRunning; }
  TargetObject* ObjectInGoal() const { return _objectInGoal.Get(); }

  void OnUndoActionPerformed();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void Succeed();
  void ResetTimerGraphics();

  UndoManager* _undoManager = nullptr;
  uint32_t _id = 0;
  engine::GameObject* _cat = nullptr;
  SpriteRadialTimer* _timer = nullptr;
  float _successTimer = 0.0F;
  bool _succeeded = false;
  bool _successTimerRunning = false;
  engine::WeakRef<TargetObject> _objectInGoal;
  // The zone hides the target on success and brings it back when an undo clears the success.
  engine::WeakRef<engine::GameObject> _hiddenTarget;
  // Exits after success do not touch the countdown, but the target is then no longer inside.
  bool _objectLeftAfterSuccess = false;
};

}  // namespace game
