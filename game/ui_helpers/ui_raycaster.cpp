/*
 * Answers whether a screen position hits a given interface element, from one static list of hits.
 * Both boolean queries first go through Raycast(x, y), which refills the list only when frame,
 * game time or position has changed, and then walk it from the front until a hit decides. SetScene
 * must come before the first query, which otherwise throws logic_error.
 */
#include "game/ui_helpers/ui_raycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_layers.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

// Equal within float noise: relative for large values, a few of the smallest floats near zero.
bool Approximately(float a, float b) {
  // The floor matters at zero: two zeros differ by 0, and against a tolerance of 0 the strict
  // comparison below would call them unequal. At 100 the tolerance is about 0.0001.
  float tolerance =
      std::max(1e-6F * std::max(std::fabs(a), std::fabs(b)), 8.0F * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

// Compared with a squared length, so positions less than 0.00001 apart count as the same.
constexpr float SamePositionSqrDistance = 1e-10F;

}  // namespace

engine::Scene* UIRaycaster::_scene = nullptr;
std::vector<engine::ui::RaycastResult> UIRaycaster::_raycastResults;
std::optional<engine::ui::PointerEventData> UIRaycaster::_pointerEventData;
engine::ui::UIEventSystem* UIRaycaster::_eventSystem = nullptr;
float UIRaycaster::_lastRequestTime = 0.0F;
engine::Vector2 UIRaycaster::_lastRequestScreenPosition;
long long UIRaycaster::_lastRequestFrame = -1;

void UIRaycaster::SetScene(engine::Scene* scene) {
  _scene = scene;
  _raycastResults.clear();
  _lastRequestFrame = -1;
}

bool UIRaycaster::IsReusable(float time, long long frame, engine::Vector2 position) {
  return _lastRequestFrame == frame && Approximately(_lastRequestTime, time) &&
         (position - _lastRequestScreenPosition).SqrMagnitude() < SamePositionSqrDistance;
}

void UIRaycaster::Raycast(float x, float y) {
  if (_scene == nullptr) throw std::logic_error("UIRaycaster has no scene");
  engine::Vector2 position{x, y};
  const engine::Time& clock = _scene->time();
  auto time = static_cast<float>(clock.time);
  if (IsReusable(time, clock.frameCount, position)) return;
  _lastRequestTime = time;
  _lastRequestFrame = clock.frameCount;
  _lastRequestScreenPosition = position;

  engine::ui::UIEventSystem* current = engine::ui::UIEventSystem::Current();
  // One event record serves successive queries and is made anew on the first one or when the
  // current event system has changed. Otherwise only its position is overwritten.
  if (!_pointerEventData || current != _eventSystem) {
    _pointerEventData.emplace();
    _eventSystem = current;
  }
  _pointerEventData->position = position;
  engine::ui::UISystem::RaycastAll(*_scene, _pointerEventData->position, _raycastResults);
}

bool UIRaycaster::Raycast(engine::Vector2 screenPosition, const engine::GameObject* target,
                          std::string_view layerName) {
  Raycast(screenPosition.x, screenPosition.y);
  int layer = engine::PhysicsLayers::NameToLayer(layerName);
  for (const engine::ui::RaycastResult& hit : _raycastResults) {
    // Other hits on the named layer are passed over, so the target may lie behind them; the first
    // hit of another layer ends the search. With target layer 5, hits of layers 5, 5 (target) give
    // true, and 6, 5 (target) give false.
    if (hit.layer != layer) return false;
    if (hit.gameObject == target) return true;
  }
  return false;
}

bool UIRaycaster::IsUnderIgnored(const engine::GameObject* object,
                                 std::span<engine::GameObject* const> ignoredObjects) {
  // The walk starts at the object itself, so an ignored object counts as under itself; a null
  // object gives false.
  for (const engine::GameObject* o = object; o != nullptr; o = o->Parent())
    if (std::find(ignoredObjects.begin(), ignoredObjects.end(), o) != ignoredObjects.end()) return true;
  return false;
}

bool UIRaycaster::RaycastFirst(engine::Vector2 screenPosition, const engine::GameObject* target,
                               std::span<engine::GameObject* const> ignoredObjects) {
  Raycast(screenPosition.x, screenPosition.y);
  for (const engine::ui::RaycastResult& hit : _raycastResults) {
    // Tested before the comparison with the target, so a target that is ignored or sits below an
    // ignored object never gives true.
    if (IsUnderIgnored(hit.gameObject, ignoredObjects)) continue;
    return hit.gameObject == target;
  }
  return false;
}

}  // namespace game
