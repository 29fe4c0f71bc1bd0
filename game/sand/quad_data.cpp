/*
 * Computes a quad's corners and manages the paint queue's storage.
 */
#include "game/sand/quad_data.h"

#include <algorithm>

#include "game/sand/large_pages.h"

namespace game {

std::array<engine::Vector2, 4> QuadData::Corners() const {
  float x = X();
  float y = Y();
  return {engine::Vector2{x, y}, engine::Vector2{x, y + Height}, engine::Vector2{x + Width, y + Height},
          engine::Vector2{x + Width, y}};
}

QuadQueue::~QuadQueue() { FreeLarge(_items, _capacity * sizeof(QuadData)); }

void QuadQueue::Grow(size_t needed) {
  // Doubling keeps copies rare; needed wins for the first request, when the capacity is 0.
  size_t capacity = std::max(needed, _capacity * 2);
  auto* items = static_cast<QuadData*>(AllocateLarge(capacity * sizeof(QuadData)));
  std::copy(begin(), end(), items);
  // FreeLarge chooses how to free by size, so _capacity must still be the old one.
  FreeLarge(_items, _capacity * sizeof(QuadData));
  _items = items;
  _capacity = capacity;
}

}  // namespace game
