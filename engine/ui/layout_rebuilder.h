// Runs automatic layout. A change that can move things (a label's text, an element's size, a child
// switched on or off) marks the outermost layout above it; marked layouts are rebuilt before the
// next frame is drawn or hit-tested, or at once through ForceRebuildLayoutImmediate. A rebuild
// computes layout inputs children first and applies controllers parents first, the horizontal
// axis before the vertical one, because heights (wrapped text) may depend on widths.
// Main thread only.
#pragma once

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Marks the outermost chain of layout groups above the element (or the element itself when it
  // controls a layout); nothing happens for an element no layout looks at.
  static void MarkLayoutForRebuild(RectTransform& rect);
  // Rebuilds what was marked since the last call; marks made meanwhile by the rebuild are dropped.
  static void RebuildPending();
  static bool IsPending(const RectTransform& rect);
  // Called as a RectTransform goes away.
  static void Forget(const RectTransform& rect);
};

}  // namespace engine::ui
