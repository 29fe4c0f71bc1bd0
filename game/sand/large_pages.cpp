#include "game/sand/large_pages.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace game {
namespace {

// Small blocks are aligned to a cache line, as the grain pool's chunks want.
constexpr std::align_val_t SmallAlignment{64};

size_t RoundUpToLargePages(size_t bytes) { return (bytes + LargePage - 1) / LargePage * LargePage; }

}  // namespace

void* AllocateLarge(size_t bytes) {
  if (bytes < LargeThreshold) return ::operator new(bytes, SmallAlignment);
  size_t size = RoundUpToLargePages(bytes);
  void* block = std::aligned_alloc(LargePage, size);
  if (block == nullptr) throw std::bad_alloc();
#if defined(__linux__)
  // Only a hint: without transparent huge pages the block works the same in small pages.
  madvise(block, size, MADV_HUGEPAGE);
#endif
  return block;
}

void FreeLarge(void* block, size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes < LargeThreshold) {
    ::operator delete(block, SmallAlignment);
    return;
  }
  std::free(block);
}

}  // namespace game
