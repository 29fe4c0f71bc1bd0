// Erases the grains the player poured, under the finger, and gives them back to the Sand tool.
// The toolbox starts a stroke once per press; from then on the controller erases at every finger
// update inside the level until any finger is lifted, showing a disc of its size under the
// finger. A stroke's first erased grains record one undo step: the map before them and the Sand
// tool's uses.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/di/injectable.h"
#include "game/tools/level_play_area.h"

namespace engine {
class Camera;
class GameObject;
class Touch;
struct Finger;
}  // namespace engine

namespace game {

class LevelPlayArea;
class SandWorldPro;
class Toolbox;
class UndoManager;

class EraserController : public engine::Component, public engine::Injectable {
 public:
  // Touch input, the main camera ("MainCamera"), the sand world, the toolbox and the undo manager
  // are required; the level's play area is taken when bound (without it no level is in play).
  void Inject(engine::Container& container) override;

  // World units: the erased disc's diameter, as the sand world takes a range.
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  // The disc shown under the finger while erasing; hidden and scaled to the radius at once.
  void SetRadiusVisualizer(engine::GameObject* radiusVisualizer);

  void StartErasing(const engine::Finger& finger);
  bool Erasing() const { return _erasing; }
  // The level's bounds test; false without a level.
  bool InBounds(engine::Vector2 screenPosition) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnFingerUpdate(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);
  void EraseAt(engine::Vector2 screenPosition);
  void RecordUndo();
  void ShowVisualizer(bool show);
  void MoveVisualizer(engine::Vector2 screenPosition);

  float _radius = 1.0F;
  engine::GameObject* _radiusVisualizer = nullptr;
  engine::Camera* _mainCamera = nullptr;
  SandWorldPro* _sandWorld = nullptr;
  UndoManager* _undoManager = nullptr;
  LevelPlayArea* _levelsManager = &LevelPlayArea::Silent();
  Toolbox* _toolbox = nullptr;
  engine::Touch* _touch = nullptr;
  bool _subscribed = false;
  bool _recordedUndo = false;
  bool _erasing = false;
};

}  // namespace game
