// Small helpers shared by the screens: removing children, layout rebuilds and the water's gravity
// tween. The helpers about tools and missions join this namespace beside their types
// (game/tools/tool_utilities.h, game/level/progress/mission_utilities.h), so this folder needs neither.
#pragma once

#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace engine::ui {
class LayoutGroup;
}  // namespace engine::ui

namespace game {

namespace Utilities {

// Destroys (deferred, as every destroy) the object of every child.
void RemoveAllChildren(engine::Transform& transform);
void RebuildLayout(engine::ui::LayoutGroup& layoutGroup);
// Every layout group on the active objects from this one up to the root, nearest first.
void RebuildLayoutInParent(engine::GameObject& object);

// Tweens the body's gravity scale from its current value; the body is the target, so killing
// the body's tweens stops it. Default ease, like every tween builder.
engine::Tween DOGravity(engine::Rigidbody2D& body, float endValue, float duration);

}  // namespace Utilities

}  // namespace game
