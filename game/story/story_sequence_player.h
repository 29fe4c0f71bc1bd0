// Plays one story sequence inside its container: each time the container becomes active it reads
// the sequence's file and every picture it shows, then runs the panels one after another (a
// curtain dips between them), pans the camera, moves the actors, pours the panel's grains into
// the running sand world and blasts them and shows the caption in the selected language. When the last panel is
// over it raises the story's end signal.
//
// A broken sequence file or a missing or broken picture is logged with its file, and the
// sequence ends at once (in the next frame), so the game goes on to where the story would have
// led.
//
// Injection: SandWorldPro and the "SandFade" CanvasGroupFade (the sand streams; optional: without
// them a panel shows no grains), engine::Camera "MainCamera" (the pans; optional).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/di/injectable.h"
#include "game/services/game_flow.h"
#include "game/story/story_sequence.h"

namespace engine {
class Camera;
class GameObject;
class Sprite;
class Transform;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class CanvasGroupFade;
class SandWorldPro;

class StorySequencePlayer : public engine::Component, public engine::Injectable {
 public:
  // The curtain's dip between two panels, each way.
  static constexpr float CurtainTime = 0.35F;
  static constexpr float CaptionFadeTime = 0.4F;
  static constexpr uint64_t SandSeed = 7;

  // The story screen's shared interface: the caption on its backdrop and the curtain.
  struct Screen {
    engine::ui::Text* caption = nullptr;
    engine::ui::CanvasGroup* captionGroup = nullptr;
    engine::ui::CanvasGroup* curtain = nullptr;
  };

  StorySequencePlayer();
  ~StorySequencePlayer() override;

  void SetStory(StoryType type, std::string sequencePath, std::string artFolder);
  void SetScreen(const Screen& screen) { _screen = screen; }
  // Raised once the last panel is over, or at once when the sequence cannot be shown.
  void SetEndSignal(std::function<void()> endSignal) { _endSignal = std::move(endSignal); }
  void Inject(engine::Container& container) override;

  // Reads the sequence and measures its pictures, which are decoded later (on use at the
  // latest); false, with the reason logged, when the story cannot be shown. Showing the story
  // prepares it when this was not called.
  bool Prepare();

  StoryType Type() const { return _type; }
  // The panel on screen, -1 before the first and after a failed start.
  int CurrentPanel() const { return _currentPanel; }
  const StorySequence& Sequence() const { return _sequence; }

  static std::string DefaultArtFolder();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool PicturesDecoded() const;
  engine::GameObject& BuildPanel(const StoryPanel& panel, int index);
  void BuildActor(engine::GameObject& parent, const StoryActor& actor);
  void AnimatePanel(engine::GameObject& panelObject, const StoryPanel& panel);
  void AnimateActor(engine::GameObject& actorObject, const StoryActor& actor, float panelDuration);
  void ShowCaption(const StoryPanel& panel);
  void FadeCurtain(float alpha, float time);
  void PourSand(float panelTime);
  void SetOffBlasts(float panelTime);
  void TearDown();
  engine::Routine Play();

  StoryType _type = StoryType::Intro;
  std::string _sequencePath;
  std::string _artFolder;
  Screen _screen;
  std::function<void()> _endSignal;
  SandWorldPro* _sandWorld = nullptr;
  CanvasGroupFade* _sandFade = nullptr;
  engine::Camera* _camera = nullptr;
  // Without a language manager the captions show their keys.
  bool _translated = false;

  StorySequence _sequence;
  bool _prepared = false;
  std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>> _art;
  // Outside the scene: the cat's parts that every cat actor copies.
  std::unique_ptr<engine::GameObject> _catPrototype;
  std::vector<engine::GameObject*> _panels;
  int _currentPanel = -1;
  double _panelStartTime = 0.0;
  // The current panel's blasts already set off.
  std::vector<bool> _blasted;
  engine::Vector2 _cameraHome;
  engine::Random _random{SandSeed};
};

}  // namespace game
