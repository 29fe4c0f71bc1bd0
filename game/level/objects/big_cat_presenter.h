// The big cat that peeks in from the edge of the screen to react to what happens in a level.
// Level objects reach it through this interface, so they need nothing of the interface screen;
// the interface's big cat implements it and is bound under it. Where nothing is bound (tests,
// tools) Silent() never shows.
#pragma once

#include "game/level/objects/cat_face.h"

namespace game {

class BigCatPresenter {
 public:
  virtual ~BigCatPresenter() = default;
  static BigCatPresenter& Silent();
  // Shows the face on a side (+1 right, -1 left) unless, without force, it showed too recently or
  // chance says no this time; true when it showed.
  virtual bool TryToShow(CatFace::FaceType faceType, int side, bool force) = 0;
  // Instant hides now; otherwise it slides away after delay seconds.
  virtual void Hide(bool instant, float delay) = 0;
};

}  // namespace game
