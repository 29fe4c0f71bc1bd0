/*
 * Checks that blocks are aligned to 64 bytes below the threshold and to a large page from it on,
 * that they can be written to their last byte, and that a vector using the allocator keeps its
 * items.
 */
#include "game/sand/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace game {
namespace {

TEST(LargePages, BlocksAreAlignedAndWholeEitherSideOfTheThreshold) {
  const size_t sizes[] = {1, 4096, LargeThreshold - 1, LargeThreshold, LargePage + 1, 3 * LargePage};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    auto* block = static_cast<unsigned char*>(AllocateLarge(size));
    ASSERT_NE(block, nullptr);
    size_t alignment = size < LargeThreshold ? 64 : LargePage;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0U);
    // The whole block is usable (the sanitizer builds check the bounds).
    std::memset(block, 0xab, size);
    EXPECT_EQ(block[size - 1], 0xab);
    FreeLarge(block, size);
  }
  FreeLarge(nullptr, LargePage);
}

TEST(LargePages, VectorsGrowAcrossTheThresholdKeepingTheirItems) {
  std::vector<uint32_t, LargePageAllocator<uint32_t>> items;
  // 600000 items of 4 bytes take 2.4 million bytes, reached through repeated growth that moves the
  // earlier items into each new block.
  for (uint32_t i = 0; i < 600000; ++i) items.push_back(i * 7U);
  ASSERT_GE(items.capacity() * sizeof(uint32_t), LargeThreshold);
  for (uint32_t i = 0; i < items.size(); i += 997) EXPECT_EQ(items[i], i * 7U);
}

}  // namespace
}  // namespace game
