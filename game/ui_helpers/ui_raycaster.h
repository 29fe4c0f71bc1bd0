// Whether a screen position hits a given interface element. All state is static: one query's hits
// serve every caller in the same frame at the same position, so several touch handlers asking
// about one tap hit-test the canvases once.
//
// The composition root names the scene the interface lives in (SetScene) and clears it when the
// scene goes; queries read that scene's canvases and its game time. Querying with no scene set is
// a programming error.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/raycast_result.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {
class UIEventSystem;
}

namespace game {

class UIRaycaster {
 public:
  UIRaycaster() = delete;

  // Also forgets the last query, whose hits belong to the previous scene.
  static void SetScene(engine::Scene* scene);
  static engine::Scene* GetScene() { return _scene; }

  // Collects every interface hit at the position, front to back, unless the last query was made
  // in this frame, at this game time and at this position.
  static void Raycast(float x, float y);
  // True when the target is the front-most hit on the named layer and no hit on another layer
  // lies in front of it.
  static bool Raycast(engine::Vector2 screenPosition, const engine::GameObject* target, std::string_view layerName);
  // True when the target is the front-most hit that is neither an ignored object nor below one.
  static bool RaycastFirst(engine::Vector2 screenPosition, const engine::GameObject* target,
                           std::span<engine::GameObject* const> ignoredObjects);

  // The last query's hits, front to back.
  static const std::vector<engine::ui::RaycastResult>& Results() { return _raycastResults; }

 private:
  static bool IsReusable(float time, long long frame, engine::Vector2 position);
  static bool IsUnderIgnored(const engine::GameObject* object, std::span<engine::GameObject* const> ignoredObjects);

  static engine::Scene* _scene;
  static std::vector<engine::ui::RaycastResult> _raycastResults;
  static std::optional<engine::ui::PointerEventData> _pointerEventData;
  static engine::ui::UIEventSystem* _eventSystem;
  static float _lastRequestTime;
  static engine::Vector2 _lastRequestScreenPosition;
  // Game time stands still while the game is paused, and hits kept from an earlier frame may name
  // objects destroyed since; so a query is reused only within its own frame (-1: none yet).
  static long long _lastRequestFrame;
};

}  // namespace game
