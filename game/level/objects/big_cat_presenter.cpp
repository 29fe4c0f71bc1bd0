/*
 * Supplies one shared presenter that ignores every request and reports that nothing was shown.
 */
#include "game/level/objects/big_cat_presenter.h"

namespace game {
namespace {

class NoBigCat final : public BigCatPresenter {
 public:
  bool TryToShow(CatFace::FaceType, int, bool) override { return false; }
  void Hide(bool, float) override {}
};

}  // namespace

BigCatPresenter& BigCatPresenter::Silent() {
  static NoBigCat silent;
  return silent;
}

}  // namespace game
