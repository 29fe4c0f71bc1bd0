// Memory for the sand world's big arrays (the cells, the grains, the render queue), asked for in
// large pages where the system offers them. A tick walks megabytes of cells and grains; with
// ordinary 4 KiB pages, looking up the addresses alone misses the caches on a large grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace game {

// Blocks of at least LargeThreshold bytes are aligned to LargePage and their size rounded up to
// whole large pages; smaller blocks are ordinary allocations. Throws std::bad_alloc.
inline constexpr size_t LargePage = size_t{2} << 20;
inline constexpr size_t LargeThreshold = size_t{1} << 20;
void* AllocateLarge(size_t bytes);
// Frees a block from AllocateLarge; bytes as asked for.
void FreeLarge(void* block, size_t bytes) noexcept;

template <typename T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) {}

  T* allocate(size_t count) { return static_cast<T*>(AllocateLarge(count * sizeof(T))); }
  void deallocate(T* items, size_t count) noexcept { FreeLarge(items, count * sizeof(T)); }
  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace game
