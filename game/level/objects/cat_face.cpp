/*
 * Activates the face object whose index matches the requested type and counts a timer down until
 * Normal returns.
 */
#include "game/level/objects/cat_face.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

void CatFace::SetFace(FaceType faceType, float duration) {
  for (size_t i = 0; i < _faces.size(); ++i)
    if (_faces[i] != nullptr) _faces[i]->SetActive(static_cast<int32_t>(i) == static_cast<int32_t>(faceType));
  _faceTimer = duration;
}

void CatFace::Update() {
  if (_faceTimer <= 0.0F) return;
  _faceTimer -= scene().time().deltaTime;
  // Passing 0 leaves the timer at rest, so the change back happens once.
  if (_faceTimer <= 0.0F) SetFace(FaceType::Normal, 0.0F);
}

}  // namespace game
