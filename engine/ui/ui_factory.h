// Makers of interface objects as builders and templates need them: each object is on the "UI"
// layer and has its RectTransform from the start.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Canvas;

// A loose element, for the root of a template.
std::unique_ptr<GameObject> NewElement(std::string name);
// An element made as the last child of `parent`.
RectTransform& CreateElement(GameObject& parent, std::string name);
// A screen-space canvas that scales with the screen from the default reference resolution.
std::unique_ptr<GameObject> NewCanvas(std::string name, int sortingOrder = 0);

// Stretches the element over its parent, with the given margins in canvas units.
void Stretch(RectTransform& rect, float left = 0.0F, float bottom = 0.0F, float right = 0.0F, float top = 0.0F);
// Fixes the element's size and places its pivot `position` from an anchor point of its parent
// (anchor and pivot both given as fractions, e.g. {0.5, 1} for the middle of the top edge).
void Place(RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5F, 0.5F});

}  // namespace engine::ui
