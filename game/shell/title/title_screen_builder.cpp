// The title root's parts: the themed backdrop, the landscape template read from its file, the
// invisible walls that keep the cat and the bombs in view, the strip above the view where bombs
// appear, the cat on its hill and the interface (name, hint, click area).
#include <memory>

#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level/level_builder.h"
#include "game/level/loading/level_template.h"
#include "game/level/objects/world_object_templates.h"
#include "game/sand_view/sand_colliders_generator.h"
#include "game/shell/title/title_screen_bomb.h"
#include "game/shell/title/title_screen_controller.h"
#include "game/tools/world/world_tool_templates.h"

namespace game {
namespace {

// Bombs appear in a strip just above the view and drop in over the whole landscape.
constexpr engine::Vector2 SpawnBoundsCenter{0.0F, 4.6F};
constexpr engine::Vector2 SpawnBoundsSize{14.0F, 0.6F};
// The cat sits on the crest of the left hill, looking towards the middle.
constexpr engine::Vector2 CatPosition{-4.75F, -0.28F};
constexpr float CatScale = 1.35F;

constexpr float BombSize = 0.55F;
constexpr float BombArtPixels = 128.0F;
// bomb.svg's ball: radius 46 px, centred 6 px left of and 10 px below the picture's middle.
constexpr float BombBallRadius = 46.0F / BombArtPixels * BombSize;
constexpr engine::Vector2 BombBallOffset{-6.0F / BombArtPixels * BombSize, -10.0F / BombArtPixels* BombSize};
constexpr float BombExplosionRadius = 2.0F;
constexpr int BombOrder = 30;
constexpr float BombAngularDrag = 8.0F;

// The play field is 16 x 8 units about the origin; the walls stand just outside the sand.
struct Wall {
  const char* name;
  engine::Vector2 center;
  engine::Vector2 size;
};
constexpr Wall Walls[] = {{"Floor", {0.0F, -4.3F}, {17.6F, 0.6F}},
                          {"LeftWall", {-8.3F, 1.0F}, {0.6F, 11.0F}},
                          {"RightWall", {8.3F, 1.0F}, {0.6F, 11.0F}}};

// Canvas units of the 1280 x 592 reference screen. The click area leaves a strip at each side,
// where overlay buttons may sit in the corners.
constexpr float ClickAreaSideMargin = 150.0F;
constexpr engine::Color TitleColor{1.0F, 0.86F, 0.52F, 1.0F};
constexpr engine::Color TitleShadowColor{0.45F, 0.2F, 0.05F, 0.85F};
constexpr engine::Color HintColor{1.0F, 0.98F, 0.93F, 1.0F};
constexpr engine::Color HintShadowColor{0.15F, 0.07F, 0.02F, 0.7F};
constexpr float HintBottom = 70.0F;
constexpr engine::Vector2 HintPillSize{340.0F, 64.0F};
// title_hint_pill.svg is drawn at twice the canvas resolution and sliced 64 pixels in.
constexpr float HintPillArtPixelsPerUnit = 2.0F;
constexpr float HintPillBorder = 64.0F;
// Room between the words and the pill's rounded ends.
constexpr float HintPillPadding = 36.0F;

std::shared_ptr<const LevelTemplate> LoadLandscape(const std::string& path) {
  try {
    return std::make_shared<const LevelTemplate>(LevelTemplate::LoadTerrainFile(path));
  } catch (const std::exception& ex) {
    engine::Log::Error("Title landscape not laid: {}", ex.what());
    return nullptr;
  }
}

engine::Templates::Builder LandscapeTemplate(const std::string& path) {
  std::shared_ptr<const LevelTemplate> landscape = LoadLandscape(path);
  if (!landscape) return {};
  return [landscape] {
    auto container = std::make_unique<engine::GameObject>("Landscape");
    LevelBuilder::BuildSand(*container, landscape->sand);
    return container;
  };
}

std::unique_ptr<engine::GameObject> MakeBomb() {
  auto root = std::make_unique<engine::GameObject>("TitleScreenBomb");
  engine::GameObject& graphics = root->CreateChild("Graphics");
  auto& sprite = graphics.AddComponent<engine::SpriteRenderer>();
  sprite.SetSprite(WorldObjectTemplates::LoadArt("bomb", BombArtPixels / BombSize));
  sprite.SetSortingOrder(BombOrder);
  auto& ball = root->AddComponent<engine::CircleCollider2D>();
  ball.SetRadius(BombBallRadius);
  ball.SetOffset(BombBallOffset);
  // Heavy on its feet: it comes to rest near where it lands instead of rolling into every dip.
  ball.SetSharedMaterial({0.9F, 0.05F});
  root->AddComponent<engine::Rigidbody2D>().SetAngularDrag(BombAngularDrag);
  root->AddComponent<SandCollidersGenerator>();
  auto& bomb = root->AddComponent<TitleScreenBomb>();
  bomb.SetExplosionRadius(BombExplosionRadius);
  bomb.SetExplosionTemplate([] { return WorldToolTemplates::MakeBlast(); });
  bomb.SetGraphics(&sprite);
  return root;
}

engine::ui::Text& AddLabel(engine::GameObject& canvas, const char* name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, int fontSize) {
  engine::ui::RectTransform& rect = engine::ui::CreateElement(canvas, name);
  engine::ui::Place(rect, anchor, position, size);
  auto& text = rect.gameObject().AddComponent<engine::ui::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text.SetHorizontalOverflow(engine::ui::Text::HorizontalWrapMode::Overflow);
  text.SetVerticalOverflow(engine::ui::Text::VerticalWrapMode::Overflow);
  text.SetRaycastTarget(false);
  return text;
}

// The pill keeps its designed size, and grows past it to hold a longer translation or a larger
// text size, the words a little above its middle as before.
void GrowAroundText(engine::GameObject& pill) {
  auto& layout = pill.AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout.SetPadding({HintPillPadding, HintPillPadding, 0.0F, 4.0F});
  layout.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  auto& designed = pill.AddComponent<engine::ui::LayoutElement>();
  designed.SetMinWidth(HintPillSize.x);
  designed.SetMinHeight(HintPillSize.y);
  auto& fitter = pill.AddComponent<engine::ui::ContentSizeFitter>();
  fitter.SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  fitter.SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
}

void AddShadow(engine::ui::Text& text, engine::Color color, engine::Vector2 distance) {
  auto& shadow = text.gameObject().AddComponent<engine::ui::Shadow>();
  shadow.SetEffectColor(color);
  shadow.SetEffectDistance(distance);
}

// The spade, in the bottom-left strip beside the click area, so a tap on it never starts the game.
void AddSandboxButton(engine::GameObject& canvas, engine::GameObject& root) {
  constexpr float Size = 76.0F;
  constexpr float Margin = 14.0F;
  engine::ui::RectTransform& rect = engine::ui::CreateElement(canvas, "Sandbox Button");
  engine::ui::Place(rect, {0.0F, 0.0F}, {Margin + Size * 0.5F, Margin + Size * 0.5F}, {Size, Size});
  auto& face = rect.gameObject().AddComponent<engine::ui::Image>();
  face.SetSprite(WorldObjectTemplates::LoadArt("map_bar_button", 2.0F));
  face.SetColor({0.33F, 0.72F, 0.25F, 1.0F});
  rect.gameObject().AddComponent<engine::ui::Button>().OnClick.Add([&root] {
    if (auto* title = root.GetComponent<TitleScreenController>()) title->OpenSandbox();
  });
  engine::ui::RectTransform& icon = engine::ui::CreateElement(rect.gameObject(), "Icon");
  float inset = Size * 0.24F;
  engine::ui::Stretch(icon, inset, inset + 3.0F, inset, inset - 3.0F);
  auto& image = icon.gameObject().AddComponent<engine::ui::Image>();
  image.SetSprite(WorldObjectTemplates::LoadArt("button_spade", 2.0F));
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
}

void AddInterface(engine::GameObject& root, TitleScreenController::Parts& parts) {
  engine::GameObject& canvas = root.AddChild(engine::ui::NewCanvas("TitleCanvas"));
  engine::ui::RectTransform& clickArea = engine::ui::CreateElement(canvas, "ClickArea");
  engine::ui::Stretch(clickArea, ClickAreaSideMargin, 0.0F, ClickAreaSideMargin, 0.0F);
  // Invisible, but it catches taps.
  clickArea.gameObject().AddComponent<engine::ui::Image>().SetColor({1.0F, 1.0F, 1.0F, 0.0F});
  parts.clickArea = &clickArea.gameObject();

  AddSandboxButton(canvas, root);

  engine::ui::Text& title = AddLabel(canvas, "Title", {0.5F, 1.0F}, {0.0F, -118.0F}, {1000.0F, 190.0F}, 150);
  title.SetFontPath(engine::Fonts::GamePath());
  title.SetText("Sandcat");
  title.SetColor(TitleColor);
  AddShadow(title, TitleShadowColor, {5.0F, -7.0F});
  parts.title = &title;

  // The hint on a soft dark pill, the two pulsing together through their group.
  engine::ui::RectTransform& pill = engine::ui::CreateElement(canvas, "Hint");
  engine::ui::Place(pill, {0.5F, 0.0F}, {0.0F, HintBottom}, HintPillSize);
  auto& pillImage = pill.gameObject().AddComponent<engine::ui::Image>();
  pillImage.SetSprite(WorldObjectTemplates::LoadArt("title_hint_pill", HintPillArtPixelsPerUnit));
  pillImage.SetType(engine::ui::Image::Type::Sliced);
  pillImage.SetBorder({HintPillBorder, HintPillBorder, HintPillBorder, HintPillBorder});
  pillImage.SetPixelsPerUnit(HintPillArtPixelsPerUnit);
  pillImage.SetRaycastTarget(false);
  auto& group = pill.gameObject().AddComponent<engine::ui::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  group.SetInteractable(false);
  parts.hintGroup = &group;

  engine::ui::Text& hint = AddLabel(pill.gameObject(), "HintText", {0.5F, 0.5F}, {0.0F, 2.0F}, HintPillSize, 36);
  hint.SetBold(true);
  GrowAroundText(pill.gameObject());
  hint.SetColor(HintColor);
  AddShadow(hint, HintShadowColor, {2.0F, -3.0F});
  parts.hint = &hint;
}

void AddWorld(engine::GameObject& root, TitleScreenController::Parts& parts) {
  engine::GameObject& background = root.CreateChild("Background");
  auto& backdrop = background.AddComponent<engine::SpriteRenderer>();
  backdrop.SetSortingLayerName("Background");
  parts.background = &backdrop;

  engine::GameObject& walls = root.CreateChild("Walls");
  for (const Wall& wall : Walls) {
    engine::GameObject& w = walls.CreateChild(wall.name);
    w.transform().SetLocalPosition(wall.center);
    w.AddComponent<engine::BoxCollider2D>().SetSize(wall.size);
  }

  engine::GameObject& spawnBounds = root.CreateChild("ItemSpawnBounds");
  spawnBounds.transform().SetLocalPosition(SpawnBoundsCenter);
  auto& bounds = spawnBounds.AddComponent<engine::BoxCollider2D>();
  bounds.SetSize(SpawnBoundsSize);
  bounds.SetIsTrigger(true);
  parts.itemSpawnBounds = &bounds;
  parts.itemsContainer = &root.CreateChild("Items");
  parts.titleScreenBomb = MakeBomb;

  engine::GameObject& cat = root.CreateChild("Cat");
  cat.transform().SetLocalPosition(CatPosition);
  cat.transform().SetLocalScale({CatScale, CatScale});
  WorldObjectTemplates::BuildCat(cat);
  parts.catTransform = &cat.transform();
}

}  // namespace

std::string TitleScreenController::DefaultLandscapePath() { return engine::ContentFolder() + "/title/landscape.json"; }

std::unique_ptr<engine::GameObject> TitleScreenController::Build(const std::string& landscapePath) {
  auto root = std::make_unique<engine::GameObject>(TemplateName);
  Parts parts;
  parts.sandContainer = LandscapeTemplate(landscapePath);
  AddWorld(*root, parts);
  AddInterface(*root, parts);
  root->AddComponent<TitleScreenController>().SetParts(std::move(parts));
  return root;
}

void TitleScreenController::RegisterTemplate(engine::Templates& templates) {
  templates.Register(TemplateName, [] { return Build(); });
}

}  // namespace game
