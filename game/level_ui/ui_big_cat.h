// The big cat that slides up from the bottom edge of the screen, on the right or the left, to
// react to what happens in a level: shocked by a mine, sad at a skull box, happy about a star and
// at the end of a level. Each face has its own swing of the arms and the tail.
//
// Unforced attempts show it now and then: one in ten, surely on the sixth attempt after it last
// showed, and never twice within a second. It learns where it sits the first time it is enabled
// and hides at once; nothing shows it before that. The component sits on a holder that stays
// active; the cat itself is a child rectangle that is shown and hidden.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/di/injectable.h"
#include "engine/tween/ease.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/level/objects/cat_face.h"

namespace engine {
class GameObject;
class Settings;
class Transform;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace game {

class UIBigCat : public engine::Component, public engine::Injectable, public BigCatPresenter {
 public:
  // Takes the stored settings when bound: under reduced motion the cat appears and goes without sliding.
  void Inject(engine::Container& container) override;

  static constexpr float SlideTime = 0.15F;
  // Seconds of game time an unforced attempt waits after the last showing.
  static constexpr float MinimumShowInterval = 1.0F;
  static constexpr int AttemptsBeforeSureShow = 5;
  static constexpr float ShowChance = 0.1F;
  // How long a shown cat stays before it slides away, for the level's reactions.
  static constexpr float ReactionTime = 1.0F;

  static constexpr const char* CanvasName = "BigCat";
  // Above every popup of the level.
  static constexpr int SortingOrder = 30;

  struct AnimationData {
    CatFace::FaceType FaceType = CatFace::FaceType::Normal;
    engine::GameObject* Face = nullptr;
    float ArmsAnimationTime = 0.5F;
    float ArmsMinRotation = 0.0F;
    float ArmsMaxRotation = 0.0F;
    engine::Ease ArmsEase = engine::Ease::InOutSine;
    float TailAnimationTime = 0.5F;
    float TailMinRotation = 0.0F;
    float TailMaxRotation = 0.0F;
    engine::Ease TailEase = engine::Ease::InOutSine;
  };
  // The cat's rectangle and the limbs that swing, set by the builder.
  struct Parts {
    engine::ui::RectTransform* cat = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::Transform* armLeft = nullptr;
    engine::Transform* armRight = nullptr;
    engine::Transform* tail = nullptr;
  };

  // The tree: a canvas with the cat hidden under the bottom edge, not yet in a scene. Pictures
  // come from artFolder; a missing one is logged with its file and that part stays blank.
  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder);

  void SetParts(const Parts& parts) { _parts = parts; }
  const Parts& GetParts() const { return _parts; }
  void SetAnimationData(std::vector<AnimationData> data) { _animationDataList = std::move(data); }
  const std::vector<AnimationData>& GetAnimationData() const { return _animationDataList; }
  // Uniform numbers in [0, 1] for the chance of an unforced attempt; a seeded source by default.
  void SetRandomSource(std::function<float()> source) { _random = std::move(source); }

  // Slides in on side +1 (right) or -1 (left; any other value counts as left) with the face.
  void Show(CatFace::FaceType faceType, int side);
  // Instant hides now; otherwise slides away after delay seconds.
  void Hide(bool instant, float delay) override;
  bool TryToShow(CatFace::FaceType faceType, int side, bool force) override;

  bool Initialized() const { return _initialized; }
  // Shown or sliding.
  bool Visible() const;
  // The face shown last, or null before any showing.
  const AnimationData* CurrentAnimation() const { return _currentAnimationData; }
  int AttemptsLeft() const { return _tryToShowAttemptsLeft; }
  engine::Vector2 StartPosition() const { return _startPosition; }
  engine::Vector2 HiddenPosition() const { return _hiddenPosition; }

 protected:
  void Start() override;

 private:
  void InitializeOnce();
  void StartLimbAnimation(const AnimationData& data);
  void KillTweens();
  float GameTime() const;

  std::vector<AnimationData> _animationDataList;
  Parts _parts;
  engine::Vector2 _startPosition{};
  engine::Vector2 _hiddenPosition{};
  int _tryToShowAttemptsLeft = AttemptsBeforeSureShow;
  bool _initialized = false;
  const engine::Settings* _settings = nullptr;
  // Far enough back that the first attempt is never too soon.
  float _lastShowTime = -1000.0F;
  const AnimationData* _currentAnimationData = nullptr;
  engine::Random _seeded{0xB16CA7};
  std::function<float()> _random = [this] { return _seeded.Value(); };
};

}  // namespace game
