#include "game/sand/grain_pool.h"

#include "game/sand/large_pages.h"

namespace game {
namespace {

constexpr size_t SlotAlignment = 64;

size_t RoundUp(size_t size, size_t to) { return (size + to - 1) / to * to; }

}  // namespace

GrainPool::~GrainPool() {
  // Grains own nothing outside their slot, so the chunks can go without visiting each grain.
}

GrainPool::ChunkArena::~ChunkArena() {
  for (const Block& block : _blocks) FreeLarge(block.memory, block.size);
}

std::byte* GrainPool::ChunkArena::Carve(size_t bytes) {
  bytes = RoundUp(bytes, SlotAlignment);
  if (_blocks.empty() || _used + bytes > _blocks.back().size) {
    size_t size = RoundUp(bytes, LargePage);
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
  if (_slotSize == 0) _slotSize = size;
  if (_usedInChunk == SlotsPerChunk) {
    if (_chunks.empty() || _currentChunk + 1 >= _chunks.size()) {
      // The grains, then their cold parts at the same stride.
      _chunks.push_back(arena.Carve(_slotSize * SlotsPerChunk * 2));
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
    _animations[slot - 1] = animation;
    return slot;
  }
  _animations.push_back(animation);
  return static_cast<uint32_t>(_animations.size());
}

}  // namespace game
