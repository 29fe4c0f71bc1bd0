#include "game/sand/grain_pool.h"

namespace game {
namespace {

constexpr size_t SlotAlignment = 64;

size_t RoundUp(size_t size, size_t to) { return (size + to - 1) / to * to; }

}  // namespace

GrainPool::~GrainPool() {
  // Grains own nothing outside their slot, so the chunks can go without visiting each grain.
}

void* GrainPool::Slab::Allocate(size_t size) {
  ++_live;
  if (_free != nullptr) {
    FreeSlot* slot = _free;
    _free = slot->next;
    return slot;
  }
  if (_slotSize == 0) _slotSize = RoundUp(size, alignof(std::max_align_t));
  if (_usedInChunk == SlotsPerChunk) {
    if (_chunks.empty() || _currentChunk + 1 >= _chunks.size()) {
      _chunks.push_back(
          static_cast<std::byte*>(::operator new(_slotSize * SlotsPerChunk, std::align_val_t{SlotAlignment})));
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

GrainPool::Slab::~Slab() {
  for (std::byte* chunk : _chunks) ::operator delete(chunk, std::align_val_t{SlotAlignment});
}

void GrainPool::ReleaseParked() {
  if (_parked.empty()) return;
  for (Grain* grain : _parked) Release(grain);
  _parked.clear();
  for (Slab& slab : _slabs) slab.Rewind();
}

void GrainPool::Release(Grain* grain) {
  auto kind = static_cast<size_t>(grain->Type());
  if (grain->_colorAnimation != 0) EndAnimation(grain->_colorAnimation);
  grain->~Grain();
  _slabs[kind].Free(grain);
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
