// The story browser's layout: a dimming backdrop that keeps taps from the map, the panel with its
// title, a card per story (picture, title, lock), the stars count and the close button.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/story/story_stars_count.h"
#include "game/story/ui_story_browser.h"
#include "game/story/ui_story_button.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Interface art is drawn at twice the canvas resolution.
constexpr float ArtPixelsPerUnit = 2.0F;
// In art pixels, like the sprite it slices: at two pixels per unit the corners take up 24 canvas
// units.
constexpr float PanelBorder = 48.0F;
constexpr Color DimColor{0.05F, 0.03F, 0.02F, 0.6F};
constexpr Color PanelTint{1.0F, 0.96F, 0.87F, 0.98F};
constexpr Color Ink{0.42F, 0.2F, 0.07F, 1.0F};
constexpr Color CardTint{0.98F, 0.86F, 0.62F, 1.0F};
constexpr Color LockShade{0.12F, 0.07F, 0.04F, 0.72F};
constexpr Color CloseTint{0.86F, 0.36F, 0.26F, 1.0F};
// Must hold the row of cards: three of 270 and two gaps of 34 make 878, which leaves 41 free at
// either side of 960.
constexpr Vector2 PanelSize{960.0F, 480.0F};
constexpr Vector2 CardSize{270.0F, 290.0F};
constexpr float CardGap = 34.0F;

// The title is a bracketed key given to AddTranslatedLabel, not text to show as it stands; the
// picture is a file name without folder or extension.
struct Card {
  StoryType type;
  const char* name;
  const char* title;
  const char* picture;
};
// The order is the order on screen, left to right. Build reads StoryCount entries from here, so a
// new story needs an entry as well.
constexpr Card Cards[] = {{StoryType::Intro, "Intro Button", "[STORY_INTRO]", "theme_desert_background"},
                          {StoryType::Outro1, "Outro1 Button", "[STORY_OUTRO_1]", "story_home"},
                          {StoryType::Outro2, "Outro2 Button", "[STORY_OUTRO_2]", "story_night"}};

std::shared_ptr<engine::Sprite> Art(const std::string& folder, const std::string& name) {
  return engine::Sprite::TryLoad(folder + "/" + name + ".png", ArtPixelsPerUnit);
}

// Slicing uses the one PanelBorder for whichever sprite is passed, so ask for it only with art
// drawn for that border. Icons and pictures leave it off and are scaled whole.
ui::Image& AddImage(GameObject& object, std::shared_ptr<engine::Sprite> sprite, Color color, bool sliced = false) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  if (sliced) {
    image.SetType(ui::Image::Type::Sliced);
    image.SetBorder({PanelBorder, PanelBorder, PanelBorder, PanelBorder});
    image.SetPixelsPerUnit(ArtPixelsPerUnit);
  }
  return image;
}

// The font size given is an upper limit: text that does not fit its box wraps and may shrink down
// to 14. The label takes no taps, so one that lies on a card leaves them to the card's button.
ui::Text& AddLabel(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize) {
  ui::RectTransform& rect = ui::CreateElement(parent, name);
  ui::Place(rect, anchor, position, size);
  auto& label = rect.gameObject().AddComponent<ui::Text>();
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.SetColor(Ink);
  label.SetAlignment(ui::TextAnchor::MiddleCenter);
  label.SetHorizontalOverflow(ui::Text::HorizontalWrapMode::Wrap);
  label.SetResizeTextForBestFit(true);
  label.SetResizeTextSizes(14, fontSize);
  label.SetRaycastTarget(false);
  return label;
}

void AddCard(GameObject& container, const Card& card, int index, const std::string& folder, UIStoryBrowser& browser) {
  ui::RectTransform& rect = ui::CreateElement(container, card.name);
  // Centres the row on the container: indexes 0, 1 and 2 give -304, 0 and 304, a step of 270 + 34.
  // The 1 is the middle index of three cards and has to change with their number.
  float x = (static_cast<float>(index) - 1.0F) * (CardSize.x + CardGap);
  ui::Place(rect, {0.5F, 0.5F}, {x, 0.0F}, CardSize);
  GameObject& object = rect.gameObject();
  AddImage(object, Art(folder, "ui_panel"), CardTint, true);
  auto& button = object.AddComponent<UIStoryButton>();
  button.SetStoryType(card.type);
  // The captured UIStoryButton sits on the same object as the ui::Button that holds the handler,
  // so the two share a lifetime.
  object.AddComponent<ui::Button>().OnClick.Add([&button] { button.OnClick(); });

  ui::RectTransform& picture = ui::CreateElement(object, "Picture");
  ui::Place(picture, {0.5F, 1.0F}, {0.0F, -96.0F}, {CardSize.x - 30.0F, 128.0F});
  // The cards' scenes are full-screen pictures: decoded when the browser first needs them.
  auto scene = engine::Sprite::LoadOnUse(folder + "/" + card.picture + ".png", ArtPixelsPerUnit);
  ui::Image& image = AddImage(picture.gameObject(), std::move(scene), Color::White());
  // The box is 240 by 128; a picture of other proportions is fitted into it, not stretched.
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  // Inset from the lock's shade too, so a long or enlarged title keeps a margin.
  browser.AddTranslatedLabel(AddLabel(object, "Title", {0.5F, 0.0F}, {0.0F, 62.0F}, {CardSize.x - 48.0F, 70.0F}, 28),
                             card.title);

  // Made after the picture and the title so that it is drawn over both.
  ui::RectTransform& lock = ui::CreateElement(object, "Lock");
  ui::Stretch(lock, 10.0F, 10.0F, 10.0F, 10.0F);
  // The shade covers nearly the whole card. As a raycast target it would keep taps from the card's
  // button, and a locked card could not react at all.
  AddImage(lock.gameObject(), Art(folder, "ui_panel"), LockShade, true).SetRaycastTarget(false);
  ui::RectTransform& icon = ui::CreateElement(lock.gameObject(), "LockIcon");
  ui::Place(icon, {0.5F, 0.5F}, {0.0F, 10.0F}, {96.0F, 112.0F});
  AddImage(icon.gameObject(), Art(folder, "lock"), Color::White()).SetRaycastTarget(false);
  // The icon is a child of the shade, so this one object shows or hides both.
  button.SetLockedObject(&lock.gameObject());
}

void AddCloseButton(GameObject& panel, UIStoryBrowser& browser, const std::string& folder) {
  ui::RectTransform& rect = ui::CreateElement(panel, UIStoryBrowser::CloseButtonName);
  ui::Place(rect, {1.0F, 1.0F}, {-18.0F, -18.0F}, {84.0F, 84.0F}, {0.5F, 0.5F});
  AddImage(rect.gameObject(), Art(folder, "map_bar_button"), CloseTint);
  // The browser component is on the canvas root, above this button in the tree, so the reference
  // holds as long as the button does.
  rect.gameObject().AddComponent<ui::Button>().OnClick.Add([&browser] { browser.OnCloseClick(); });
  ui::RectTransform& icon = ui::CreateElement(rect.gameObject(), "Icon");
  // An inset of 22 on each side leaves the glyph 40 of the button's 84 units.
  ui::Stretch(icon, 22.0F, 22.0F, 22.0F, 22.0F);
  ui::Image& glyph = AddImage(icon.gameObject(), Art(folder, "button_close"), Color::White());
  glyph.SetPreserveAspect(true);
  glyph.SetRaycastTarget(false);
}

void AddStarsCount(GameObject& panel, const std::string& folder) {
  ui::RectTransform& row = ui::CreateElement(panel, "Stars");
  ui::Place(row, {0.5F, 0.0F}, {0.0F, 44.0F}, {260.0F, 56.0F});
  ui::RectTransform& star = ui::CreateElement(row.gameObject(), "StarIcon");
  ui::Place(star, {0.0F, 0.5F}, {40.0F, 0.0F}, {52.0F, 52.0F});
  AddImage(star.gameObject(), Art(folder, "star"), Color::White()).SetRaycastTarget(false);
  ui::Text& count = AddLabel(row.gameObject(), "Count", {0.5F, 0.5F}, {30.0F, 0.0F}, {180.0F, 56.0F}, 32);
  // Overrides AddLabel's centring, so the number starts at the same place beside the star however
  // many digits it has.
  count.SetAlignment(ui::TextAnchor::MiddleLeft);
  // No text is set here; the label is handed to StoryStarsCount to fill.
  row.gameObject().AddComponent<StoryStarsCount>().SetText(&count);
}

}  // namespace

// Returns the whole tree to the caller, which owns it and has to activate it to show it. Children
// are drawn in the order they are made, so the backdrop comes before the panel.
std::unique_ptr<GameObject> UIStoryBrowser::Build(const std::string& artFolder) {
  std::unique_ptr<GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  // Switched off before the first component is added, so none is enabled while the browser still
  // lacks its parts.
  root->SetActive(false);
  auto& browser = root->AddComponent<UIStoryBrowser>();
  ui::RectTransform& dim = ui::CreateElement(*root, "Backdrop");
  ui::Stretch(dim);
  // Takes every tap, so nothing on the map beneath reacts.
  dim.gameObject().AddComponent<ui::Image>().SetColor(DimColor);

  ui::RectTransform& panel = ui::CreateElement(*root, "Content");
  ui::Place(panel, {0.5F, 0.5F}, {0.0F, 0.0F}, PanelSize);
  AddImage(panel.gameObject(), Art(artFolder, "ui_panel"), PanelTint, true);
  browser.AddTranslatedLabel(AddLabel(panel.gameObject(), "Title", {0.5F, 1.0F}, {0.0F, -46.0F}, {600.0F, 60.0F}, 40),
                             "[STORY_BROWSER_TITLE]");
  AddCloseButton(panel.gameObject(), browser, artFolder);

  ui::RectTransform& buttons = ui::CreateElement(panel.gameObject(), "Buttons");
  // As wide as the panel and as tall as a card, with its centre as the zero point for the offsets
  // in AddCard.
  ui::Place(buttons, {0.5F, 0.5F}, {0.0F, 6.0F}, {PanelSize.x, CardSize.y});
  for (int i = 0; i < StoryCount; ++i) AddCard(buttons.gameObject(), Cards[i], i, artFolder, browser);
  AddStarsCount(panel.gameObject(), artFolder);
  // Comes last, when the panel and the card container it hands over are complete.
  browser.SetParts(&panel.gameObject().transform(), &buttons.gameObject());
  return root;
}

}  // namespace game
