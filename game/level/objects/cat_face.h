// Switches the cat's face pictures; a face shown for a while goes back to the calm one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class CatFace : public engine::Component {
 public:
  enum class FaceType : int32_t { Normal = 0, Angry = 1, Shocked = 2, Sad = 3, Happy = 4 };

  // The face objects indexed by FaceType value.
  void SetFaces(std::vector<engine::GameObject*> faces) { _faces = std::move(faces); }
  const std::vector<engine::GameObject*>& Faces() const { return _faces; }

  // Shows this face alone; after duration seconds of game time it turns back to Normal
  // (a duration of 0 or less keeps it until the next call).
  void SetFace(FaceType faceType, float duration);
  float FaceTimer() const { return _faceTimer; }

 protected:
  void Update() override;

 private:
  std::vector<engine::GameObject*> _faces;
  float _faceTimer = 0.0F;
};

}  // namespace game
