/*
 * Runs the sandbox: fingers, keys and the mouse become grains, explosions, placed objects and
 * changes of tool, and the bar is refreshed from the result. Build makes the object tree, Inject
 * must fill the pointers before OnEnable subscribes to touch, and Open or Start lays the first
 * scene. A press claims the stroke finger, its updates pour, erase or drag, and its release ends
 * the stroke. Spawned bodies are held as raw pointers beside life watches, which are checked
 * before a pointer is used.
 */
#include "game/sandbox/sandbox_controller.h"

#include "engine/physics/rigidbody2d.h"

#include <cmath>
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas.h"
#include "game/level_ui/level_ui_builder.h"
#include "game/ui_helpers/ui_raycaster.h"
#include "game/sandbox/sandbox_bar.h"
#include "game/level/themes/theme_manager.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/sandbox/sandbox_level.h"
#include "game/sandbox/sandbox_tools.h"

namespace game {
namespace {

// Ties a number key to a grain kind and to the word the log uses for it.
struct KindKey {
  engine::Key key;
  GrainType type;
  const char* name;
};

constexpr KindKey KindKeys[] = {
    {engine::Key::Num1, GrainType::Normal, "sand"},   {engine::Key::Num2, GrainType::Pinned, "pinned"},
    {engine::Key::Num3, GrainType::Static, "static"}, {engine::Key::Num4, GrainType::Water, "water"},
    {engine::Key::Num5, GrainType::Lava, "lava"},     {engine::Key::Num6, GrainType::Acid, "acid"},
};

// Searches the key table, so a kind without a key is logged as "?".
const char* NameOf(GrainType type) {
  for (const KindKey& k : KindKeys)
    if (k.type == type) return k.name;
  return "?";
}

// One random shade moves all channels together, so grains differ in brightness more than in hue;
// blue moves by four fifths of it. A shade of +0.06 turns sand's (0.93, 0.78, 0.46) into (0.99,
// 0.84, 0.508). The clamp matters for bright bases: lava's red of 0.98 could reach 1.02.
engine::Color Vary(engine::Color base, float amount, engine::Random& random) {
  float shade = random.Range(-amount, amount);
  return {engine::math::Clamp01(base.r + shade), engine::math::Clamp01(base.g + shade),
          engine::math::Clamp01(base.b + shade * 0.8F), 1.0F};
}

}  // namespace

// Only assembles objects; the services arrive later through Inject, so nothing here may use them.
// The bar's buttons hold a reference to the controller, which lives under the same root.
std::unique_ptr<engine::GameObject> SandboxController::Build() {
  auto root = std::make_unique<engine::GameObject>(SandboxController::TemplateName);
  engine::GameObject& background = root->CreateChild("Background");
  background.AddComponent<engine::SpriteRenderer>().SetSortingLayerName("Background");
  engine::GameObject& label = root->CreateChild("Label");
  label.transform().SetLocalPosition({0.0F, 3.72F});
  auto& text = label.AddComponent<engine::TextRenderer>();
  text.SetFontPath(engine::Fonts::GamePath());
  text.SetLineHeight(0.26F);
  text.SetColor({1.0F, 1.0F, 1.0F, 0.9F});
  text.SetSortingLayerName("UI");
  auto& controller = root->AddComponent<SandboxController>();
  controller._bar = &SandboxBar::Build(*root, controller, LevelUIBuilder::DefaultArtFolder());
  return root;
}

void SandboxController::RegisterTemplate(engine::Templates& templates) { templates.Register(TemplateName, Build); }

// The second number is the spread handed to Vary, widest for sand and narrowest for water. A type
// with no case comes out white.
engine::Color SandboxController::ColorFor(GrainType type, engine::Random& random) {
  switch (type) {
    case GrainType::Normal: return Vary({0.93F, 0.78F, 0.46F, 1.0F}, 0.06F, random);
    case GrainType::Pinned: return Vary({0.56F, 0.38F, 0.22F, 1.0F}, 0.05F, random);
    case GrainType::Static: return Vary({0.52F, 0.53F, 0.58F, 1.0F}, 0.05F, random);
    case GrainType::Water: return Vary({0.22F, 0.52F, 0.92F, 1.0F}, 0.03F, random);
    case GrainType::Lava: return Vary({0.98F, 0.45F, 0.06F, 1.0F}, 0.04F, random);
    case GrainType::Acid: return Vary({0.42F, 0.93F, 0.2F, 1.0F}, 0.04F, random);
  }
  return {1, 1, 1, 1};
}

// Resolve is used for what the controller cannot work without, TryResolve for what it can. A null
// platform turns off the right mouse button, a null theme manager or converter makes LayScene
// build the plain terrain, and without settings the slots keep their default.
void SandboxController::Inject(engine::Container& container) {
  _touch = &container.Resolve<engine::Touch>();
  _keys = &container.Resolve<engine::Keys>();
  _platform = container.TryResolve<engine::Platform>();
  _camera = &container.Resolve<engine::Camera>("MainCamera");
  _world = &container.Resolve<SandWorldPro>();
  _extensions = &container.Resolve<SandExtensions>();
  _container = &container;
  _themeManager = container.TryResolve<ThemeManager>();
  _converter = container.TryResolve<ViewToSandConverter>();
  if (auto* settings = container.TryResolve<engine::Settings>()) _slots = SandboxSlots(settings->Folder());
}

void SandboxController::OnEnable() {
  _touch->OnFingerDown.Add(this, &SandboxController::OnFingerDown);
  _touch->OnFingerUpdate.Add(this, &SandboxController::OnFingerUpdate);
  _touch->OnFingerUp.Add(this, &SandboxController::OnFingerUp);
}

// Undoes OnEnable and drops the stroke. Once unsubscribed, the finger's release would not arrive,
// and a stroke finger left set would block every later press.
void SandboxController::OnDisable() {
  _touch->OnFingerDown.Remove(this, &SandboxController::OnFingerDown);
  _touch->OnFingerUpdate.Remove(this, &SandboxController::OnFingerUpdate);
  _touch->OnFingerUp.Remove(this, &SandboxController::OnFingerUp);
  _strokeFinger.reset();
  _dragged = nullptr;
  _draggedLife.reset();
  // The bodies are roots of the scene: they would stay on the next screen.
  ClearProps();
}

// Open may run before Start, so both call this; parts already found are not looked up again.
void SandboxController::FindParts() {
  if (_label == nullptr)
    if (engine::GameObject* label = gameObject().FindChild("Label")) _label = label->GetComponent<engine::TextRenderer>();
  if (_background == nullptr)
    if (engine::GameObject* bg = gameObject().FindChild("Background")) _background = bg->GetComponent<engine::SpriteRenderer>();
}

// A scene laid by Open is kept, as laying it twice would throw away the first one.
void SandboxController::Start() {
  FindParts();
  if (!_laid) LayScene();
  RefreshLabel();
}

// Starts a visit afresh, without the steps of the last one. The choices are reset before LayScene
// because it ends by refreshing the bar from them.
void SandboxController::Open(std::function<void()> onBack) {
  FindParts();
  _onBack = std::move(onBack);
  _history.clear();
  _tool = SandboxTool::Pour;
  _selectedType = GrainType::Normal;
  _message.clear();
  LayScene();
}

void SandboxController::Back() {
  if (_onBack) _onBack();
}

void SandboxController::LayStartingTerrain() {
  // A fixed seed gives the same grain colours each time this terrain is laid.
  engine::Random random(7);
  std::vector<GrainData> terrain;
  std::vector<GrainData> loose;
  int w = _world->WorldWidth();
  for (int x = 0; x < w; ++x) {
    // Rolling ground of pinned earth.
    int top = 18 + static_cast<int>(7.0 * std::sin(x * 0.035) + 4.0 * std::sin(x * 0.11 + 1.3));
    // The two waves add at most 11 either way, so the ground stays between 7 and 29 cells high. At
    // x = 0 it is 18 + 3 = 21, filling y from 0 to 20.
    for (int y = 0; y < top; ++y) terrain.push_back({{x, y}, ColorFor(GrainType::Pinned, random), GrainType::Pinned});
  }
  // A floating island: pinned grains hold still until an explosion cuts them loose.
  for (int x = 40; x < 110; ++x)
    for (int y = 92; y < 112; ++y) {
      // An ellipse centred on (75, 104), 35 cells wide to each side, 12 deep below and 8 above,
      // which makes the top flatter. Its highest row, 111, spans x from 59 to 91 and so carries
      // the sand heap that starts at 112.
      float dx = (x - 75) / 35.0F;
      float dy = (y - 104) / (y < 104 ? 12.0F : 8.0F);
      if (dx * dx + dy * dy <= 1.0F) terrain.push_back({{x, y}, ColorFor(GrainType::Pinned, random), GrainType::Pinned});
    }
  // A stone basin with water in it.
  for (int x = 210; x < 290; ++x)
    for (int y = 40; y < 70; ++y) {
      // Walls and floor are 4 cells thick. Water fills y from 44 to 61 between them, 72 * 18 =
      // 1296 grains, and the walls rise 8 rows above it.
      bool wall = x < 214 || x >= 286 || y < 44;
      if (wall) terrain.push_back({{x, y}, ColorFor(GrainType::Static, random), GrainType::Static});
      else if (y < 62) loose.push_back({{x, y}, ColorFor(GrainType::Water, random), GrainType::Water});
    }
  // A heap of sand waiting on the island, and a lump of lava on the ground.
  for (int x = 60; x < 90; ++x)
    for (int y = 112; y < 112 + (15 - std::abs(x - 75)); ++y)
      loose.push_back({{x, y}, ColorFor(GrainType::Normal, random), GrainType::Normal});
  // The lump starts at y = 40, above the highest possible ground, so it has a drop ahead of it.
  for (int x = 150; x < 165; ++x)
    for (int y = 40; y < 46; ++y) loose.push_back({{x, y}, ColorFor(GrainType::Lava, random), GrainType::Lava});
  // Both lists are counted in the log; the flag sets the loose grains apart from the fixed
  // terrain.
  int created = _world->CreateGrains(terrain, false) + _world->CreateGrains(loose, true);
  engine::Log::Info("Sandbox terrain laid: {} grains", created);
}

void SandboxController::Update() {
  for (const KindKey& k : KindKeys)
    if (_keys->GetKeyDown(k.key)) SelectKind(k.type);
  if (_keys->GetKeyDown(engine::Key::C)) Clear();
  if (_keys->GetKeyDown(engine::Key::R)) {
    // Recorded before the scene is laid, while the state to return to still exists.
    RecordStep();
    LayScene();
  }
  if (_keys->GetKeyDown(engine::Key::T)) NextTheme();
  if (_keys->GetKeyDown(engine::Key::Escape)) Back();
  if (_platform != nullptr && _platform->Mouse().rightPressed) Explode(_platform->Mouse().position);
  // A key press has no position of its own, so X and B act where a finger was last seen, even if
  // that was over the bar.
  if (_keys->GetKeyDown(engine::Key::X)) Explode(_lastPointer);
  if (_keys->GetKeyDown(engine::Key::B)) DropBlock(_lastPointer);
  if (_keys->GetKeyDown(engine::Key::F)) SetBodiesFrozen(!_bodiesFrozen);
}

// Applies to the live props of this moment; LayScene clears the flag when it replaces them.
void SandboxController::SetBodiesFrozen(bool frozen) {
  _bodiesFrozen = frozen;
  for (engine::GameObject* prop : Props()) {
    auto* body = prop->GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) continue;
    if (frozen) {
      // Speeds are zeroed before simulation stops, so bodies start from rest when let go instead
      // of resuming their old flight.
      body->SetVelocity({0.0F, 0.0F});
      body->SetAngularVelocity(0.0F);
    }
    body->SetSimulated(!frozen);
  }
  engine::Log::Info("Sandbox bodies {}", frozen ? "frozen" : "moving");
  RefreshLabel();
}

// Raycast leaves its hits in shared results, so they are read straight after it. Without a scene
// to test against, the press counts as one on the world.
bool SandboxController::OverInterface(engine::Vector2 screenPosition) const {
  if (UIRaycaster::GetScene() == nullptr) return false;
  UIRaycaster::Raycast(screenPosition.x, screenPosition.y);
  return !UIRaycaster::Results().empty();
}

void SandboxController::OnFingerDown(const engine::Finger& finger) {
  // Noted before the checks below, so fingers that do not own the stroke still move the point the
  // keys use.
  _lastPointer = finger.ScreenPosition;
  // A press on the bar is the bar's; one finger at a time works the world.
  if (_strokeFinger || OverInterface(finger.ScreenPosition)) return;
  _strokeFinger = finger.Index;
  // One step per press, taken before anything changes, so a long pour counts as a single step.
  RecordStep();
  // As in a level, a press on a placed tool picks it up again, whatever tool is chosen.
  if (engine::GameObject* placed = ToolAt(finger.ScreenPosition)) {
    StartDrag(*placed);
    return;
  }
  // One-shot tools act on the press. Pouring and erasing wait for OnFingerUpdate, which repeats
  // them while the finger is held.
  switch (_tool) {
    case SandboxTool::Bomb: Explode(finger.ScreenPosition); break;
    case SandboxTool::Crate:
    case SandboxTool::Cat: Place(_tool, finger.ScreenPosition); break;
    case SandboxTool::Mine:
    case SandboxTool::Portal:
    case SandboxTool::Attractor: PlaceTool(_tool, finger.ScreenPosition); break;
    case SandboxTool::Pour:
    case SandboxTool::Eraser: break;
  }
}

void SandboxController::OnFingerUpdate(const engine::Finger& finger) {
  _lastPointer = finger.ScreenPosition;
  // An empty stroke finger equals no index, so a press that began on the bar does not start
  // pouring when it slides off.
  if (_strokeFinger != finger.Index) return;
  // The raw pointer is tested first on purpose: if the held tool has been destroyed, the stroke
  // still ends here and does not turn into pouring.
  if (_dragged != nullptr) {
    // As in a level, a tool dragged over the bar stays where the finger left the world.
    if (engine::GameObject* tool = DraggedTool(); tool != nullptr && !OverInterface(finger.ScreenPosition))
      tool->transform().SetPosition(_camera->ScreenToWorldPoint(finger.ScreenPosition));
    return;
  }
  if (_tool == SandboxTool::Pour) Pour(finger.ScreenPosition);
  if (_tool == SandboxTool::Eraser) Erase(finger.ScreenPosition);
}

// Releases of other fingers are ignored. A tool still alive is set down before the drag is
// forgotten.
void SandboxController::OnFingerUp(const engine::Finger& finger) {
  if (_strokeFinger != finger.Index) return;
  _strokeFinger.reset();
  if (engine::GameObject* tool = DraggedTool()) SandboxTools::Place(*tool);
  _dragged = nullptr;
  _draggedLife.reset();
}

void SandboxController::Pour(engine::Vector2 screenPosition) {
  engine::Vector2Int cell = _world->WorldToSandPosition(_camera->ScreenToWorldPoint(screenPosition));
  engine::Random& random = engine::Random::Shared();
  // A few random free cells of the disc each frame, as pouring from a finger looks.
  std::vector<Cell*> free;
  for (Cell* c : _world->GetCellsInRange(cell.x, cell.y, PourRange))
    if (!c->Taken()) free.push_back(c);
  for (int i = 0; i < GrainsPerFrame && !free.empty(); ++i) {
    // The pick is used as an index, so Range must leave out its upper bound, the size of the list.
    size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(free.size())));
    Cell* c = free[pick];
    // The last cell fills the gap and the list shrinks by one, which removes the pick without
    // shifting the rest. No cell is picked twice in a frame, and the loop ends early when the disc
    // is full.
    free[pick] = free.back();
    free.pop_back();
    _world->CreateGrain(c->X(), c->Y(), ColorFor(_selectedType, random), true, _selectedType);
  }
}

// Shared by the bomb tool, the right mouse button and the X key, so all three have the same range
// and burn.
void SandboxController::Explode(engine::Vector2 screenPosition) {
  engine::Vector2 world = _camera->ScreenToWorldPoint(screenPosition);
  _extensions->ImpulseWithBurnWorldPosition(world, ExplosionRange);
  engine::Log::Info("Sandbox explosion at ({:.2f}, {:.2f})", world.x, world.y);
}

void SandboxController::DropBlock(engine::Vector2 screenPosition) {
  engine::Vector2Int centre = _world->WorldToSandPosition(_camera->ScreenToWorldPoint(screenPosition));
  engine::Random& random = engine::Random::Shared();
  std::vector<GrainData> block;
  // Both ranges leave out their upper end, so an even width gives exactly that many columns, half
  // on each side of the pointer.
  for (int x = centre.x - BlockWidth / 2; x < centre.x + BlockWidth / 2; ++x)
    for (int y = centre.y - BlockHeight / 2; y < centre.y + BlockHeight / 2; ++y)
      block.push_back({{x, y}, ColorFor(_selectedType, random), _selectedType});
  // The log reports the number CreateGrains returns, not the size of the block asked for.
  int created = _world->CreateGrains(block, true);
  engine::Log::Info("Sandbox dropped {} grains of {}", created, NameOf(_selectedType));
}

// Choosing a kind also leaves whatever tool was active, since a kind means nothing to the others.
void SandboxController::SelectKind(GrainType type) {
  _selectedType = type;
  _tool = SandboxTool::Pour;
  engine::Log::Info("Sandbox pours {}", NameOf(type));
  RefreshLabel();
}

// The grain type is left alone; DropBlock goes on using it under any tool.
void SandboxController::SelectTool(SandboxTool tool) {
  _tool = tool;
  RefreshLabel();
}

// Called after changes to the choice or the frozen state; the bar does not poll the controller for
// them.
void SandboxController::RefreshLabel() {
  if (_bar != nullptr) _bar->Refresh(*this);
  if (_label == nullptr) return;
  // The bar shows the choice; the label tells only what the keys alone can do.
  _label->SetText(_bodiesFrozen ? "Bodies frozen (F lets them go)" : "");
}

}  // namespace game

namespace game {

void SandboxController::LateUpdate() {
  if (_background != nullptr) _background->CoverView(*_camera);
  // A body that fell out of the world (through a hole blown at the field's edge) would fall for
  // ever; it goes, as it would from a level.
  for (size_t i = _props.size(); i-- > 0;) {
    // Walking backwards lets an entry be erased without shifting those still to be visited. The
    // watch is asked first, because the pointer of an expired prop must not be followed.
    bool gone = _propLives[i].expired();
    if (!gone && !SandboxScene::WithinReach(_props[i]->transform().Position())) {
      // A body leaving while it is held also ends the drag, so no pointer to it stays behind.
      if (_props[i] == _dragged) _dragged = nullptr;
      scene().Destroy(*_props[i]);
      gone = true;
    }
    if (!gone) continue;
    // Both lists lose the same index, as a watch belongs to the prop at its own position.
    _props.erase(_props.begin() + static_cast<std::ptrdiff_t>(i));
    _propLives.erase(_propLives.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Clears before it builds: old bodies would otherwise stand in the new scene and old grains would
// occupy its cells. The themed scene needs both the theme manager and the converter; with either
// missing the plain terrain is laid.
void SandboxController::LayScene() {
  _laid = true;
  ClearProps();
  _bodiesFrozen = false;
  _world->ClearMap();
  if (_themeManager != nullptr && _converter != nullptr)
    LayThemedScene(_theme);
  else
    LayStartingTerrain();
  RefreshLabel();
}

// Props that have died or are already marked for destruction are passed over, so none is destroyed
// twice.
void SandboxController::ClearProps() {
  for (size_t i = 0; i < _props.size(); ++i)
    if (!_propLives[i].expired() && !_props[i]->DestroyRequested()) scene().Destroy(*_props[i]);
  _props.clear();
  _propLives.clear();
}

// Filters without pruning; LateUpdate removes the expired entries.
std::vector<engine::GameObject*> SandboxController::Props() const {
  std::vector<engine::GameObject*> live;
  for (size_t i = 0; i < _props.size(); ++i)
    if (!_propLives[i].expired() && !_props[i]->DestroyRequested()) live.push_back(_props[i]);
  return live;
}

// Returns the held tool only while it can still be used, so callers need a single null check.
engine::GameObject* SandboxController::DraggedTool() const {
  if (_dragged == nullptr || _draggedLife.expired() || _dragged->DestroyRequested()) return nullptr;
  return _dragged;
}

// The one place shown here where props join the lists, which keeps pointer and watch at the same
// index.
void SandboxController::AddProp(engine::GameObject& prop) {
  _props.push_back(&prop);
  _propLives.push_back(prop.LifeWatch());
}

void SandboxController::LayThemedScene(LevelTheme theme) {
  // Remembered so that a later LayScene, such as the one on R, repeats this theme.
  _theme = theme;
  engine::GameObject& terrain = _container->Instantiate(SandboxLevel::BuildTerrain(), scene());
  // The theme must come before the conversion, which takes the grains' colours from the rendered
  // tiles. The conversion destroys the container, so terrain is not touched after it.
  _themeManager->ApplyThemeToTilesContainer(theme, terrain);
  _converter->ConvertContainer(terrain);
  // The pools are filled after the conversion because their walls are made of the grains it
  // creates.
  int filled = SandboxLevel::FillPools(*_world);
  ApplyBackground();
  // A heap of loose sand on the island, waiting for an explosion.
  engine::Random random(11);
  std::vector<GrainData> heap;
  // Whole-number division makes the slope rise one cell per two columns: the peak at x = 80 is 10
  // high, x = 62 has 1 grain and x = 61 has none.
  for (int x = 60; x < 100; ++x)
    for (int y = 123; y < 123 + (20 - std::abs(x - 80)) / 2; ++y)
      heap.push_back({{x, y}, ColorFor(GrainType::Normal, random), GrainType::Normal});
  _world->CreateGrains(heap, true);
  // Registered as props so that freezing, clearing and the reach check in LateUpdate include them.
  AddProp(SandboxLevel::SpawnCrate(*_container, scene(), {-0.6F, 1.5F}));
  AddProp(SandboxLevel::SpawnCrate(*_container, scene(), {-4.2F, 3.2F}));
  AddProp(SandboxLevel::SpawnCat(*_container, scene(), {4.4F, 0.5F}));
  engine::Log::Info("Sandbox scene laid in the {} theme ({} water grains filled the pool wall to wall)",
                    LevelThemeName(theme), filled);
}

}  // namespace game
