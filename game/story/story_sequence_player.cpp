/*
 * Shows a story sequence panel by panel, with its pictures, cats, camera pan, caption and sand.
 * Enabling the object loads the content through Prepare, builds the panels as inactive children
 * and starts Play, a routine that activates them in turn and raises the end signal after the last.
 * Meanwhile Update pours grains and sets off blasts for the panel Play has made current. The two
 * share _currentPanel, where -1 means no panel has begun, together with _panelStartTime and
 * _blasted. SetStory must come before loading, and disabling the object undoes the showing through
 * TearDown.
 */
#include "game/story/story_sequence_player.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/level/objects/cat_rig.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/sand/sand_world_pro.h"
#include "game/services/language_manager.h"

namespace game {
namespace {

constexpr const char* BackdropLayer = "Background";
// Grains of one stream differ a little in shade, as poured sand does.
constexpr float ShadeJitter = 0.06F;
// Seconds an actor takes to grow into view or to shrink out of it.
constexpr float PopTime = 0.45F;

// "Angry" becomes "cat_face_angry". The cast to unsigned char matters because tolower is undefined
// for negative char values.
std::string FaceObjectName(std::string face) {
  for (char& c : face) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "cat_face_" + face;
}

// Shows exactly the given face among the rig's faces.
void SetCatFace(engine::GameObject& graphics, const std::string& face) {
  std::string wanted = FaceObjectName(face);
  // Only parts whose name starts with the face prefix are switched; the others keep their state.
  for (size_t i = 0; i < graphics.ChildCount(); ++i) {
    engine::GameObject& part = graphics.Child(i);
    if (part.Name().rfind("cat_face_", 0) == 0) part.SetActive(part.Name() == wanted);
  }
}

engine::Vector2 PixelSize(const engine::Sprite& art) {
  return {static_cast<float>(art.PixelSize().x), static_cast<float>(art.PixelSize().y)};
}

// The cat's parts as the prototype has them, sharing its pictures, drawn `order` places later.
void CopyCat(const engine::GameObject& prototype, engine::GameObject& cat, int order) {
  // Only direct children are copied, and of each just its name, position, sprite and sorting
  // order. A rig with nested, scaled or rotated parts would need more here.
  for (size_t i = 0; i < prototype.ChildCount(); ++i) {
    const engine::GameObject& part = prototype.Child(i);
    engine::GameObject& copy = cat.CreateChild(part.Name());
    copy.transform().SetLocalPosition(part.transform().LocalPosition());
    auto& renderer = copy.AddComponent<engine::SpriteRenderer>();
    if (const auto* original = part.GetComponent<engine::SpriteRenderer>()) {
      renderer.SetSprite(original->GetSprite());
      renderer.SetSortingOrder(original->SortingOrder() + order);
    }
  }
}

// Goes through the children because the tweens sit at different depths: moves and spins on an
// actor's root, the bob on the child below it.
void KillTweensBelow(engine::TweenManager& tweens, engine::GameObject& object) {
  tweens.Kill(&object.transform());
  for (size_t i = 0; i < object.ChildCount(); ++i) KillTweensBelow(tweens, object.Child(i));
}

}  // namespace

StorySequencePlayer::StorySequencePlayer() = default;

StorySequencePlayer::~StorySequencePlayer() = default;

std::string StorySequencePlayer::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

// Only stores the values. After a successful Prepare they have no effect until TearDown clears
// _prepared and the next Prepare reads them.
void StorySequencePlayer::SetStory(StoryType type, std::string sequencePath, std::string artFolder) {
  _type = type;
  _sequencePath = std::move(sequencePath);
  _artFolder = std::move(artFolder);
}

// Each dependency is optional and tested for null before use, so a story still plays without sand,
// a sand fade or a camera.
void StorySequencePlayer::Inject(engine::Container& container) {
  _sandWorld = container.TryResolve<SandWorldPro>();
  _sandFade = container.TryResolve<CanvasGroupFade>("SandFade");
  _camera = container.TryResolve<engine::Camera>("MainCamera");
  // Made current by resolving, so captions are translated from the first panel.
  _translated = container.TryResolve<LanguageManager>() != nullptr;
}

// Loads the sequence, its pictures and the cat prototype, or logs the reason and returns false.
// Calling it before the screen is enabled moves that work ahead; OnEnable's own call then returns
// at once.
bool StorySequencePlayer::Prepare() {
  if (_prepared) return true;
  // Everything is read before the first panel: a story that cannot be shown whole is not begun.
  try {
    _sequence = StorySequence::LoadFile(_sequencePath);
    _art.clear();
    for (const std::string& name : _sequence.ArtNames()) {
      std::string path = _artFolder + "/" + name + ".png";
      // Each use sets its own size in world units, so the picture's own scale does not matter.
      // The backdrops fill the screen: decoding both in the frame the story opens would stall it.
      std::shared_ptr<engine::Sprite> art = engine::Sprite::LoadOnUse(path, 1.0F);
      if (!art) throw std::runtime_error(path + ": cannot load image");
      _art.emplace_back(name, std::move(art));
    }
    // The cat's pictures are decoded once and shared by every cat of the sequence.
    _catPrototype = std::make_unique<engine::GameObject>("CatPrototype");
    CatRig::Build(*_catPrototype);
    // Set last, so an exception above leaves it false and the next call tries again from the
    // start.
    _prepared = true;
    return true;
  } catch (const std::exception& ex) {
    engine::Log::Error("Story {} not shown: {}", StorySequence::FileName(_type), ex.what());
    _art.clear();
    return false;
  }
}

bool StorySequencePlayer::PicturesDecoded() const {
  // Those the fade did not reach are decoded here; one whose pixels turn out broken was logged.
  return std::none_of(_art.begin(), _art.end(), [](const auto& named) { return named.second->image().Empty(); });
}

// Loads what Prepare has not loaded yet, builds all panels up front and starts Play. If the story
// cannot be shown, the end signal is still raised, so whoever waits for it is not left hanging.
void StorySequencePlayer::OnEnable() {
  _currentPanel = -1;
  // Every showing pours the same grains.
  _random.Seed(SandSeed);
  bool ready = Prepare();
  if (ready && !PicturesDecoded()) {
    engine::Log::Error("Story {} not shown: a picture cannot be read", StorySequence::FileName(_type));
    ready = false;
  }
  if (!ready) {
    // Ended in the next frame, once the flow has finished showing this screen.
    StartRoutine([](StorySequencePlayer* self) -> engine::Routine {
      // self is a parameter and not a capture: a coroutine keeps copies of its parameters, while
      // the lambda object is gone once the StartRoutine statement ends, before this wait is over.
      co_await engine::NextFrame();
      if (self->_endSignal) self->_endSignal();
    }(this));
    return;
  }
  for (size_t i = 0; i < _sequence.panels.size(); ++i)
    _panels.push_back(&BuildPanel(_sequence.panels[i], static_cast<int>(i)));
  // Saved before a panel moves the camera: pans are offsets from this position, and TearDown
  // returns to it.
  if (_camera != nullptr) _cameraHome = _camera->transform().Position();
  StartRoutine(Play());
}

void StorySequencePlayer::OnDisable() { TearDown(); }

// Also fits a showing that failed to load: the panel list is then empty and _currentPanel is still
// -1. Clearing _prepared makes the next showing read the file and pictures again.
void StorySequencePlayer::TearDown() {
  engine::TweenManager& tweens = scene().tweens();
  for (engine::GameObject* panel : _panels) {
    // Tweens go before the object they act on, or they would be left holding transforms of a
    // destroyed panel. A bob loops forever and would not end by itself.
    KillTweensBelow(tweens, *panel);
    panel->SetActive(false);
    scene().Destroy(*panel);
  }
  _panels.clear();
  // The pictures go with the panels: the story screen holds nothing while it is not shown.
  _art.clear();
  _catPrototype.reset();
  _prepared = false;
  // Only AnimatePanel moves the camera, so there is nothing to put back unless a panel has begun.
  // The pan is killed first, or it would carry the camera away again.
  if (_camera != nullptr && _currentPanel >= 0) {
    tweens.Kill(&_camera->transform());
    _camera->transform().SetPosition(_cameraHome);
  }
  if (_screen.curtain != nullptr) tweens.Kill(_screen.curtain);
  if (_screen.captionGroup != nullptr) tweens.Kill(_screen.captionGroup);
  _currentPanel = -1;
}

// Creates the panel inactive, so it stays hidden until Play reaches it. The backdrop must remain
// the first child and each actor must add exactly one, because AnimatePanel finds actor i at child
// i + 1.
engine::GameObject& StorySequencePlayer::BuildPanel(const StoryPanel& panel, int index) {
  engine::GameObject& object = gameObject().CreateChild("Panel " + std::to_string(index));
  object.SetActive(false);
  engine::GameObject& backdrop = object.CreateChild("Backdrop");
  auto& sprite = backdrop.AddComponent<engine::SpriteRenderer>();
  for (const auto& [name, art] : _art)
    if (name == panel.backdrop) {
      sprite.SetSprite(art);
      engine::Vector2 pixels = PixelSize(*art);
      // Keeps the picture's proportions: a 1600 x 900 picture shown 20 units wide becomes 20 * 900
      // / 1600 = 11.25 units high.
      sprite.SetSize({panel.backdropWidth, panel.backdropWidth * pixels.y / pixels.x});
    }
  sprite.SetSortingLayerName(BackdropLayer);
  for (const StoryActor& actor : panel.actors) BuildActor(object, actor);
  return object;
}

// Size and flip are applied to the child, which leaves the root at scale 1. That is why a pop can
// grow the root to 1 whatever the actor's height.
void StorySequencePlayer::BuildActor(engine::GameObject& parent, const StoryActor& actor) {
  // The actor's root moves, spins and pops; its child bobs, so the two never fight.
  engine::GameObject& root = parent.CreateChild(actor.cat ? "Cat" : actor.art);
  root.transform().SetLocalPosition(actor.at);
  engine::GameObject& body = root.CreateChild("Bob");
  float flip = actor.flip ? -1.0F : 1.0F;
  if (actor.cat) {
    CopyCat(*_catPrototype, body, actor.order);
    SetCatFace(body, actor.face);
    // The cat consists of several parts, so it is mirrored by a negative x scale, which also swaps
    // the parts' positions; flipping each sprite alone would leave them in place.
    body.transform().SetLocalScale({actor.height * flip, actor.height});
    return;
  }
  auto& sprite = body.AddComponent<engine::SpriteRenderer>();
  for (const auto& [name, art] : _art)
    if (name == actor.art) {
      sprite.SetSprite(art);
      engine::Vector2 pixels = PixelSize(*art);
      // Here the height is given and the width follows: a 300 x 600 picture 2 units high becomes 1
      // unit wide.
      sprite.SetSize({actor.height * pixels.x / pixels.y, actor.height});
    }
  sprite.SetSortingOrder(actor.order);
  sprite.SetFlipX(actor.flip);
}

// Starts the actor's tweens together and lets their delays place them within the panel, so it must
// run at the moment the panel is shown.
void StorySequencePlayer::AnimateActor(engine::GameObject& actorObject, const StoryActor& actor, float panelDuration) {
  engine::TweenManager& tweens = scene().tweens();
  engine::Transform& root = actorObject.transform();
  float moveTime = panelDuration;
  float moveDelay = 0.0F;
  if (actor.move) {
    moveDelay = actor.move->delay;
    // Zero means the rest of the panel: 4 s with a delay of 1 gives 3. The floor of 0.1 s covers a
    // delay as long as the panel or longer, which would otherwise give a zero or negative time.
    moveTime = actor.move->duration > 0.0F ? actor.move->duration : std::max(0.1F, panelDuration - moveDelay);
    tweens.MoveLocal(root, actor.move->to, moveTime).SetDelay(moveDelay).SetEase(actor.move->ease);
  }
  // The turn shares the move's delay and time so both end together; without a move it lasts the
  // whole panel.
  if (actor.spin != 0.0F)
    tweens.RotateLocal(root, actor.spin, moveTime, engine::RotateMode::FastBeyond360)
        .SetDelay(moveDelay)
        .SetEase(engine::Ease::InOutSine);
  if (actor.pop >= 0.0F) {
    // Set at once and not left to the tween, so the actor is invisible while the delay runs.
    root.SetLocalScale({0.0F, 0.0F});
    tweens.Scale(root, 1.0F, PopTime).SetDelay(actor.pop).SetEase(engine::Ease::OutBack);
  }
  if (actor.vanish >= 0.0F) tweens.Scale(root, 0.0F, PopTime).SetDelay(actor.vanish).SetEase(engine::Ease::InBack);
  // Runs on the child, around the root's own movement. bobPeriod is one way, so the default of 0.8
  // s gives a full up and down in 1.6 s.
  if (actor.bob > 0.0F) {
    engine::Transform& body = actorObject.FindChild("Bob")->transform();
    tweens.MoveLocal(body, {0.0F, actor.bob}, actor.bobPeriod)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void StorySequencePlayer::AnimatePanel(engine::GameObject& panelObject, const StoryPanel& panel) {
  // The backdrop is the panel's first child; the actors follow in their file's order.
  for (size_t i = 0; i < panel.actors.size(); ++i)
    AnimateActor(panelObject.Child(i + 1), panel.actors[i], panel.duration);
  if (_camera != nullptr) {
    engine::Transform& camera = _camera->transform();
    // A pan still running from the panel before would pull against the new position.
    scene().tweens().Kill(&camera);
    camera.SetPosition(_cameraHome + panel.cameraFrom);
    if (panel.cameraTo.x != panel.cameraFrom.x || panel.cameraTo.y != panel.cameraFrom.y)
      scene().tweens().Move(camera, _cameraHome + panel.cameraTo, panel.duration).SetEase(engine::Ease::InOutSine);
  }
}

// Does nothing unless both the text and its group are set. The fade waits for half of CurtainTime,
// so the caption starts to appear when the curtain is half open.
void StorySequencePlayer::ShowCaption(const StoryPanel& panel) {
  if (_screen.caption == nullptr || _screen.captionGroup == nullptr) return;
  if (_translated)
    LanguageManager::SetDynamicText(*_screen.caption, panel.caption);
  else
    _screen.caption->SetText(panel.caption);
  engine::ui::CanvasGroup* group = _screen.captionGroup;
  // The group may still be fading out from FadeCurtain, which would work against the fade in
  // below.
  scene().tweens().Kill(group);
  group->SetAlpha(0.0F);
  scene()
      .tweens()
      .To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0F, CaptionFadeTime, group)
      .SetDelay(CurtainTime * 0.5F)
      .SetEase(engine::Ease::Linear);
}

// Fades from the curtain's present alpha to the one given. The curtain is passed as the tween's
// target too, which is what lets Kill find it here and in TearDown.
void StorySequencePlayer::FadeCurtain(float alpha, float time) {
  engine::ui::CanvasGroup* curtain = _screen.curtain;
  if (curtain == nullptr) return;
  scene().tweens().Kill(curtain);
  scene()
      .tweens()
      .To([curtain] { return curtain->Alpha(); }, [curtain](float a) { curtain->SetAlpha(a); }, alpha, time, curtain)
      .SetEase(engine::Ease::Linear);
  // Only closing the curtain takes the caption along. When it opens, ShowCaption has just started
  // the caption's fade in, and killing that would leave the text invisible.
  if (_screen.captionGroup != nullptr && alpha > 0.0F) {
    engine::ui::CanvasGroup* caption = _screen.captionGroup;
    scene().tweens().Kill(caption);
    scene()
        .tweens()
        .To([caption] { return caption->Alpha(); }, [caption](float a) { caption->SetAlpha(a); }, 0.0F, time, caption)
        .SetEase(engine::Ease::Linear);
  }
}

// Runs the whole showing. The curtain closes within a panel's own time, so the showing lasts as
// long as the panel durations add up to.
engine::Routine StorySequencePlayer::Play() {
  if (_screen.curtain != nullptr) _screen.curtain->SetAlpha(0.0F);
  for (size_t i = 0; i < _panels.size(); ++i) {
    const StoryPanel& panel = _sequence.panels[i];
    bool last = i + 1 == _panels.size();
    if (i > 0) _panels[i - 1]->SetActive(false);
    _panels[i]->SetActive(true);
    _currentPanel = static_cast<int>(i);
    _panelStartTime = scene().time().time;
    // One flag per blast of this panel, all cleared. SetOffBlasts indexes it by blast, so the size
    // has to change together with _currentPanel.
    _blasted.assign(panel.blasts.size(), false);
    if (_sandWorld != nullptr) {
      // Each panel pours into an empty world: the last one's grains went under the curtain.
      _sandWorld->ClearMap();
      if (_sandFade != nullptr && !panel.sand.empty()) _sandFade->Show(0.0F);
    }
    AnimatePanel(*_panels[i], panel);
    ShowCaption(panel);
    if (i > 0) FadeCurtain(0.0F, CurtainTime);
    // A panel followed by another leaves out CurtainTime here and spends it below while the
    // curtain closes, so a 4 s panel still takes 4 s. The last one waits its full time and ends
    // without a curtain.
    co_await engine::WaitForSeconds(last ? panel.duration : panel.duration - CurtainTime);
    if (last) break;
    FadeCurtain(1.0F, CurtainTime);
    co_await engine::WaitForSeconds(CurtainTime);
  }
  if (_endSignal) _endSignal();
}

// Pours before blasting, so a blast also reaches the grains added in the same frame.
void StorySequencePlayer::Update() {
  if (_currentPanel < 0 || _sandWorld == nullptr || !_sandWorld->Created()) return;
  auto t = static_cast<float>(scene().time().time - _panelStartTime);
  PourSand(t);
  SetOffBlasts(t);
}

// Sets off each blast in the first frame at or after its time. The flag keeps it from firing again
// in later frames, where the time test still holds.
void StorySequencePlayer::SetOffBlasts(float panelTime) {
  const StoryPanel& panel = _sequence.panels[static_cast<size_t>(_currentPanel)];
  for (size_t i = 0; i < panel.blasts.size(); ++i) {
    if (_blasted[i] || panelTime < panel.blasts[i].time) continue;
    _blasted[i] = true;
    _sandWorld->ImpulseWorldPosition(panel.blasts[i].at, panel.blasts[i].radius);
  }
}

// A stream runs from start up to but not including stop. The amount is per frame, not per second,
// so the total poured depends on the frame rate.
void StorySequencePlayer::PourSand(float t) {
  const StoryPanel& panel = _sequence.panels[static_cast<size_t>(_currentPanel)];
  for (const StorySandStream& stream : panel.sand) {
    if (t < stream.start || t >= stream.stop) continue;
    for (int k = 0; k < stream.grainsPerFrame; ++k) {
      // Spreads grains evenly over the width around the centre: at x 2 with width 0.5 they fall
      // between 1.75 and 2.25. The point is in world units and does not follow the camera's pan.
      float x = stream.at.x + _random.Range(-0.5F, 0.5F) * stream.width;
      engine::Vector2Int cell = _sandWorld->WorldToSandPosition({x, stream.at.y});
      // One factor for all three channels changes the brightness and keeps the hue.
      float shade = 1.0F + _random.Range(-ShadeJitter, ShadeJitter);
      engine::Color c = stream.color;
      engine::Color color{std::clamp(c.r * shade, 0.0F, 1.0F), std::clamp(c.g * shade, 0.0F, 1.0F),
                          std::clamp(c.b * shade, 0.0F, 1.0F), 1.0F};
      // Brightening can produce the empty cell's pure red from a colour that GrainColor let
      // through: red 0.97 times 1.05 is clamped to 1. The same nudge is therefore needed again
      // after the clamp.
      if (color.r >= 1.0F && color.g <= 0.0F && color.b <= 0.0F) color.g = 0.01F;
      _sandWorld->CreateGrain(cell.x, cell.y, color, false, stream.type);
    }
  }
}

}  // namespace game
