#include "engine/core/process_memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// Blocks small enough to live in the heap rather than in mappings of their own, which are unmapped on free.
constexpr size_t kBlockBytes = 16 * 1024, kBlocks = 2048;
constexpr int64_t kBlocksKiB = kBlockBytes * kBlocks / 1024;

TEST(ProcessMemoryTest, FreedHeapPagesStayResidentUntilReleased) {
    if (kSanitized || engine::HeapInUseKiB() < 0) GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
    std::vector<std::vector<char>> blocks;
    for (size_t i = 0; i < kBlocks; ++i) blocks.emplace_back(kBlockBytes, 'x');
    // The last block stays: it holds the heap's top, which the allocator trims by itself, above the others.
    const std::vector<char> fence = std::move(blocks.back());
    const int64_t inUse = engine::HeapInUseKiB();
    blocks = {};
    EXPECT_LT(engine::HeapInUseKiB(), inUse - kBlocksKiB * 9 / 10);

    const int64_t resident = engine::ResidentKiB();
    ASSERT_GT(resident, kBlocksKiB);
    engine::ReleaseFreeMemory();
    EXPECT_LT(engine::ResidentKiB(), resident - kBlocksKiB * 3 / 4);
}

// The game sets the allocator up first thing; in a process that has run other tests, large blocks they
// left free in the heap would serve these first. So the check runs in a fresh copy of this program.
void ExitWithLargeBlocksGivenBack() {
    engine::SetUpAllocator();
    // Freeing a block this large would otherwise send every smaller large block to the heap from then on.
    { const std::vector<char> huge(8 * 1024 * 1024, 'x'); }
    constexpr size_t kLargeBytes = 1024 * 1024, kLarge = 32;
    std::vector<std::vector<char>> blocks;
    for (size_t i = 0; i < kLarge; ++i) blocks.emplace_back(kLargeBytes, 'x');
    // Were they in the heap, the last one would keep the others off its top, which is trimmed anyway.
    const std::vector<char> fence = std::move(blocks.back());
    const int64_t resident = engine::ResidentKiB();
    blocks = {};
    const int64_t freed = resident - engine::ResidentKiB();
    std::fprintf(stderr, "freed %lld KiB\n", static_cast<long long>(freed));
    std::exit(freed > static_cast<int64_t>(kLarge * kLargeBytes / 1024) * 3 / 4 ? 0 : 1);
}

TEST(ProcessMemoryTest, LargeBlocksGoBackWhenFreedAfterTheAllocatorIsSetUp) {
    if (kSanitized || engine::HeapInUseKiB() < 0) GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithLargeBlocksGivenBack(), ::testing::ExitedWithCode(0), "freed");
}

}  // namespace
