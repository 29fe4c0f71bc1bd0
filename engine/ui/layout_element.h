// Overrides the layout sizes an element would report by itself (a label's text width, an image's
// picture size), or takes it out of its parent's layout altogether. Unset values (negative) leave
// the others' opinion standing.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_input.h"

namespace engine::ui {

class LayoutElement : public Component, public LayoutInput {
 public:
  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool ignore);

  float MinWidth() const override { return _minWidth; }
  float PreferredWidth() const override { return _preferredWidth; }
  float FlexibleWidth() const override { return _flexibleWidth; }
  float MinHeight() const override { return _minHeight; }
  float PreferredHeight() const override { return _preferredHeight; }
  float FlexibleHeight() const override { return _flexibleHeight; }
  int LayoutPriority() const override { return _layoutPriority; }

  void SetMinWidth(float value) { Set(_minWidth, value); }
  void SetPreferredWidth(float value) { Set(_preferredWidth, value); }
  void SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
  void SetMinHeight(float value) { Set(_minHeight, value); }
  void SetPreferredHeight(float value) { Set(_preferredHeight, value); }
  void SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }
  void SetLayoutPriority(int priority);

 protected:
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }

 private:
  void Set(float& field, float value);
  void MarkDirty();

  bool _ignoreLayout = false;
  float _minWidth = -1.0F;
  float _preferredWidth = -1.0F;
  float _flexibleWidth = -1.0F;
  float _minHeight = -1.0F;
  float _preferredHeight = -1.0F;
  float _flexibleHeight = -1.0F;
  int _layoutPriority = 1;
};

}  // namespace engine::ui
