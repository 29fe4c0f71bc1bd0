// The star of a star challenge. The cat collects it by touching its trigger: a burst of sparkles,
// the star sound, perhaps the big cat looking happy, and the picture goes. The object itself
// stays active, so an undo that puts the cat back can bring the star back too.
#pragma once

#include <string>

#include "engine/di/injectable.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/level/objects/destructible_world_object.h"
#include "game/services/game_sounds.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Templates;
}  // namespace engine

namespace game {

class LevelMissionStarCollectible : public DestructibleWorldObject, public engine::Injectable {
 public:
  static constexpr int BurstParticleCount = 30;
  // Across the star's points, in world units.
  static constexpr float StarSize = 0.6F;
  static constexpr const char* TemplateName = "Star";
  static constexpr const char* ArtName = "star";

  // Gives a level object the star's parts: the picture (child "Graphics"), the sparkles (child
  // "Particles") and a round trigger, and returns the wired component. A missing picture is
  // logged and the star stays invisible but collectable.
  static LevelMissionStarCollectible& Build(engine::GameObject& root,
                                            const std::string& artFolder = DefaultArtFolder());
  static std::string DefaultArtFolder();
  // TemplateName: a "Star" object built as above, for level files to place.
  static void RegisterTemplate(engine::Templates& templates);

  // Resolves the sounds manager and the big cat when bound; without them the star is silent and
  // the cat stays away.
  void Inject(engine::Container& container) override;

  void SetCollectibleGraphics(engine::GameObject* collectibleGraphics) { _collectibleGraphics = collectibleGraphics; }
  void SetParticleSystem(engine::ParticleSystem* particleSystem) { _particleSystem = particleSystem; }
  // Null plays nothing.
  void SetSoundsManager(GameSounds* soundsManager) {
    _soundsManager = soundsManager != nullptr ? soundsManager : &GameSounds::Silent();
  }
  // Null shows nothing.
  void SetBigCat(BigCatPresenter* uiBigCat) { _uiBigCat = uiBigCat != nullptr ? uiBigCat : &BigCatPresenter::Silent(); }

  bool Collected() const { return _collected; }
  // Hides the picture only.
  void Destroy() override;
  // Not collected again, picture shown.
  void Restore() override;

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::GameObject* _collectibleGraphics = nullptr;
  engine::ParticleSystem* _particleSystem = nullptr;
  GameSounds* _soundsManager = &GameSounds::Silent();
  BigCatPresenter* _uiBigCat = &BigCatPresenter::Silent();
  bool _collected = false;
};

}  // namespace game
