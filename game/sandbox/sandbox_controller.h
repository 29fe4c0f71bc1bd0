// The sandbox, free play: the sand grid with every grain kind and tool and no limits. It opens on a
// level-like scene: themed terrain turned into grains, a pool, crates and the cat as physics
// bodies. Its bar (SandboxBar) lets one finger do everything: pick a grain kind to pour, the
// eraser, the bomb, a mine, a portal, an attractor, a crate or the cat to place, switch the theme,
// undo, clear, save and load one of three slots, and go back. On a desktop the keys still work: 1
// to 6 pick the kind (sand, pinned, static, water, lava, acid), B drops a block of grains at the
// pointer, the right button or X sets off an explosion, F freezes the bodies, T moves to the next
// theme, R lays the scene again and C clears the map.
#pragma once

#include <functional>
#include <memory>
#include <optional>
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
#include "game/sandbox/sandbox_scene.h"
#include "game/sandbox/sandbox_slots.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SandExtensions;
class SandboxBar;
class UndoMapData;
class SandWorldPro;
class ThemeManager;
class ViewToSandConverter;

// What a finger does in the sandbox's world.
enum class SandboxTool { Pour, Eraser, Bomb, Mine, Portal, Attractor, Crate, Cat };

class SandboxController : public engine::Component, public engine::Injectable {
 public:
  static constexpr const char* TemplateName = "Sandbox";
  static void RegisterTemplate(engine::Templates& templates);
  // The sandbox's tree: background, label, the controller and its bar.
  static std::unique_ptr<engine::GameObject> Build();
  // The most steps undo keeps; the oldest goes first.
  static constexpr size_t UndoLimit = 30;
  static constexpr float EraserRange = 0.7F;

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

  // The flow's way in: a fresh scene, an empty undo history. onBack leads out again (the bar's
  // back button and escape); with none (the bare --sandbox) there is no way out but quitting.
  void Open(std::function<void()> onBack);
  void Back();

  // The bar's actions, also reached by keys.
  void SelectKind(GrainType type);
  void SelectTool(SandboxTool tool);
  void NextTheme();
  void Undo();
  void Clear();
  void SelectSlot(int slot);
  void SaveSlot();
  void LoadSlot();

  SandboxTool SelectedTool() const { return _tool; }
  int SelectedSlot() const { return _slot; }
  size_t UndoCount() const { return _history.size(); }
  // The last thing the sandbox told the player ("Saved in slot 2", a slot it could not read), or
  // empty.
  const std::string& Message() const { return _message; }
  // What the finger placed and the scene laid and is still there: the bodies (crates and cats)
  // and the placed tools.
  std::vector<engine::GameObject*> Props() const;
  // The same as a scene without grains: where each body and tool stands.
  SandboxScene Objects() const { return SandboxScene::CaptureObjects(Props(), _theme); }
  // Where the slots are kept; the settings folder unless set (tests).
  void SetSlotsFolder(std::string folder) { _slots = SandboxSlots(std::move(folder)); }
  const SandboxSlots& Slots() const { return _slots; }

 protected:
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  // One step of undo: the grains (shared tiles) and the bodies and theme of that moment.
  struct Step {
    std::shared_ptr<UndoMapData> map;
    // The bodies, the tools and the theme; no grains.
    SandboxScene objects;
  };

  void FindParts();
  void OnFingerDown(const engine::Finger& finger);
  void OnFingerUpdate(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);
  bool OverInterface(engine::Vector2 screenPosition) const;
  void Erase(engine::Vector2 screenPosition);
  void Place(SandboxTool tool, engine::Vector2 screenPosition);
  // A new mine, portal or attractor under the finger, dragged until it lifts, as in a level. The
  // portal's first one is the exit, where the cat comes out; the entries follow.
  void PlaceTool(SandboxTool tool, engine::Vector2 screenPosition);
  // The placed tool under the screen position, or null.
  engine::GameObject* ToolAt(engine::Vector2 screenPosition) const;
  bool HasExit() const;
  void StartDrag(engine::GameObject& tool);
  // The dragged tool while it is still in the scene (an undo may have taken it), or null.
  engine::GameObject* DraggedTool() const;
  void RecordStep();
  // Every body and tool of the scene made again as `objects` holds them.
  void RestoreObjects(const SandboxScene& objects);
  void ApplyBackground();
  // The status line under the bar, in the player's language.
  void Tell(std::string message);
  void Pour(engine::Vector2 screenPosition);
  void Explode(engine::Vector2 screenPosition);
  // A block of loose grains of the selected kind, centred on the pointer.
  void DropBlock(engine::Vector2 screenPosition);
  void RefreshLabel();
  void LayScene();
  void ClearProps();
  void AddProp(engine::GameObject& prop);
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
  SandboxBar* _bar = nullptr;
  std::vector<engine::GameObject*> _props;
  // One per prop: at the scene's teardown a prop may be gone before this controller is disabled.
  std::vector<std::weak_ptr<const char>> _propLives;
  std::vector<Step> _history;
  std::function<void()> _onBack;
  SandboxSlots _slots{""};
  SandboxTool _tool = SandboxTool::Pour;
  int _slot = 1;
  std::string _message;
  // The finger whose press began in the world (not on the bar), while it is down.
  std::optional<int> _strokeFinger;
  // The tool that finger drags, with its life watch (an undo may take it away meanwhile).
  engine::GameObject* _dragged = nullptr;
  std::weak_ptr<const char> _draggedLife;
  bool _laid = false;
  bool _bodiesFrozen = false;
  LevelTheme _theme = LevelTheme::Meadow;
  GrainType _selectedType = GrainType::Normal;
  engine::Vector2 _lastPointer{640.0F, 296.0F};
};

}  // namespace game
