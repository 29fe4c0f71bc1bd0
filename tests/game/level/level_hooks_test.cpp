// The silent stand-ins that lower folders get where nothing is bound: they answer as a game
// without that part would, and a caller waiting on one is never left waiting.
#include "game/level/level_hooks.h"

#include <gtest/gtest.h>

#include "engine/di/container.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/services/game_sounds.h"
#include "game/tools/level_play_area.h"

namespace game {
namespace {

TEST(SilentStandIns, AnEmptyContainerGivesFacesThatDoNothingAndNeverBlock) {
  engine::Container container;
  int completed = 0;
  container.ResolveOrSilent<ScreenFade>("TasksPopupFade").Show(0.25F, [&] { ++completed; });
  EXPECT_EQ(completed, 1) << "nothing to fade, so done at once";

  LevelTutorials& tutorials = container.ResolveOrSilent<LevelTutorials>();
  tutorials.Run();
  EXPECT_FALSE(tutorials.Running()) << "a level start waiting on tutorials goes on";

  EXPECT_FALSE(container.ResolveOrSilent<InterfaceHitTest>().Covers({10.0F, 10.0F}));
  EXPECT_FALSE(container.ResolveOrSilent<BigCatPresenter>().TryToShow(CatFace::FaceType::Happy, 1, true));

  GameSounds& sounds = container.ResolveOrSilent<GameSounds>();
  sounds.StartSand(GrainType::Water);
  EXPECT_FALSE(sounds.SandPlaying());

  LevelPlayArea& area = container.ResolveOrSilent<LevelPlayArea>();
  EXPECT_FALSE(area.LevelLoaded());
  EXPECT_FALSE(area.InBoundsScreenPosition({10.0F, 10.0F}));
  EXPECT_EQ(area.PlacedObjectsParent(), nullptr);
}

}  // namespace
}  // namespace game
