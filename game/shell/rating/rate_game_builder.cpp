// The rating prompt's tree: a dimming backdrop that takes every tap, and a cream panel under a red
// ribbon with a heart of stars, a line of text, a big green rate button, and the later and don't
// ask again buttons under it.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/ui_cat_canvas.h"
#include "game/level_ui/ui_cat_picture.h"
#include "game/level_ui/ui_elements.h"
#include "game/shell/rating/rate_game_labels.h"
#include "game/shell/rating/ui_rate_game.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace ui_elements;

constexpr Vector2 PanelSize{600.0F, 420.0F};
// The waving cat's square, in canvas units.
constexpr float CatArea = 124.0F;
constexpr Color Ink{0.38F, 0.23F, 0.10F, 1.0F};
constexpr Color RibbonTint{0.89F, 0.33F, 0.27F, 1.0F};
constexpr Color LaterTint{0.97F, 0.62F, 0.16F, 1.0F};
constexpr Color NeverTint{0.62F, 0.58F, 0.55F, 1.0F};
constexpr Color Backdrop{0.07F, 0.04F, 0.02F, 0.6F};

// The cat asking, waving in steps, with a heart popping up beside its head between the waves.
void AddWavingCat(GameObject& panel, const std::string& artFolder) {
  ui::RectTransform& stage = ui::CreateElement(panel, "Cat");
  PlaceFromTop(stage, -40.0F, 48.0F, {CatArea, CatArea});
  UICatPicture cat = UICatPicture::Add(stage.gameObject(), artFolder, CatArea / UICatPicture::ArtHeight());
  for (const UICatPicture::Face& face : cat.faces) face.object->SetActive(face.type == CatFace::FaceType::Happy);
  ui::Image& heart = AddPicture(panel, "Heart", LoadArt(artFolder, "icon_heart"));
  PlaceFromTop(heart.rectTransform(), 70.0F, 44.0F, {72.0F, 64.0F});
  auto& waving = stage.gameObject().AddComponent<UICatCanvas>();
  waving.SetParts({cat.armRight, cat.armLeft, cat.tail, &heart.gameObject()});
  // Our arms hang down from the shoulder, so a turn against the default direction lifts them out.
  waving.SetDirection(-1);
  waving.SetAngle(110.0F);
}

ui::Text& AddButtonLabel(GameObject& button, int size, RateGameLabels& labels, const char* key) {
  ui::Text& label = AddLabel(button, "Label", size, Color::White(), ui::TextAnchor::MiddleCenter);
  ui::Stretch(label.rectTransform(), 14.0F, 6.0F + FaceLift, 14.0F, 6.0F - FaceLift);
  label.SetBold(true);
  FitOnOneLine(label, 12, size);
  AddShadow(label.gameObject(), LabelShadow, {0.0F, -2.0F});
  labels.Add(label, key);
  return label;
}

GameObject& AddTextButton(GameObject& panel, const char* name, Color tint, const Sprite& face, float top, Vector2 size,
                          float x, int textSize, RateGameLabels& labels, const char* key) {
  ui::RectTransform& rect = ui::CreateElement(panel, name);
  AddSliced(rect.gameObject(), face, ButtonBorder, tint);
  rect.gameObject().AddComponent<ui::Button>();
  PlaceFromTop(rect, x, top, size);
  AddButtonLabel(rect.gameObject(), textSize, labels, key);
  return rect.gameObject();
}

}  // namespace

std::string UIRateGame::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

std::unique_ptr<GameObject> UIRateGame::Build(const std::string& artFolder) {
  Sprite panelArt = LoadArt(artFolder, "ui_panel");
  Sprite button = LoadArt(artFolder, "ui_button");
  std::unique_ptr<GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  root->SetTag("Overlay");
  auto& prompt = root->AddComponent<UIRateGame>();
  auto& labels = root->AddComponent<RateGameLabels>();

  ui::RectTransform& backdrop = ui::CreateElement(*root, "Backdrop");
  ui::Stretch(backdrop);
  backdrop.gameObject().AddComponent<ui::Image>().SetColor(Backdrop);

  ui::RectTransform& content = ui::CreateElement(*root, "Content");
  ui::Place(content, {0.5F, 0.5F}, {0.0F, -RibbonOverhang * 0.5F}, PanelSize);
  AddSliced(content.gameObject(), panelArt, PanelBorder, Color::White());
  GameObject& panel = content.gameObject();

  ui::Text& title = AddRibbon(panel, "Label", button, RibbonTint, 400.0F, 34);
  title.SetBold(true);
  labels.Add(title, "[RATE_TITLE]");

  AddWavingCat(panel, artFolder);
  ui::Text& text = AddLabel(panel, "Text", 26, Ink, ui::TextAnchor::MiddleCenter);
  PlaceFromTop(text.rectTransform(), 0.0F, 184.0F, {PanelSize.x - 90.0F, 70.0F});
  FitWithin(text, 14, 26);
  labels.Add(text, "[RATE_TEXT]");

  GameObject& rate = AddTextButton(panel, RateButtonName, StartTint, button, 262.0F, {300.0F, 74.0F}, 0.0F, 34,
                                   labels, "[RATE_NOW]");
  rate.GetComponent<ui::Button>()->OnClick.Add([&prompt] { prompt.OnRateButton(); });
  GameObject& later = AddTextButton(panel, LaterButtonName, LaterTint, button, 346.0F, {250.0F, 64.0F}, -136.0F, 26,
                                    labels, "[RATE_LATER]");
  later.GetComponent<ui::Button>()->OnClick.Add([&prompt] { prompt.OnRateLaterButton(); });
  GameObject& never = AddTextButton(panel, DontShowAgainButtonName, NeverTint, button, 346.0F, {250.0F, 64.0F}, 136.0F,
                                    22, labels, "[RATE_NEVER]");
  never.GetComponent<ui::Button>()->OnClick.Add([&prompt] { prompt.OnDontShowAgainButton(); });
  // The longest of the three in most languages: it takes two lines before it gets tiny.
  never.FindChild("Label")->GetComponent<ui::Text>()->SetHorizontalOverflow(ui::Text::HorizontalWrapMode::Wrap);

  prompt.SetContent(&panel);
  root->SetActive(false);
  return root;
}

}  // namespace game
