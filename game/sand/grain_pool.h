// Storage for the world's grains: slab allocators per kind and per zone, so a grain costs no heap
// allocation, and the grains the scan meets one after another sit one after another in memory: a
// grain made for a cell is stored with the other grains of that cell's zone, in the order they are
// made (a level is filled row by row, which is the scan's order within a zone). Removed grains are
// parked until the end of the tick, because a grain may remove itself and still finish its own
// update.
//
// A slab's chunk is ChunkBytes long and aligned to its length: it holds SlotsPerChunk<T>()
// grains and, after them, their cold parts (GrainColdPart) in the same order, so that the tick
// walks hot parts only, and a grain finds its colours from its own address (ColdPartAt).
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

  // Regions are the world's zones (zoneY * 8 + zoneX), and one more for grains made for no cell in
  // particular.
  static constexpr int Regions = 65;
  static constexpr int AnyRegion = Regions - 1;
  static constexpr size_t ChunkBytes = GrainChunkBytes;

  // Every slot is rounded to the alignment new would give it.
  template <typename T>
  static constexpr size_t SlotSize() {
    return (sizeof(T) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
  }
  static constexpr size_t SlotsPerChunk(size_t slotSize) { return ChunkBytes / (slotSize + sizeof(GrainColdPart)); }
  template <typename T>
  static constexpr size_t SlotsPerChunk() {
    return SlotsPerChunk(SlotSize<T>());
  }

  template <typename T, typename... Args>
  T* Create(int region, Args&&... args) {
    Slab& slab = _slabs[static_cast<size_t>(T::Kind)][static_cast<size_t>(region)];
    void* slot = slab.Allocate(SlotSize<T>(), _arena);
    ++_live;
    T* grain = new (slot) T(std::forward<Args>(args)...);
    grain->_poolRegion = static_cast<uint8_t>(region);
    return grain;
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
  // Hands out the slabs' chunks from blocks in large pages; the blocks live as long as the pool.
  class ChunkArena {
   public:
    ChunkArena() = default;
    ChunkArena(const ChunkArena&) = delete;
    ChunkArena& operator=(const ChunkArena&) = delete;
    ~ChunkArena();
    std::byte* Carve(size_t bytes);

   private:
    struct Block {
      std::byte* memory;
      size_t size;
    };
    std::vector<Block> _blocks;
    size_t _used = 0;  // in the last block
  };

  class Slab {
   public:
    void* Allocate(size_t size, ChunkArena& arena);
    void Free(void* slot);
    // With no grain alive, allocation starts again from the first chunk, so a freshly loaded
    // level gets its grains in the order it creates them (the scan order) instead of scattered.
    void Rewind();
    size_t Live() const { return _live; }

   private:
    struct FreeSlot {
      FreeSlot* next;
    };
    std::vector<std::byte*> _chunks;
    FreeSlot* _free = nullptr;
    size_t _slotSize = 0;
    size_t _slotsPerChunk = 0;
    size_t _usedInChunk = 0;
    size_t _currentChunk = 0;
    size_t _live = 0;
  };

  void Release(Grain* grain);

  ChunkArena _arena;
  Slab _slabs[GrainTypeCount][Regions];
  std::vector<Grain*> _parked;
  size_t _live = 0;
  std::vector<ColorAnimation> _animations;
  std::vector<uint32_t> _freeAnimations;
};

}  // namespace game
