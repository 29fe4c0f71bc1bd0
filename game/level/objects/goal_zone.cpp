#include "game/level/objects/goal_zone.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/collider2d.h"
#include "game/level/objects/sprite_radial_timer.h"
#include "game/level/objects/target_object.h"
#include "game/undo/undo_manager.h"

namespace game {

void GoalZone::Inject(engine::Container& container) { _undoManager = container.TryResolve<UndoManager>(); }

void GoalZone::Start() {
  if (_timer != nullptr) _timer->gameObject().SetActive(true);
  ResetTimerGraphics();
  if (_cat != nullptr) _cat->SetActive(false);
  if (_undoManager != nullptr) _undoManager->UndoActionPerformedEvent.Add(this, &GoalZone::OnUndoActionPerformed);
}

void GoalZone::OnDestroy() {
  if (_undoManager != nullptr) _undoManager->UndoActionPerformedEvent.Remove(this, &GoalZone::OnUndoActionPerformed);
}

void GoalZone::OnTriggerEnter2D(engine::Collider2D& other) {
  TargetObject* target = other.gameObject().GetComponent<TargetObject>();
  if (target == nullptr || target->Id() != _id) return;
  if (_objectInGoal) return;
  _objectInGoal = engine::WeakRef<TargetObject>(target);
  _successTimerRunning = true;
}

void GoalZone::OnTriggerExit2D(engine::Collider2D& other) {
  TargetObject* target = other.gameObject().GetComponent<TargetObject>();
  if (target == nullptr || _objectInGoal.Get() != target) return;
  if (_succeeded) {
    _objectLeftAfterSuccess = true;
    return;
  }
  _objectInGoal = {};
  if (_successTimerRunning) {
    _successTimerRunning = false;
    ResetTimerGraphics();
  }
}

void GoalZone::Update() {
  // A counted target destroyed inside the zone may go without a readable exit; it has left.
  if (_successTimerRunning && !_succeeded && !_objectInGoal) {
    _successTimerRunning = false;
    ResetTimerGraphics();
  }
  if (_succeeded || !_successTimerRunning) {
    // Leaving restarts the count from zero.
    _successTimer = 0.0F;
    return;
  }
  _successTimer += scene().time().deltaTime;
  if (_timer != nullptr) _timer->SetTimer(_successTimer / SuccessTimeNeeded);
  if (_successTimer >= SuccessTimeNeeded) Succeed();
}

void GoalZone::Succeed() {
  ResetTimerGraphics();
  if (TargetObject* target = _objectInGoal.Get()) {
    _hiddenTarget = engine::WeakRef<engine::GameObject>(&target->gameObject());
    target->gameObject().SetActive(false);
  }
  if (_cat != nullptr) _cat->SetActive(true);
  _succeeded = true;
  _objectLeftAfterSuccess = false;
  OnGoalSuccessEvent.Raise();
}

void GoalZone::OnUndoActionPerformed() {
  if (!_succeeded) return;
  _succeeded = false;
  if (_cat != nullptr) _cat->SetActive(false);
  ResetTimerGraphics();
  _successTimer = 0.0F;
  _successTimerRunning = false;
  // The target hidden on success comes back where the undo put it. If it left the trigger
  // meanwhile (hiding it does that), it is not inside any more and a new entry must count.
  if (engine::GameObject* hidden = _hiddenTarget.Get()) hidden->SetActive(true);
  _hiddenTarget = {};
  if (_objectLeftAfterSuccess) _objectInGoal = {};
  _objectLeftAfterSuccess = false;
}

void GoalZone::ResetTimerGraphics() {
  if (_timer != nullptr) _timer->SetTimer(0.0F);
}

}  // namespace game
