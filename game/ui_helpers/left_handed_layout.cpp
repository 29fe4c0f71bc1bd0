#include "game/ui_helpers/left_handed_layout.h"

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui_helpers/accessibility_settings.h"

namespace game {

void LeftHandedLayout::Inject(engine::Container& container) { _settings = container.TryResolve<engine::Settings>(); }

void LeftHandedLayout::OnEnable() { Follow(); }

// Read every frame: a lookup costs nothing beside a frame, and no screen has to tell the others.
void LeftHandedLayout::Update() { Follow(); }

void LeftHandedLayout::Follow() {
  if (_settings != nullptr) SetMirrored(AccessibilitySettings(*_settings).LeftHanded());
}

void LeftHandedLayout::SetMirrored(bool mirrored) {
  if (mirrored == _mirrored) return;
  _mirrored = mirrored;
  Flip();
}

// A mirror undoes itself, so turning it off is the same flip again.
void LeftHandedLayout::Flip() {
  engine::GameObject& root = gameObject();
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (auto* rect = root.Child(i).GetComponent<engine::ui::RectTransform>()) MirrorPlacement(*rect);
  for (auto* row : root.GetComponentsInChildren<engine::ui::HorizontalLayoutGroup>(true))
    row->SetReverseArrangement(_mirrored);
}

void LeftHandedLayout::MirrorPlacement(engine::ui::RectTransform& rect) {
  engine::Vector2 min = rect.AnchorMin();
  engine::Vector2 max = rect.AnchorMax();
  engine::Vector2 pivot = rect.Pivot();
  engine::Vector2 position = rect.AnchoredPosition();
  rect.SetAnchors({1.0F - max.x, min.y}, {1.0F - min.x, max.y});
  rect.SetPivot({1.0F - pivot.x, pivot.y});
  rect.SetAnchoredPosition({-position.x, position.y});
}

}  // namespace game
