/*
 * Fits a canvas to the screen and answers questions about its place among nested canvases.
 * UpdateScreen stores the screen size and scale factor, from which CanvasSize and
 * CanvasToScreenMatrix derive their results. A root canvas also gets that matrix written into its
 * transform. The root lookups climb the parent chain.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_scale.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Canvas::Awake() {
  if (gameObject().GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
  // Placed at once, so that code moving elements to screen points works before the first frame.
  UpdateScreen(_screenSize);
}

bool Canvas::IsRootCanvas() const {
  for (const GameObject* o = gameObject().Parent(); o != nullptr; o = o->Parent())
    if (o->GetComponent<Canvas>() != nullptr) return false;
  return true;
}

Canvas* Canvas::RootCanvas() const {
  Canvas* root = nullptr;
  // Starts at this object and keeps the last canvas met, so the topmost wins and a canvas without
  // canvas ancestors returns itself.
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::EffectiveSortingOrder() const {
  if (DrawsSeparately()) return _sortingOrder;
  return RootCanvas()->SortingOrder();
}

Vector2 Canvas::CanvasSize() const {
  return {static_cast<float>(_screenSize.x) / _scaleFactor, static_cast<float>(_screenSize.y) / _scaleFactor};
}

Matrix2D Canvas::CanvasToScreenMatrix() const {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  Vector2 pivot = rect != nullptr ? rect->Pivot() : Vector2{0.5F, 0.5F};
  // The canvas origin sits at its pivot: on a 1920 by 1080 screen a centred pivot gives (960,
  // 540), and at scale 2 the canvas point (100, 0) lands on (1060, 540).
  Vector2 origin{static_cast<float>(_screenSize.x) * pivot.x, static_cast<float>(_screenSize.y) * pivot.y};
  return Matrix2D::TRS(origin, 0.0F, {_scaleFactor, _scaleFactor});
}

bool Canvas::UpdateScreen(Vector2Int screenSize) {
  float scale = _scaleFactor;
  if (const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>(); scaler != nullptr && scaler->Enabled())
    scale = scaler->ComputeScaleFactor(screenSize);
  // Written as a negation so that NaN falls back to 1 along with zero and negative scales;
  // CanvasSize divides by this value.
  if (!(scale > 0.0F)) scale = 1.0F;
  // A new text size resizes texts, and with them whatever is laid out around them.
  bool changed = screenSize != _screenSize || scale != _scaleFactor || _textScaleSeen != TextScale::Generation();
  _textScaleSeen = TextScale::Generation();
  _screenSize = screenSize;
  _scaleFactor = scale;
  if (IsRootCanvas()) {
    Matrix2D m = CanvasToScreenMatrix();
    Transform& t = gameObject().transform();
    t.SetLocalPosition({m.tx, m.ty});
    t.SetLocalRotation(0.0F);
    t.SetLocalScale({scale, scale});
  }
  return changed;
}

void Canvas::ForceUpdateCanvases(Scene& scene) { UISystem::UpdateCanvases(scene); }

}  // namespace engine::ui
