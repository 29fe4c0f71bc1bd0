#include "engine/ui/text_scale.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Read and written on the main thread only, like every other part of the interface.
float factorNow = 1.0F;
unsigned generationNow = 0;

}  // namespace

float TextScale::Get() { return factorNow; }

void TextScale::Set(float factor) {
  factor = std::max(factor, 1.0F);
  if (factor == factorNow) return;
  factorNow = factor;
  ++generationNow;
}

unsigned TextScale::Generation() { return generationNow; }

}  // namespace engine::ui
