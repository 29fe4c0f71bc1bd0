/*
 * Assembles the in-level interface as a tree of game objects, wires its presses to one
 * UILevelButtons component, and hands the finished tree to the container. Build loads the
 * pictures, then adds the toolbox, the timer and the buttons under one stretched root. Create runs
 * Build, adds click sounds, instantiates the tree and binds what Find locates in it. The steps
 * share state through plain references and pointers into the tree, so these stay valid only while
 * the canvas lives. Toolbox items are not part of the built tree: the toolbox receives a function
 * that makes a new one per call.
 */
#include "game/level_ui/level_ui_builder.h"

#include "game/services/sound_button.h"

#include <functional>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/ui_elements.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_level_timer.h"
#include "game/level_ui/ui_tool.h"
#include "game/level_ui/ui_toolbox.h"
#include "game/services/sound_button.h"
#include "game/services/sounds_manager.h"
#include "game/ui_helpers/left_handed_layout.h"
#include "game/ui_helpers/ui_grayscale_button.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_elements::HomeTint;
using ui_elements::UndoTint;
using ui_elements::TileTint;
using ui_elements::SelectionTint;
using ui_elements::AddPicture;
using ui_elements::AddShadow;
using ui_elements::AddSliced;
using ui_elements::ArtPixelsPerUnit;
using ui_elements::ButtonBorder;
using ui_elements::FaceLift;
using ui_elements::LabelShadow;
using ui_elements::LoadArt;
using ui_elements::RectOf;
using ui_elements::Sprite;
using ui_elements::StartTint;
using ui_elements::StopTint;

constexpr Color RestartTint{0.27F, 0.56F, 0.90F, 1.0F};
constexpr Color TasksTint{0.63F, 0.43F, 0.86F, 1.0F};
constexpr Color HintTint{0.98F, 0.76F, 0.10F, 1.0F};
// The alpha of 0.55 lets the level show through the timer's face, while the button tints above are
// opaque.
constexpr Color TimerTint{0.22F, 0.13F, 0.05F, 0.55F};
constexpr Color CountInk{0.42F, 0.24F, 0.09F, 1.0F};

// LoadAllArt fills these fields by position and they share one type, so reordering them here
// without reordering the loads there compiles and swaps pictures silently.
struct Art {
  Sprite button, start, stop, undo, restart, tasks, home, hint;
};

Art LoadAllArt(const std::string& folder) {
  return {LoadArt(folder, "ui_button"),   LoadArt(folder, "button_start"),   LoadArt(folder, "button_stop"),
          LoadArt(folder, "button_undo"), LoadArt(folder, "button_restart"), LoadArt(folder, "button_tasks"),
          LoadArt(folder, "button_home"), LoadArt(folder, "button_hint")};
}

// The picture is sliced at ButtonBorder, so one picture serves faces of different shapes, from a
// 68 unit square to the 150 by 64 undo button.
ui::Image& AddFace(GameObject& object, const Sprite& sprite, Color tint) {
  return AddSliced(object, sprite, ButtonBorder, tint);
}

// The child must be called "Icon", because PlaceSquare looks it up by that name. Adding FaceLift
// to the bottom inset and taking it from the top one moves the icon up without changing its size.
ui::Image& AddIcon(GameObject& parent, const Sprite& sprite, float inset) {
  ui::Image& icon = AddPicture(parent, "Icon", sprite);
  ui::Stretch(icon.rectTransform(), inset, inset + FaceLift, inset, inset - FaceLift);
  return icon;
}

ui::Text& AddLabel(GameObject& parent, const std::string& text, int size, Color color, ui::TextAnchor alignment) {
  ui::Text& label = ui_elements::AddLabel(parent, "Label", size, color, alignment);
  label.SetText(text);
  return label;
}

// A tinted rounded button with a white icon (sized by PlaceSquare), pressed by its OnClick.
GameObject& AddButton(GameObject& parent, const std::string& name, Color tint, const Sprite& icon, const Art& art,
                      std::function<void()> onClick) {
  // The icon covers the whole button at first, so a caller has to follow up with PlaceSquare,
  // which sets the size of both.
  ui::RectTransform& rect = ui::CreateElement(parent, name);
  AddFace(rect.gameObject(), art.button, tint);
  auto& button = rect.gameObject().AddComponent<ui::Button>();
  button.OnClick.Add(std::move(onClick));
  ui::Image& glyph = AddIcon(rect.gameObject(), icon, 0.0F);
  AddShadow(glyph.gameObject(), LabelShadow, {0.0F, -2.0F});
  return rect.gameObject();
}

// Places a square button by its centre, measured from a corner of the screen.
void PlaceSquare(GameObject& button, Vector2 corner, Vector2 centre, float size) {
  // Offsets from the corner grow rightwards and upwards, so a button at the top or right edge
  // needs a negative y or x.
  ui::Place(RectOf(button), corner, centre, {size, size});
  // The icon keeps a fifth of the size free on each side: a 68 unit button has insets of 13.6 and
  // an icon 40.8 across. The child is dereferenced unchecked, so the button must come from
  // AddButton.
  ui::Stretch(RectOf(*button.FindChild("Icon")), size * 0.2F, size * 0.2F + FaceLift, size * 0.2F,
              size * 0.2F - FaceLift);
}

// The undo button inside the canvas group that shows and hides it: an icon and "Undo (n)".
void AddUndoButton(GameObject& parent, UILevelButtons& buttons, const Art& art, UILevelButtons::Parts& parts) {
  ui::RectTransform& group = ui::CreateElement(parent, "Undo Group");
  // The pivot below is the middle of the right edge, so this point is where the group ends: x =
  // -(12 + 84 + 12) = -108. The start button begins at -96, which leaves one margin between them,
  // and y = 12 + 42 = 54 is the height of its centre.
  Vector2 centre{-(LevelUIBuilder::Margin + LevelUIBuilder::StartButtonSize + LevelUIBuilder::Margin),
                 LevelUIBuilder::Margin + LevelUIBuilder::StartButtonSize * 0.5F};
  ui::Place(group, {1.0F, 0.0F}, centre, LevelUIBuilder::UndoButtonSize, {1.0F, 0.5F});
  parts.undoCanvasGroup = &group.gameObject().AddComponent<ui::CanvasGroup>();

  ui::RectTransform& rect = ui::CreateElement(group.gameObject(), "Undo Button");
  // The button fills its group, so UndoButtonSize on the group is the one place that sets its
  // size.
  ui::Stretch(rect);
  AddFace(rect.gameObject(), art.button, UndoTint);
  rect.gameObject().AddComponent<ui::Button>().OnClick.Add([&buttons] { buttons.OnUndoButton(); });
  float height = LevelUIBuilder::UndoButtonSize.y;
  ui::Image& icon = AddIcon(rect.gameObject(), art.undo, 0.0F);
  // Replaces the stretched placing from AddIcon with a 40 unit square (64 - 24), 10 units in from
  // the left edge.
  ui::Place(icon.rectTransform(), {0.0F, 0.5F}, {10.0F, FaceLift}, {height - 24.0F, height - 24.0F}, {0.0F, 0.5F});
  AddShadow(icon.gameObject(), LabelShadow, {0.0F, -2.0F});

  ui::Text& label = AddLabel(rect.gameObject(), "", 24, Color::White(), ui::TextAnchor::MiddleCenter);
  // The left inset of 54 clears the icon, which ends at 50, and leaves the text 86 of the 150
  // units. A longer count shrinks from size 24 down to 12.
  ui::Stretch(label.rectTransform(), height - 10.0F, 10.0F + FaceLift, 10.0F, 10.0F - FaceLift);
  label.SetResizeTextForBestFit(true);
  label.SetResizeTextSizes(12, 24);
  AddShadow(label.gameObject(), LabelShadow, {0.0F, -2.0F});
  parts.undoButton = &rect.gameObject();
  parts.undoButtonText = &label;
}

// Collects a pointer to each button in parts while building, then passes them on in one go. The
// click handlers hold buttons by reference, which works because that component sits on the root,
// in the same tree as the buttons.
void BuildButtons(GameObject& root, UILevelButtons& buttons, const Art& art) {
  using B = LevelUIBuilder;
  UILevelButtons::Parts parts;
  float half = B::ButtonSize * 0.5F;
  parts.exitButton = &AddButton(root, "Home Button", HomeTint, art.home, art, [&buttons] { buttons.OnHomeButton(); });
  // With a margin of 12 and a half size of 34 the centre is 46 units in from both edges, so the
  // button spans 12 to 80.
  PlaceSquare(*parts.exitButton, {0.0F, 1.0F}, {B::Margin + half, -(B::Margin + half)}, B::ButtonSize);
  parts.tasksButton =
      &AddButton(root, "Tasks Button", TasksTint, art.tasks, art, [&buttons] { buttons.OnTasksButton(); });
  // The centre is at x = 24 + 102 = 126, so the button spans 92 to 160, one margin after the home
  // button.
  PlaceSquare(*parts.tasksButton, {0.0F, 1.0F}, {2.0F * B::Margin + 3.0F * half, -(B::Margin + half)}, B::ButtonSize);
  // Beside the tasks button, below the row, so the timer keeps its place.
  parts.hintButton = &AddButton(root, "Hint Button", HintTint, art.hint, art, [&buttons] { buttons.OnHintButton(); });
  PlaceSquare(*parts.hintButton, {0.0F, 1.0F}, {2.0F * B::Margin + 3.0F * half, -(2.0F * B::Margin + 3.0F * half)},
              B::ButtonSize);
  // Starts hidden, but is still passed on in parts so that it can be shown later.
  parts.hintButton->SetActive(false);
  parts.restartButton =
      &AddButton(root, "Restart Button", RestartTint, art.restart, art, [&buttons] { buttons.OnRestartButton(); });
  PlaceSquare(*parts.restartButton, {1.0F, 1.0F}, {-(B::Margin + half), -(B::Margin + half)}, B::ButtonSize);

  AddUndoButton(root, buttons, art, parts);
  // Start and stop share this centre and size, so they take turns in one spot. Stop begins
  // inactive; with both active they would overlap exactly.
  Vector2 startCentre{-(B::Margin + B::StartButtonSize * 0.5F), B::Margin + B::StartButtonSize * 0.5F};
  parts.startButton =
      &AddButton(root, "Start Button", StartTint, art.start, art, [&buttons] { buttons.OnStartButton(); });
  PlaceSquare(*parts.startButton, {1.0F, 0.0F}, startCentre, B::StartButtonSize);
  // Stopping is undoing the start: the undo of that step puts the level back as it was.
  parts.stopButton = &AddButton(root, "Stop Button", StopTint, art.stop, art, [&buttons] { buttons.OnUndoButton(); });
  PlaceSquare(*parts.stopButton, {1.0F, 0.0F}, startCentre, B::StartButtonSize);
  parts.stopButton->SetActive(false);
  // Must come after the last field is set, including those AddUndoButton fills in.
  buttons.SetParts(parts);
}

void BuildTimer(GameObject& root, const Art& art) {
  using B = LevelUIBuilder;
  ui::RectTransform& rect = ui::CreateElement(root, "Timer");
  Vector2 size{116.0F, 48.0F};
  // The pivot is the middle of the left edge, at x = 36 + 136 = 172. The tasks button ends at 160,
  // so one margin separates them, and y = -46 lines the timer up with the button row.
  ui::Place(rect, {0.0F, 1.0F}, {3.0F * B::Margin + 2.0F * B::ButtonSize, -(B::Margin + B::ButtonSize * 0.5F)}, size,
            {0.0F, 0.5F});
  // The timer is only a display, so its face lets presses through to what lies beneath.
  AddFace(rect.gameObject(), art.button, TimerTint).SetRaycastTarget(false);
  // Shows a zero time from the start, in the same format the timer itself uses.
  ui::Text& label =
      AddLabel(rect.gameObject(), UILevelTimer::FormatTime(0), 28, Color::White(), ui::TextAnchor::MiddleCenter);
  ui::Stretch(label.rectTransform(), 0.0F, FaceLift, 0.0F, -FaceLift);
  AddShadow(label.gameObject(), LabelShadow, {0.0F, -2.0F});
  rect.gameObject().AddComponent<UILevelTimer>().SetLabel(&label);
}

// One toolbox item: the selection rim, the tile with the icon above and the count on a line of its
// own below it, so that no count, however long, covers the icon. A tool that has run out is greyed.
std::unique_ptr<GameObject> BuildItem(const Sprite& tile, const std::string& artFolder) {
  // The item has no parent yet and belongs to the caller, so it gets only a size here; the row's
  // layout group decides its position.
  std::unique_ptr<GameObject> item = ui::NewElement("Tool");
  RectOf(*item).SetSizeDelta({LevelUIBuilder::ItemSize, LevelUIBuilder::ItemSize});
  // The count takes the band from 8 to 26 units above the bottom edge, and the icon's bottom inset
  // of 8 + 18 + 1 = 27 starts one unit above it. Both placings use these constants, so they move
  // together.
  constexpr float CountHeight = 18.0F;
  constexpr float CountBottom = 8.0F;

  // The highlight lies behind the tile, so only its golden rim shows around it.
  ui::RectTransform& selection = ui::CreateElement(*item, "Selection");
  // Negative insets make the rim 6 units larger than the tile on each side. That stays below the
  // ItemSpacing of 8, so a rim does not reach the neighbouring tile.
  ui::Stretch(selection, -6.0F, -6.0F, -6.0F, -6.0F);
  AddFace(selection.gameObject(), tile, SelectionTint).SetRaycastTarget(false);
  ui::RectTransform& face = ui::CreateElement(*item, "Tile");
  ui::Stretch(face);
  AddFace(face.gameObject(), tile, TileTint);

  auto& tool = item->AddComponent<UITool>();
  // No picture yet: the tool gets the icon image and the art folder further down.
  ui::Image& icon = AddPicture(face.gameObject(), "Icon", nullptr);
  ui::Stretch(icon.rectTransform(), 12.0F, CountBottom + CountHeight + 1.0F, 12.0F, 5.0F + FaceLift);
  // A sand tool's thousands ("x4000") shrink to fit the line rather than spill over the icon.
  ui::Text& count = AddLabel(face.gameObject(), "", 18, CountInk, ui::TextAnchor::MiddleCenter);
  ui::Place(count.rectTransform(), {0.5F, 0.0F}, {0.0F, CountBottom}, {LevelUIBuilder::ItemSize - 12.0F, CountHeight},
            {0.5F, 0.0F});
  ui_elements::FitOnOneLine(count, 10, 18);
  AddShadow(count.gameObject(), Color{1.0F, 1.0F, 1.0F, 0.8F}, {1.0F, -1.0F});
  // Greyed through the icon; the item's own press handler still hears every press.
  auto& button = item->AddComponent<ui::Button>();
  // The button's own tinting acts on the icon, so the tile and the count keep their colours.
  button.SetTargetGraphic(&icon);
  auto& greying = item->AddComponent<UIGrayscaleButton>();
  greying.SetButton(&button);
  greying.SetImage(&icon);
  // These point at children of the same item, and moving the unique_ptr that owns it leaves their
  // addresses unchanged.
  tool.SetParts(&count, &icon, &selection.gameObject());
  tool.SetGrayscaleButton(&greying);
  tool.SetIconFolder(artFolder);
  return item;
}

// The tile picture is loaded once and captured by value with a copy of the folder name, because
// the template function outlives this call and its arguments.
void BuildToolbox(GameObject& root, const std::string& artFolder) {
  using B = LevelUIBuilder;
  ui::RectTransform& bar = ui::CreateElement(root, "Toolbox");
  ui::Stretch(bar);
  auto& toolbox = bar.gameObject().AddComponent<UIToolbox>();

  // Wide enough for every kind of tool at once; the row is centred, so a short one stays central.
  ui::RectTransform& items = ui::CreateElement(bar.gameObject(), "Items");
  // Nine items and eight gaps: 684 + 64 = 748 units. On a canvas 1280 wide the row ends at 1014
  // and the undo button begins at 1022, so a tenth item would run into it.
  float width = 9.0F * B::ItemSize + 8.0F * B::ItemSpacing;
  ui::Place(items, {0.5F, 0.0F}, {0.0F, B::Margin}, {width, B::ItemSize}, {0.5F, 0.0F});
  auto& layout = items.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
  layout.SetSpacing(B::ItemSpacing);
  layout.SetChildAlignment(ui::TextAnchor::LowerCenter);
  // The group only positions the items; with size control and expansion off, each keeps the
  // ItemSize set in BuildItem.
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  toolbox.SetItemsContainer(&items);
  // Every item shares one tile picture.
  toolbox.SetItemTemplate([tile = LoadArt(artFolder, "ui_button"), artFolder] { return BuildItem(tile, artFolder); });
}

// Turns a missing component into an exception that names the canvas and the component, so Find
// never hands out a null pointer for these.
template <typename T>
T& Require(GameObject& canvas, const char* what) {
  T* found = canvas.GetComponentInChildren<T>(true);
  if (found == nullptr) throw std::logic_error(std::string("The level interface ") + canvas.Name() + " has no " + what);
  return *found;
}

}  // namespace

std::string LevelUIBuilder::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

std::unique_ptr<GameObject> LevelUIBuilder::Build(const std::string& artFolder) {
  Art art = LoadAllArt(artFolder);
  std::unique_ptr<GameObject> canvas = ui::NewCanvas(CanvasName, SortingOrder);
  // One root below the canvas carries the shared components, so fading or mirroring it covers the
  // toolbox, the timer and the buttons together.
  ui::RectTransform& root = ui::CreateElement(*canvas, "Gameplay Buttons");
  ui::Stretch(root);
  root.gameObject().AddComponent<ui::CanvasGroup>();
  BuildToolbox(root.gameObject(), artFolder);
  BuildTimer(root.gameObject(), art);
  // Added before the buttons because their click handlers capture a reference to it.
  auto& buttons = root.gameObject().AddComponent<UILevelButtons>();
  BuildButtons(root.gameObject(), buttons, art);
  // Every control above is a child of the root, so a left-handed player gets them all mirrored.
  root.gameObject().AddComponent<LeftHandedLayout>();
  return canvas;
}

// Uses the same BuildItem as the toolbox's template, so both give identical items, but loads the
// tile picture on each call.
std::unique_ptr<GameObject> LevelUIBuilder::BuildToolItem(const std::string& artFolder) {
  return BuildItem(LoadArt(artFolder, "ui_button"), artFolder);
}

LevelUI LevelUIBuilder::Find(GameObject& canvas) {
  LevelUI ui;
  ui.canvas = &canvas;
  ui.toolbox = &Require<UIToolbox>(canvas, "UIToolbox");
  ui.buttons = &Require<UILevelButtons>(canvas, "UILevelButtons");
  ui.timer = &Require<UILevelTimer>(canvas, "UILevelTimer");
  // Looked up on the object that holds UILevelButtons, not searched for in the tree, because the
  // undo button has a canvas group of its own. Build must therefore keep both components on the
  // root.
  ui.buttonsGroup = ui.buttons->gameObject().GetComponent<ui::CanvasGroup>();
  if (ui.buttonsGroup == nullptr) throw std::logic_error("The level interface has no buttons group");
  return ui;
}

namespace {

// Every button of the interface clicks, when the screen has its sounds.
void AddClickSounds(GameObject& object) {
  // The restart button is told apart by its name alone, so renaming it in BuildButtons changes the
  // flag it gets here.
  if (object.GetComponent<ui::Button>() != nullptr) object.AddComponent<SoundButton>(object.Name() != "Restart Button");
  // Walks the tree as it stands, inactive buttons included; items the toolbox makes later from its
  // template are not reached.
  for (size_t i = 0; i < object.ChildCount(); ++i) AddClickSounds(object.Child(i));
}

}  // namespace

LevelUI LevelUIBuilder::Create(engine::Container& container, engine::Scene& scene, engine::GameObject* parent,
                               const std::string& artFolder) {
  std::unique_ptr<GameObject> tree = Build(artFolder);
  // Comes before Instantiate, so the sound components pass through the container with the rest of
  // the tree.
  AddClickSounds(*tree);
  // The tree is moved away here, so from now on the interface is reached through the reference
  // Instantiate returns. A missing part throws before anything is bound.
  LevelUI ui = Find(container.Instantiate(std::move(tree), scene, parent));
  container.BindInstance(*ui.toolbox);
  container.BindInstance(*ui.buttons);
  container.BindInstance(*ui.timer);
  // The same timer object under a second type, not another timer.
  container.BindInstance<LevelTimerView>(*ui.timer);
  return ui;
}

}  // namespace game
