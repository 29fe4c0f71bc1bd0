/*
 * Turns a level select layout into a tree of game objects under one inactive root. The helpers
 * share one set of sprites and hang the landscape, roads, buttons and cat under a Map object;
 * Build then adds the interface and hands the controller pointers into that tree. Child order
 * carries meaning: the controller finds buttons, and the cat's walk its picture, by their place
 * among the children. A runtime error while loading or building gives a reduced screen with the
 * message instead.
 */
#include "game/level_select/level_select_builder.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/level/objects/cat_rig.h"
#include "game/level_select/level_select_button.h"
#include "game/level_select/level_select_buttons_connections.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/level_select_interface.h"
#include "game/level_select/level_select_map.h"
#include "game/level_select/level_select_map_loader.h"
#include "game/level_select/level_select_scroll.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Sprite = std::shared_ptr<engine::Sprite>;

// Left to right order of the landscape. Each name also picks its picture, so desert, at index 2,
// is read from map_desert.png and fills the step from x 24 to 36.
constexpr const char* Themes[] = {"meadow", "mountains", "desert", "lake", "forest", "jungle", "beach"};

constexpr float ButtonDiameter = 1.15F;
// Taps a little outside the badge still count: a finger is wider than the eye's aim.
constexpr float ButtonHitRadius = 0.7F;
constexpr float StarSize = 0.42F;
// The three stars sit in an arc under the badge, the middle one lowest.
constexpr Vector2 StarPlaces[] = {{-0.42F, -0.62F}, {0.0F, -0.72F}, {0.42F, -0.62F}};
constexpr float NumberHeight = 0.56F;
constexpr Color NumberInk{0.36F, 0.2F, 0.07F, 1.0F};
constexpr float RoadDotSpacing = 0.34F;
constexpr float RoadDotSize = 0.2F;
constexpr float MarkSize = 0.46F;
constexpr Vector2 MarkPlace{0.42F, 0.40F};
// The cat's picture stands on top of the badge; the walker itself is on the road.
constexpr float CatStandHeight = 0.62F;
constexpr float CatScale = 1.15F;

struct Art {
  Sprite button, star, starBackground, road, sign, shadow;
  std::vector<Sprite> panels;
  Sprite lock, ring, check;
};

Sprite LoadArt(const std::string& folder, const std::string& name) {
  return engine::Sprite::LoadOnUse(folder + "/" + name + ".png", 100.0F);
}

Art LoadAllArt(const std::string& folder) {
  // The empty braces stand for panels, which are filled below. The list is matched to Art by
  // position, so a field moved or added there must be moved or added here at the same place.
  Art art{LoadArt(folder, "map_button"),
          LoadArt(folder, "star"),
          LoadArt(folder, "map_star_slot"),
          LoadArt(folder, "map_road"),
          LoadArt(folder, "map_sign"),
          LoadArt(folder, "map_cat_shadow"),
          {},
          LoadArt(folder, "lock"),
          LoadArt(folder, "map_mark_ring"),
          LoadArt(folder, "map_mark_check")};
  for (const char* theme : Themes) art.panels.push_back(LoadArt(folder, std::string("map_") + theme));
  return art;
}

engine::SpriteRenderer& AddSprite(GameObject& parent, const std::string& name, const Sprite& sprite, Vector2 size,
                                  const char* layer, int order) {
  GameObject& object = parent.CreateChild(name);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(sprite);
  renderer.SetSize(size);
  renderer.SetSortingLayerName(layer);
  renderer.SetSortingOrder(order);
  return renderer;
}

// Panels run right from the map's x of 0, each placed by its centre: the first at 6, the seventh
// at 78, so together they span 0 to 84.
void BuildLandscape(GameObject& map, const Art& art) {
  GameObject& landscape = map.CreateChild("Landscape");
  for (size_t k = 0; k < art.panels.size(); ++k) {
    // A hair wider than the step, so no seam of the camera's colour shows between two panels.
    auto& panel = AddSprite(landscape, std::string("Panel ") + Themes[k], art.panels[k],
                            {LevelSelectBuilder::PanelWidth + 0.02F, LevelSelectBuilder::PanelHeight}, "Background", 0);
    panel.transform().SetLocalPosition({LevelSelectBuilder::PanelWidth * (static_cast<float>(k) + 0.5F), 0.0F});
  }
}

// Dots along each road, drawn under the buttons.
void BuildRoads(GameObject& map, const LevelSelectMap& layout, const Art& art) {
  GameObject& roads = map.CreateChild("Roads");
  for (const auto& [a, b] : layout.Connections) {
    Vector2 from = layout.Find(a)->Position;
    Vector2 to = layout.Find(b)->Position;
    float length = Vector2::Distance(from, to);
    // Whole gaps that fit, rounded down so that the dots sit no closer than the spacing. A road of
    // 2 units holds 5.88 gaps, taken as 5, so its dots stand 0.4 apart.
    int dots = std::max(1, static_cast<int>(std::floor(length / RoadDotSpacing)));
    // Both ends are left out, as the buttons stand there: 5 gaps give 4 dots. A road shorter than
    // two spacings, 0.68, gets none.
    for (int i = 1; i < dots; ++i) {
      auto& dot = AddSprite(roads, "Dot", art.road, {RoadDotSize, RoadDotSize}, "Background", 2);
      dot.transform().SetLocalPosition(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(dots)));
    }
  }
}

LevelSelectButton& BuildButton(GameObject& container, const LevelSelectMap::Button& layout, const Art& art) {
  GameObject& object = container.CreateChild("Level " + std::to_string(layout.LevelId));
  object.transform().SetLocalPosition(layout.Position);
  // On the same object as the LevelSelectButton: the controller's ButtonAt looks for the button on
  // the object of the collider it hit.
  object.AddComponent<engine::CircleCollider2D>().SetRadius(ButtonHitRadius);

  LevelSelectButton::Parts parts;
  parts.levelId = layout.LevelId;
  parts.theme = layout.Theme;
  parts.buttonSprite = &AddSprite(object, "Badge", art.button, {ButtonDiameter, ButtonDiameter}, "Default", 0);
  // A child of the badge, so the number grows and shrinks with the pulse while the stars and mark
  // keep their size.
  GameObject& number = parts.buttonSprite->gameObject().CreateChild("Number");
  number.transform().SetLocalPosition({0.0F, 0.03F});
  auto& text = number.AddComponent<engine::TextRenderer>();
  text.SetFontPath(engine::Fonts::GamePath());
  // Ids count from 0, the numbers shown from 1: level 0 reads as 1.
  text.SetText(std::to_string(layout.LevelId + 1));
  text.SetLineHeight(NumberHeight);
  text.SetColor(NumberInk);
  text.SetSortingLayerName("Default");
  text.SetSortingOrder(3);
  // Above the badge and its number, so the shape reads even where the colours do not.
  auto& mark = AddSprite(object, "Progress Mark", art.lock, {MarkSize, MarkSize}, "Default", 3);
  mark.transform().SetLocalPosition(MarkPlace);
  parts.progressMark = &mark;
  parts.lockedMark = art.lock;
  parts.unlockedMark = art.ring;
  parts.completedMark = art.check;
  // StarPlaces needs one entry per star. A star shares its slot's place and size and sorts one
  // above it, so it covers the slot.
  for (size_t k = 0; k < parts.stars.size(); ++k) {
    auto& slot = AddSprite(object, "Star Background", art.starBackground, {StarSize, StarSize}, "Default", 1);
    slot.transform().SetLocalPosition(StarPlaces[k]);
    parts.starBackgrounds.push_back(&slot.gameObject());
    auto& star = AddSprite(object, "Star", art.star, {StarSize, StarSize}, "Default", 2);
    star.transform().SetLocalPosition(StarPlaces[k]);
    parts.stars[k] = &star.gameObject();
  }
  auto& button = object.AddComponent<LevelSelectButton>();
  button.SetParts(parts);
  return button;
}

// Child 0 is the sign the cat starts at; child i + 1 the button of level i, an empty place where
// the list leaves a level out.
std::vector<LevelSelectButton*> BuildButtons(GameObject& container, const LevelSelectMap& layout, const Art& art) {
  // Must be created first: the controller skips child 0 when it collects the buttons.
  auto& sign = AddSprite(container, "Start", art.sign, {1.0F, 1.25F}, "Default", 0);
  sign.transform().SetLocalPosition(layout.CatStart + Vector2{-0.55F, 0.45F});
  int highest = -1;
  for (const auto& button : layout.Buttons) highest = std::max(highest, button.LevelId);
  // Indexed by level id, with null for a gap. Ids 0, 1 and 3 give four entries, the one at 2 null;
  // no buttons at all give an empty list.
  std::vector<LevelSelectButton*> buttons(static_cast<size_t>(highest + 1), nullptr);
  for (int id = 0; id <= highest; ++id) {
    const LevelSelectMap::Button* entry = layout.Find(id);
    if (entry == nullptr) {
      // Keeps the child places in step with the ids. Without it the button of level 3 would move
      // up to child 3 and the controller would take it for level 2.
      container.CreateChild("No Level " + std::to_string(id)).SetActive(false);
      continue;
    }
    buttons[static_cast<size_t>(id)] = &BuildButton(container, *entry, art);
  }
  return buttons;
}

engine::Transform& BuildCat(GameObject& map, Vector2 start, const Art& art) {
  GameObject& cat = map.CreateChild("Cat");
  cat.transform().SetLocalPosition(start);
  // Must come before the shadow: CatWalk takes the walker's first child for the picture it turns
  // and hops.
  GameObject& picture = cat.CreateChild("Avatar");
  picture.transform().SetLocalPosition({0.0F, CatStandHeight});
  picture.transform().SetLocalScale({CatScale, CatScale});
  CatRig::Build(picture);
  for (auto* renderer : picture.GetComponentsInChildren<engine::SpriteRenderer>(true))
    renderer->SetSortingLayerName("Effects");
  // Hangs from the walker, not the picture, so it stays down while the cat hops. Order 4 puts it
  // above the badge's number and mark, which use 3.
  auto& shadow = AddSprite(cat, "Shadow", art.shadow, {0.8F, 0.3F}, "Default", 4);
  shadow.transform().SetLocalPosition({0.0F, CatStandHeight - 0.08F});
  return cat.transform();
}

// Switched off before anything is added, so the parts can be joined up before the screen is
// enabled.
std::unique_ptr<GameObject> NewRoot() {
  auto root = std::make_unique<GameObject>(LevelSelectBuilder::TemplateName);
  root->SetActive(false);
  return root;
}

}  // namespace

std::string LevelSelectBuilder::DefaultMapPath() { return LevelSelectMapLoader::DefaultPath(); }
std::string LevelSelectBuilder::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

std::unique_ptr<GameObject> LevelSelectBuilder::Build(const LevelsList& levels, const std::string& mapPath,
                                                      const std::string& artFolder) {
  // The other Build runs inside the try as well, so a runtime error from it also leads to the
  // message screen. Other exception types, such as std::logic_error, pass through to the caller.
  try {
    return Build(LevelSelectMapLoader::Load(mapPath, levels), artFolder);
  } catch (const std::runtime_error& ex) {
    engine::Log::Error("{}", ex.what());
    return BuildBroken(ex.what(), artFolder);
  }
}

std::unique_ptr<GameObject> LevelSelectBuilder::Build(const LevelSelectMap& layout, const std::string& artFolder) {
  Art art = LoadAllArt(artFolder);
  std::unique_ptr<GameObject> root = NewRoot();
  auto& controller = root->AddComponent<LevelSelectController>();
  GameObject& map = root->CreateChild("Map");
  BuildLandscape(map, art);
  BuildRoads(map, layout, art);
  GameObject& container = map.CreateChild("Buttons");
  std::vector<LevelSelectButton*> buttons = BuildButtons(container, layout, art);
  auto& connections = map.AddComponent<LevelSelectButtonsConnections>();
  std::vector<LevelSelectButtonsConnections::Connection> roads;
  // Connections hold level ids, which also serve as indexes into buttons, so each must lie within
  // the list and name a level that has a button.
  for (const auto& [a, b] : layout.Connections)
    roads.push_back({buttons[static_cast<size_t>(a)], buttons[static_cast<size_t>(b)]});
  connections.SetConnections(std::move(roads));

  LevelSelectInterface ui = LevelSelectInterface::Build(*root, artFolder, controller);
  auto& scroll = map.AddComponent<LevelSelectScroll>();
  // At least one panel wide: a layout of width 8 is treated as 12.
  scroll.SetParts(ui.content, std::max(layout.Width, PanelWidth));
  LevelSelectController::Parts parts;
  parts.cat = &BuildCat(map, layout.CatStart, art);
  parts.buttonsConnections = &connections;
  parts.defaultLevelSelectButton = buttons[static_cast<size_t>(layout.DefaultButton)];
  parts.buttonsContainer = &container;
  parts.scroll = &scroll;
  parts.scrollRect = ui.scrollRect;
  // Last, because SetParts at once reads the cat's place as its start and collects the buttons
  // from the container's children.
  controller.SetParts(parts);
  return root;
}

// Leaves out roads, level buttons and cat. The controller's LoadLevelByIndex then finds no button
// and starts the level in the meadow theme.
std::unique_ptr<GameObject> LevelSelectBuilder::BuildBroken(const std::string& message, const std::string& artFolder) {
  Art art = LoadAllArt(artFolder);
  std::unique_ptr<GameObject> root = NewRoot();
  auto& controller = root->AddComponent<LevelSelectController>();
  GameObject& map = root->CreateChild("Map");
  BuildLandscape(map, art);
  GameObject& container = map.CreateChild("Buttons");
  // Takes the sign's place as child 0, which the controller skips, so its button list comes out
  // empty.
  container.CreateChild("Start");
  LevelSelectInterface ui = LevelSelectInterface::Build(*root, artFolder, controller);
  ui.ShowMessage("The map could not be loaded.\n" + message);
  auto& scroll = map.AddComponent<LevelSelectScroll>();
  scroll.SetParts(ui.content, PanelWidth * static_cast<float>(std::size(Themes)));
  LevelSelectController::Parts parts;
  parts.buttonsConnections = &map.AddComponent<LevelSelectButtonsConnections>();
  parts.buttonsContainer = &container;
  parts.scroll = &scroll;
  parts.scrollRect = ui.scrollRect;
  controller.SetParts(parts);
  return root;
}

void LevelSelectBuilder::RegisterTemplate(engine::Templates& templates, const LevelsList& levels) {
  // The lambda keeps a reference to levels and reads the map file at each call, not when it is
  // registered.
  templates.Register(TemplateName, [&levels] { return Build(levels); });
}

LevelSelectController& LevelSelectBuilder::Controller(GameObject& root) {
  auto* controller = root.GetComponentInChildren<LevelSelectController>(true);
  if (controller == nullptr) throw std::logic_error("The level select screen " + root.Name() + " has no controller");
  return *controller;
}

}  // namespace game
