// The sandbox: the sand grid to play with while building the game. It opens on a level-like
// scene: themed terrain turned into grains, a pool, a crate and the cat as physics bodies. Number
// keys pick the grain kind (1 sand, 2 pinned, 3 static, 4 water, 5 lava, 6 acid), a finger or the
// left button pours, B drops a block of grains at the pointer, the right button or X sets off an
// explosion with burn marks, T moves to the
// next theme, R lays the scene again and C clears the map.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/di/injectable.h"
#include "game/sand/grain_type.h"

namespace engine {
class Camera;
class Container;
class Keys;
class Platform;
class Random;
class Templates;
class TextRenderer;
class Touch;
struct Finger;
}  // namespace engine

#include <vector>

#include "game/level/themes/level_theme.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SandExtensions;
class SandWorldPro;
class ThemeManager;
class ViewToSandConverter;

class SandboxController : public engine::Component, public engine::Injectable {
 public:
  static constexpr const char* TemplateName = "Sandbox";
  static void RegisterTemplate(engine::Templates& templates);

  static constexpr float PourRange = 0.6F;
  static constexpr int GrainsPerFrame = 10;
  static constexpr float ExplosionRange = 1.6F;
  static constexpr int BlockWidth = 40;
  static constexpr int BlockHeight = 24;

  void Inject(engine::Container& container) override;
  GrainType SelectedType() const { return _selectedType; }
  // Ground, a floating island, a stone basin of water and a lump of lava, as plain grains.
  void LayStartingTerrain();
  // Themed terrain from shapes, a pool, a heap of sand, a crate and the cat.
  void LayThemedScene(LevelTheme theme);
  LevelTheme Theme() const { return _theme; }

  static engine::Color ColorFor(GrainType type, engine::Random& random);

 protected:
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void OnFingerUpdate(const engine::Finger& finger);
  void Pour(engine::Vector2 screenPosition);
  void Explode(engine::Vector2 screenPosition);
  // A block of loose grains of the selected kind, centred on the pointer.
  void DropBlock(engine::Vector2 screenPosition);
  void Select(GrainType type);
  void RefreshLabel();
  void LayScene();
  void ClearProps();
  // As while a level is being shaped: bodies hold still, so sand poured over them buries them;
  // moving bodies ride up on sand poured through them.
  void SetBodiesFrozen(bool frozen);

  engine::Touch* _touch = nullptr;
  engine::Keys* _keys = nullptr;
  engine::Platform* _platform = nullptr;
  engine::Camera* _camera = nullptr;
  SandWorldPro* _world = nullptr;
  SandExtensions* _extensions = nullptr;
  engine::TextRenderer* _label = nullptr;
  engine::Container* _container = nullptr;
  ThemeManager* _themeManager = nullptr;
  ViewToSandConverter* _converter = nullptr;
  engine::SpriteRenderer* _background = nullptr;
  std::vector<engine::GameObject*> _props;
  bool _bodiesFrozen = false;
  LevelTheme _theme = LevelTheme::Meadow;
  GrainType _selectedType = GrainType::Normal;
  engine::Vector2 _lastPointer{640.0F, 296.0F};
};

}  // namespace game
