// Storage for the world's grains: one slab allocator per kind, so a grain costs no heap
// allocation and grains of a kind sit close together. Removed grains are parked until the end of
// the tick, because a grain may remove itself and still finish its own update.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "game/sand/grain.h"
#include "game/sand/grain_type.h"

namespace game {

// A running colour fade of one grain (rare, so kept out of the grain itself).
struct ColorAnimation {
  engine::Color start;
  engine::Color end;
  float progress = 0.0F;
  float time = 0.0F;
};

class GrainPool {
 public:
  GrainPool() = default;
  GrainPool(const GrainPool&) = delete;
  GrainPool& operator=(const GrainPool&) = delete;
  ~GrainPool();

  template <typename T, typename... Args>
  T* Create(Args&&... args) {
    void* slot = _slabs[static_cast<size_t>(T::Kind)].Allocate(sizeof(T));
    ++_live;
    return new (slot) T(std::forward<Args>(args)...);
  }
  // Parks the grain; its slot is reused after ReleaseParked.
  void Park(Grain* grain) { _parked.push_back(grain); }
  void ReleaseParked();
  size_t LiveCount() const { return _live; }
  size_t ParkedCount() const { return _parked.size(); }

  uint32_t StartAnimation(const ColorAnimation& animation);
  ColorAnimation& Animation(uint32_t slot) { return _animations[slot - 1]; }
  void EndAnimation(uint32_t slot) { _freeAnimations.push_back(slot); }

 private:
  class Slab {
   public:
    void* Allocate(size_t size);
    void Free(void* slot);
    // With no grain alive, allocation starts again from the first chunk, so a freshly loaded
    // level gets its grains in the order it creates them (the scan order) instead of scattered.
    void Rewind();
    size_t Live() const { return _live; }
    ~Slab();

   private:
    static constexpr size_t SlotsPerChunk = 4096;
    struct FreeSlot {
      FreeSlot* next;
    };
    std::vector<std::byte*> _chunks;
    FreeSlot* _free = nullptr;
    size_t _slotSize = 0;
    size_t _usedInChunk = SlotsPerChunk;
    size_t _currentChunk = 0;
    size_t _live = 0;
  };

  void Release(Grain* grain);

  Slab _slabs[GrainTypeCount];
  std::vector<Grain*> _parked;
  size_t _live = 0;
  std::vector<ColorAnimation> _animations;
  std::vector<uint32_t> _freeAnimations;
};

}  // namespace game
