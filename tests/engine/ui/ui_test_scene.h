// A scene with one screen-space canvas, for the interface tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

// SetUp fills canvas, so a derived fixture that overrides SetUp has to call this one first; before
// that, CanvasObject would dereference a null pointer.
struct UiTestScene : ::testing::Test {
  Scene scene;
  Canvas* canvas = nullptr;

  void SetUp() override { canvas = &AddCanvas("Canvas", 0); }

  // The scene takes the object first, and the Canvas is looked up on the object it hands back. The
  // lookup is dereferenced unchecked, so NewCanvas has to supply one.
  Canvas& AddCanvas(const std::string& name, int sortingOrder) {
    GameObject& object = scene.Add(NewCanvas(name, sortingOrder));
    return *object.GetComponent<Canvas>();
  }

  GameObject& CanvasObject() const { return canvas->gameObject(); }

  // A fixed-size element at a position from its parent's centre.
  RectTransform& AddBox(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    RectTransform& rect = CreateElement(parent, name);
    Place(rect, {0.5F, 0.5F}, position, size);
    return rect;
  }

  Image& AddImage(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    return AddBox(parent, name, position, size).gameObject().AddComponent<Image>();
  }

  // With the default screen, an AddBox element at {0, 0} on the canvas is centred at (640, 296),
  // half of each side.
  void Layout(Vector2Int screen = {1280, 592}) { UISystem::UpdateCanvases(scene, screen); }
};

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

}  // namespace engine::ui
