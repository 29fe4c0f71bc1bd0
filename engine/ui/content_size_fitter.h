// Sizes its own element to the layout sizes of what it holds: a label to its text, a group to its
// children. Each axis is left alone, fitted to the minimum, or fitted to the preferred size.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_input.h"

namespace engine::ui {

class ContentSizeFitter : public Component, public LayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return _horizontal; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return _vertical; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  bool ControlsOwnSize() const override { return true; }

 protected:
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }

 private:
  void MarkDirty();

  FitMode _horizontal = FitMode::Unconstrained;
  FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace engine::ui
