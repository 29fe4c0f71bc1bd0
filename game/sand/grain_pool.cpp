/*
 * Hands out and takes back grain slots. A slab reuses freed slots first, then the next unused slot
 * of its current chunk, and asks the arena for memory last. ReleaseParked destroys the parked
 * grains and then rewinds the slabs, which takes effect where no grain is left alive.
 */
#include "game/sand/grain_pool.h"

#include <algorithm>

#include "game/sand/large_pages.h"

namespace game {
namespace {

size_t RoundUp(size_t size, size_t to) { return (size + to - 1) / to * to; }

}  // namespace

GrainPool::~GrainPool() {
  // Grains own nothing outside their slot, so the chunks can go without visiting each grain.
}

GrainPool::ChunkArena::~ChunkArena() {
  for (const Block& block : _blocks) FreeLarge(block.memory, block.size);
}

// Every chunk is ChunkBytes long and the blocks are whole large pages, so chunks stay aligned to
// their length.
std::byte* GrainPool::ChunkArena::Carve(size_t bytes) {
  static_assert(LargePage % ChunkBytes == 0);
  bytes = RoundUp(bytes, ChunkBytes);
  if (_blocks.empty() || _used + bytes > _blocks.back().size) {
    // At least LargeThreshold, so the block comes aligned to a large page.
    size_t size = RoundUp(std::max(bytes, LargeThreshold), LargePage);
    _blocks.push_back({static_cast<std::byte*>(AllocateLarge(size)), size});
    _used = 0;
  }
  std::byte* chunk = _blocks.back().memory + _used;
  _used += bytes;
  return chunk;
}

void* GrainPool::Slab::Allocate(size_t size, ChunkArena& arena) {
  ++_live;
  if (_free != nullptr) {
    FreeSlot* slot = _free;
    _free = slot->next;
    return slot;
  }
  // The first request fixes the slab's slot size; counting the missing chunk as full makes the
  // test below fetch one.
  if (_slotSize == 0) {
    _slotSize = size;
    _slotsPerChunk = SlotsPerChunk(size);
    _usedInChunk = _slotsPerChunk;
  }
  if (_usedInChunk == _slotsPerChunk) {
    // After Rewind the chunks already owned are filled again first: with three of them the index
    // goes 0, 1, 2 before a fourth is carved.
    if (_chunks.empty() || _currentChunk + 1 >= _chunks.size()) {
      _chunks.push_back(arena.Carve(ChunkBytes));
      _currentChunk = _chunks.size() - 1;
    } else {
      ++_currentChunk;
    }
    _usedInChunk = 0;
  }
  return _chunks[_currentChunk] + _slotSize * _usedInChunk++;
}

void GrainPool::Slab::Free(void* slot) {
  --_live;
  auto* freeSlot = static_cast<FreeSlot*>(slot);
  freeSlot->next = _free;
  _free = freeSlot;
}

void GrainPool::Slab::Rewind() {
  if (_live != 0 || _chunks.empty()) return;
  // The rewound chunks hand out these same slots again, so a kept free list would give one slot to
  // two grains.
  _free = nullptr;
  _currentChunk = 0;
  _usedInChunk = 0;
}

void GrainPool::ReleaseParked() {
  if (_parked.empty()) return;
  for (Grain* grain : _parked) Release(grain);
  _parked.clear();
  for (auto& kind : _slabs)
    for (Slab& slab : kind) slab.Rewind();
}

void GrainPool::Release(Grain* grain) {
  // Kind and region are read first, because the destructor ends the grain and Free writes its link
  // over the slot.
  auto kind = static_cast<size_t>(grain->Type());
  size_t region = grain->_poolRegion;
  if (grain->_colorAnimation != 0) EndAnimation(grain->_colorAnimation);
  grain->~Grain();
  _slabs[kind][region].Free(grain);
  --_live;
}

uint32_t GrainPool::StartAnimation(const ColorAnimation& animation) {
  if (!_freeAnimations.empty()) {
    uint32_t slot = _freeAnimations.back();
    _freeAnimations.pop_back();
    // Slots count from 1, so the first animation is slot 1 at index 0, and 0 in a grain means
    // none.
    _animations[slot - 1] = animation;
    return slot;
  }
  _animations.push_back(animation);
  return static_cast<uint32_t>(_animations.size());
}

}  // namespace game
